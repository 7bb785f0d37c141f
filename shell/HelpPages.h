// The rules of the three game families as the help window shows them, and its options tip.
#pragma once

constexpr int kHelpPages = 3;
constexpr int kHelpParagraphs = 3;

struct HelpPage {
    int gap;                                  // extra line gap before paragraphs 2 and 3
    const char* paragraphs[kHelpParagraphs];  // each begins with its indent of blanks
};

// Page 0 aim-and-shoot, 1 click-to-burst, 2 rising figures.
extern const HelpPage kHelpPageTexts[kHelpPages];
// The tip at the bottom, in two parts with a gap of 1 between them.
extern const char* const kHelpTip[2];
