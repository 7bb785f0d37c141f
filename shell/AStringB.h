// A caption in ball letters; with effects on, the letters drop in from above with random delays
// and bounce into place.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "engine/ORect.h"

class OClip;
class OWindow;

class AStringB {
public:
    AStringB() = default;
    AStringB(OWindow* owner, int32_t x, int32_t y, const std::string& text, int32_t rise, int32_t z);
    ~AStringB();
    AStringB(const AStringB&) = delete;
    AStringB& operator=(const AStringB&) = delete;

    // x -1 centres the row on the owner, y -1 puts it at a third of the free height; rise is how
    // far above its row each letter starts when effects are on.
    void Set(OWindow* owner, int32_t x, int32_t y, const std::string& text, int32_t rise, int32_t z);
    void Clear();

    std::string text;
    std::vector<OClip*> letters;
    OWindow* owner = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    // Where on the owner the letters are never drawn, also as they drop in: they pass behind it.
    ORect hiddenArea;

private:
    std::vector<uint64_t> letterSerials;   // proves each glyph is still the one laid out
};
