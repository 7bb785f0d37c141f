#include "shell/OWndResult.h"

#include <ctime>
#include "engine/OButton.h"
#include "engine/OEdit.h"
#include "platform/Shell.h"
#include "shell/AStringB.h"
#include "shell/DataFilePath.h"
#include "shell/DialogParts.h"
#include "shell/Settings.h"
#include "shell/SharedTables.h"
#include "storage/TScoresTable.h"

std::string gPlayerName;

namespace {

// The board of the open game at the skill, as "table.dat" writes it.
std::string BoardCode(int32_t skill) {
    return std::to_string(gCurrentGame * 10 + skill + 1);
}

bool IsSkillName(const std::string& name) {
    for (const char* skillName : gSkillNames)
        if (name == skillName)
            return true;
    return false;
}

// A tab or line feed (say from a paste) would split or end the stored line.
std::string StorableName(const std::string& name) {
    std::string kept;
    for (char c : name)
        if (static_cast<unsigned char>(c) >= 32)
            kept += c;
    return kept;
}

std::string Today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::to_string(local.tm_year + 1900) + "-" + std::to_string(local.tm_mon + 1) + "-" +
           std::to_string(local.tm_mday);
}

} // namespace

bool OWndResult::Start() {
    SetDragRect(0, 0, static_cast<int>(logicalWidth), 80);
    // Each number drops in from 32 pixels above its row.
    pointsText = new AStringB(this, -1, 115, std::to_string(resultScore - resultBonus), 147, -2);
    bonusText = new AStringB(this, -1, 200, std::to_string(resultBonus), 232, -2);
    totalText = new AStringB(this, -1, 280, std::to_string(resultScore), 312, -2);

    auto* picture = static_cast<OClip*>(gClpClips[CLP_RESULT_PICTURE]->Clone());
    picture->MoveTo(10, 10, 1);
    picture->SetVisible(true);
    picture->fps = 0;
    AddGraph(picture);

    TakeDefaultName();
    nameEdit = new OEdit(gPlayerName.c_str(), kNameFieldFile, 0, 1, 1, true);
    nameEdit->SetMaxLength(static_cast<int>(kPlayerNameMaxLength));
    nameEdit->MoveTo((logicalWidth - nameEdit->width) / 2, 358, 0);
    // The text keeps 15 pixels from either edge of the entry.
    if (OGroup* label = nameEdit->labelGroup) {
        label->MoveTo(15, label->y, label->z);
        label->SetSize(label->width - 30, label->height, label->depth);
    }
    nameEdit->id = 0;
    AddGraph(nameEdit);

    okButton = static_cast<OButton*>(gButtonTemplates[BUTTON_CONFIRM]->Clone());
    okButton->MoveTo(60, 410, 0);
    okButton->id = 12;
    AddGraph(okButton);
    cancelButton = static_cast<OButton*>(gButtonTemplates[BUTTON_CANCEL]->Clone());
    cancelButton->MoveTo(210, 410, 0);
    cancelButton->id = 11;
    AddGraph(cancelButton);

    Present(false);
    tickRate = 50;
    return OKillWindowButton::Start();
}

bool OWndResult::Stop() {
    delete pointsText;
    pointsText = nullptr;
    delete bonusText;
    bonusText = nullptr;
    delete totalText;
    totalText = nullptr;
    return OKillWindowButton::Stop();
}

void OWndResult::TakeDefaultName() {
    if (gPlayerName.empty()) {
        TScoresTable table;
        table.Load(DataFilePath(kScoresFileName));
        const std::string code = BoardCode(resultSkill);
        // Best first: the best result on this board names the player.
        for (auto it = table.scores.rbegin(); it != table.scores.rend(); ++it) {
            if (it->second.code == code) {
                gPlayerName = it->second.name;
                break;
            }
        }
    }
    // The table keeps names whole, however long: one longer than the entry takes would fill it past
    // its longest name, so that it took no typed character. Its start fits.
    if (gPlayerName.size() > kPlayerNameMaxLength)
        gPlayerName.resize(kPlayerNameMaxLength);
    // A skill name taken as a player name follows the current skill.
    if (gPlayerName.empty() || IsSkillName(gPlayerName))
        gPlayerName = gSkillNames[resultSkill];
}

void OWndResult::KeyDown(int key, int x, int y) {
    // The score that OK could not store is told here, on the window thread, over the game.
    if (key == 0 && scoreNotStored) {
        scoreNotStored = false;
        const bool ownerAlive = IsWindowAlive(owner, ownerSerial);
        plat::MessageBox(ownerAlive ? owner->hwnd : hwnd, "Could not store the best score.", "Orbalon");
    }
    // Enter schedules OK exactly as a click does.
    if (key == plat::VK_RETURN && IsGraphAlive(okButton))
        ControlEvent(okButton, CONTROL_EVENT_CLICK);
    OKillWindowButton::KeyDown(key, x, y);
}

void OWndResult::OnCommand(OControl* control, int code) {
    if (code != CONTROL_EVENT_CLICK || answered)
        return;
    if (control == okButton) {
        answered = 1;
        if (!StoreResult()) {
            scoreNotStored = true;
            PostDeferredKey(this);
        }
        RestartOwner();
    } else if (control == cancelButton) {
        answered = 1;
        RestartOwner();
    }
}

bool OWndResult::StoreResult() {
    const char* typed = IsGraphAlive(nameEdit) ? nameEdit->GetText() : nullptr;
    gPlayerName = StorableName(typed ? typed : "");
    // A fresh table from the file keeps what other result windows, and other copies of the program,
    // stored meanwhile.
    const std::string line =
        Today() + "\t" + gPlayerName + "\t" + BoardCode(resultSkill) + "\t" + std::to_string(resultScore);
    return UpdateScoresFile(DataFilePath(kScoresFileName), [&line](TScoresTable& table) { table.Parse(line); });
}

void OWndResult::RestartOwner() {
    if (IsWindowAlive(owner, ownerSerial) && ownerWindow != nullptr) {
        ownerWindow->Restart();
        ownerWindow->paused = 0;
    }
    PostClose();
}
