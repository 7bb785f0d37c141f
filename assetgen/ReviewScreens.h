// Mock-ups of the screens, built from the generated clips at the places the program puts them,
// so that a reviewer sees how the pieces fit together.
#pragma once
#include <string>

namespace art {

// Writes screens-*.png into the folder; false when a file cannot be written.
bool WriteReviewScreens(const std::string& folder);

}  // namespace art
