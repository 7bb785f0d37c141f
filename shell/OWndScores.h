// The best-scores window of one board (one game at one skill): its ten best results from
// "table.dat", Close, Clear (asks, then deletes the board's records) and Submit (opens the
// best-score page with the board's best result).
#pragma once
#include <string>
#include <vector>
#include "shell/OKillWindowButton.h"
#include "storage/TScoresTable.h"

class AStringB;
class OButton;
class OText;

constexpr int kScoreRows = 10;

class OWndScores : public OKillWindowButton {
public:
    explicit OWndScores(OWindow* owner) : OKillWindowButton(owner) {}

    bool Start() override;                                   // slot 1
    bool Stop() override;                                    // slot 2
    void KeyDown(int key, int x, int y) override;            // slot 8
    void OnCommand(OControl* control, int code) override;    // slot 14

    void OpenScoresClearWindow();
    // Opens the best-score page with the board's best record, if it has one.
    void SubmitBestScore();
    // The digits of the scrambled submission text, by the family of gCurrentGame.
    void EncodeScoreSubmission(const std::string& text, std::string& out) const;
    // The board's records are gone from the file: the rows empty, and neither Clear nor Submit
    // has anything left to act on.
    void ForgetBoard();

    std::string submitAddress;         // the address up to the encoded digits; empty: no family
    std::string submitSuffix;          // ends every submission text
    void (OWndScores::*pendingAction)() = nullptr;
    AStringB* skillText = nullptr;
    OButton* closeButton = nullptr;
    OButton* submitButton = nullptr;
    OButton* clearButton = nullptr;
    std::string boardCode;             // set by the opener
    TScoresTable table;                // the whole file as loaded by Start
    std::vector<OText*> nameTexts;
    std::vector<OText*> scoreTexts;

private:
    void SetSubmitFamily();
    void FillRows();
};
