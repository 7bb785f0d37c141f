// A caption in ball letters that stand still, with one transparency for all of them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class OClip;
class OWindow;

class AStringBStop {
public:
    AStringBStop() = default;
    AStringBStop(OWindow* owner, int32_t x, int32_t y, const std::string& text, int32_t z);
    ~AStringBStop();
    AStringBStop(const AStringBStop&) = delete;
    AStringBStop& operator=(const AStringBStop&) = delete;

    void Set(OWindow* owner, int32_t x, int32_t y, const std::string& text, int32_t z);
    void Clear();
    int32_t GetTransparency() const { return transparency; }
    // Applies to the letters present; letters made later start as their template.
    void SetTransparency(int32_t value);

    std::string text;
    std::vector<OClip*> letters;
    OWindow* owner = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    int32_t transparency = 0;

private:
    std::vector<uint64_t> letterSerials;   // proves each glyph is still the one laid out
};
