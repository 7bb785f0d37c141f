// The games' names as the pictures and the review files write them: in capitals on the panel's
// picture and the board feet, in small letters in the review files' names.
#pragma once
#include <cctype>
#include <string>

#include "engine/GameNames.h"

namespace art {

inline std::string GameName(int game) { return kGameNames[game].name; }

inline std::string GameWordUpper(int game) {
    std::string word = GameName(game);
    for (char& c : word) c = char(std::toupper(static_cast<unsigned char>(c)));
    return word;
}

inline std::string GameWordLower(int game) {
    std::string word = GameName(game);
    for (char& c : word) c = char(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

}  // namespace art
