// The pictures and sounds that the program loads once at start-up and every window copies from.
// Windows attach clones of the entries, never the entries themselves.
#pragma once
#include <cstdint>
#include "engine/AssetNames.h"   // the tables' sizes, files and entries

class ABallStr;
class OButton;
class OClip;
class OKillBall;

extern ABallStr* gGlyphTemplates[kGlyphSets];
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
// The ten wave files, read whole from kSoundEffectFile in the folder of the program's sounds.
void LoadSoundImages();
void FreeSoundImages();
