// Text sprites: one line of text in a font, drawn and measured by its window (it keeps no pixels),
// with an optional selected range; and a word-wrapped paragraph made of one text per word.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "engine/OBitmap.h"
#include "engine/ORect.h"

using COLORREF = uint32_t;  // 0x00BBGGRR

// The font record handed to the window's text routines.
struct OFont {
    char face[20] = "Arial";   // zero-terminated, at most 19 characters
    int32_t height = 24;       // character height
    int32_t weight = 400;      // 400 normal, 700 and above bold
    COLORREF color = 0;
    int32_t width = 0;         // 0 = the face's own
    int32_t escapement = 0;
    int32_t orientation = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t spare[2] = {};

    // Longer names are cut to the 19 characters the record holds; null leaves the name empty.
    void SetFace(const char* name);
};

class OText : public OBitmap {
public:
    explicit OText(const char* text = nullptr);

    ~OText() override;                                                  // slot 0
    void ReleaseContent() override;                                     // slot 1
    void SetWindow(OWindow* window) override;                           // slot 4
    OGraph* Clone() override;                                           // slot 5
    bool SetSize(double width, double height, double depth) override;  // slot 8
    void Draw(ORect& area) override;                                    // slot 14

    void SetText(const char* text);
    const char* GetText() const { return text.c_str(); }
    int Length() const { return static_cast<int>(text.size()); }
    void SetFont(COLORREF color, int height, int weight, const char* face);
    void SetFontRecord(const OFont& record);
    void Measure();
    void SetSelection(int a, int b);
    void GetSelection(int& start, int& end) const;
    // The box of character i relative to the sprite.
    ORect GetCharRect(int i);
    // The character whose box holds x (relative to the sprite).
    int CharIndexAt(int x);
    bool CopyFrom(const OText* source);

    std::string text;
    int32_t selStart = 0;
    int32_t selEnd = 0;
    COLORREF selBackColor = 0x555555;
    COLORREF selTextColor = 0xAAAAAA;
    OFont font;
    uint8_t autoSize = 1;
    double textWidth = 0, textHeight = 0;

private:
    // Width of the first n characters in the sprite's font, measured by the window.
    int PrefixWidth(int n);
};

// A paragraph laid out as one text per word, added to a window and wrapped at a right limit.
class OLongText {
public:
    explicit OLongText(OWindow* owner);
    ~OLongText();
    OLongText(const OLongText&) = delete;
    OLongText& operator=(const OLongText&) = delete;

    void SetMargins(int left, int right);
    void SetText(const std::string& paragraph);
    void ApplyFont(OText* word) const;

    std::vector<OText*> words;
    int32_t cursorX = 0;
    int32_t cursorY = 0;
    int32_t leftMargin = 0;
    int32_t rightLimit = 0;
    char face[20] = "Arial";
    COLORREF color = 0;
    int32_t fontHeight = 18;
    int32_t fontWeight = 0;
    int32_t fontWidth = 0;
    int32_t escapement = 0;
    int32_t orientation = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    int32_t align = 1;   // 1 = left, the only alignment the program uses
    OWindow* owner;
};
