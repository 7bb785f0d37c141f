// Mock-ups of the screens, built from the generated clips at the places the program puts them,
// so that a reviewer sees how the pieces fit together.
#pragma once
#include <string>
#include <vector>

#include "assetgen/ContactSheet.h"

namespace art {

// Writes screen-*.png into the folder from the generated clips; false when a file cannot be written.
bool WriteReviewScreens(const std::string& folder, const std::vector<SheetEntry>& clips);

}  // namespace art
