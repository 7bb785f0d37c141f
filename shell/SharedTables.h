// The pictures and sounds that the program loads once at start-up and every window copies from.
// Windows attach clones of the entries, never the entries themselves.
#pragma once
#include <cstdint>

class ABallStr;
class OButton;
class OClip;
class OKillBall;

constexpr int kGlyphSets = 2;
constexpr int kWndFloatrixClips = 5;
constexpr int kAllWndClips = 8;
constexpr int kMainWndClips = 11;
constexpr int kClpClips = 22;
constexpr int kControlTemplates = 10;
constexpr int kButtonTemplates = 20;
constexpr int kBallColors = 7;        // six colours and the indicators' extra ball
constexpr int kKillBallColors = 6;

extern ABallStr* gGlyphTemplates[kGlyphSets];     // 0 the letters, 1 the score digits
extern OClip* gWndFloatrixClips[kWndFloatrixClips];
extern OClip* gAllWndClips[kAllWndClips];
extern OClip* gMainWndClips[kMainWndClips];
extern OClip* gClpClips[kClpClips];
extern OButton* gControlTemplates[kControlTemplates];
extern OButton* gButtonTemplates[kButtonTemplates];
// The balls of the three game families, all loaded from the same files: the aim-and-shoot, the
// rising-figures and the click-to-burst balls, each of its family's own class, made by the game
// table's hooks (GameTable.h).
extern OClip* gBallTemplates[kBallColors];
extern OClip* gFloatrixBallTemplates[kBallColors];
extern OClip* gClumpetBallTemplates[kBallColors];
extern OKillBall* gKillBallTemplates[kKillBallColors];
// gSoundImages, the wave files in memory, belong to the sound effects (engine/SoundEffects.h).

// Loads every table in order, with the engine lock held by the caller. A clip that does not load
// raises LoadFileError and ends the loading at that entry; missing button and wave files do not.
void LoadSharedTables();
// Gives up the tables at the end of the run (the tick thread has ended).
void ReleaseSharedTables();
// The ten wave files, read whole from "wav\%d.wav" relative to the current directory.
void LoadSoundImages();
void FreeSoundImages();
