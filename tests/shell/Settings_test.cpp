#include "shell/Settings.h"

#include <gtest/gtest.h>
#include "engine/SoundEffects.h"

namespace {

struct Expected {
    const char* text;
    int game, sound, saveGame, effects, directSound;
};

class SettingsFile : public ::testing::TestWithParam<Expected> {};

TEST_P(SettingsFile, AppliesFieldsAndKeepsWhatIsMissing) {
    // The values the program starts with, before any file is read.
    gCurrentGame = GAME_AIMZAP;
    gSoundOn = 1;
    gSaveGameOn = 1;
    gEffectsOn = 1;
    gUseDirectSound = 0;
    const Expected& e = GetParam();
    ApplySettingsText(e.text);
    EXPECT_EQ(gCurrentGame, e.game);
    EXPECT_EQ(gSoundOn, e.sound);
    EXPECT_EQ(gSaveGameOn, e.saveGame);
    EXPECT_EQ(gEffectsOn, e.effects);
    EXPECT_EQ(gUseDirectSound, e.directSound);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsFile, ::testing::Values(
    Expected{"", -1, 1, 1, 1, 0},                        // no file
    Expected{"3\t0\t", 3, 0, 1, 1, 0},                   // short file keeps the defaults
    Expected{"8\t1\t1\t1\t0\t", -1, 1, 1, 1, 0},
    Expected{"-2\t1\t1\t1\t0\t", -1, 1, 1, 1, 0},
    Expected{"7\t", 7, 1, 1, 1, 0},
    Expected{"-1\t0\t0\t0\t1\t", -1, 0, 0, 0, 1},
    Expected{"x\tno\t\t5\t", 0, 0, 1, 1, 0},            // not a number reads 0; empty field kept
    Expected{"2\t1\t1\t1\t1\t9\t9\t", 2, 1, 1, 1, 1},   // beyond the fifth field: ignored
    Expected{"5", 5, 1, 1, 1, 0},                        // last field without its tab
    // Numbers too wide for the settings must not wrap into accepted values.
    Expected{"256\t4294967296\t", -1, 1, 1, 1, 0},
    Expected{"4294967300\t0\t18446744073709551616\t", -1, 0, 1, 1, 0},
    Expected{"4294967298\t4294967296\t-4294967296\t", -1, 1, 1, 1, 0},   // not 2, 0, 0
    Expected{"-4294967295\t", -1, 1, 1, 1, 0},                            // not 1
    Expected{"9223372036854775808\t-9223372036854775809\t", -1, 1, 1, 1, 0},
    // Blanks before the number, a sign, and the leading digits of a field.
    Expected{"  3\t+0\t-0\t 1x\t07\t", 3, 0, 0, 1, 1},
    Expected{"2x\t\t\t\t\t", 2, 1, 1, 1, 0}));

TEST(SettingsTextWritten, DefaultsWithNoGameOpen) {
    ApplySettingsText("");
    EXPECT_EQ(SettingsText(), "-1\t1\t1\t1\t0\t");
    gCurrentGame = GAME_TRIAD;
    gEffectsOn = 0;
    EXPECT_EQ(SettingsText(), "6\t1\t1\t0\t0\t");
}

} // namespace
