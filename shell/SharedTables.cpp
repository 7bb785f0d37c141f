#include "shell/SharedTables.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "engine/OButton.h"
#include "engine/OClip.h"
#include "engine/SoundEffects.h"
#include "platform/Files.h"
#include "platform/Sound.h"
#include "shell/ABallStr.h"
#include "shell/ClipHelpers.h"
#include "shell/GameTable.h"
#include "shell/OKillBall.h"

ABallStr* gGlyphTemplates[kGlyphSets];
OClip* gWndFloatrixClips[kWndFloatrixClips];
OClip* gAllWndClips[kAllWndClips];
OClip* gMainWndClips[kMainWndClips];
OClip* gClpClips[kClpClips];
OButton* gControlTemplates[kControlTemplates];
OButton* gButtonTemplates[kButtonTemplates];
OClip* gBallTemplates[kBallColors];
OClip* gFloatrixBallTemplates[kBallColors];
OClip* gClumpetBallTemplates[kBallColors];
OKillBall* gKillBallTemplates[kKillBallColors];

namespace {

std::string IndexedPath(const char* format, int i) {
    char path[64];
    std::snprintf(path, sizeof path, format, i);
    return path;
}

// A slot is filled only once its clip loaded, so a failed start-up leaves no freed entry behind.
// A template stands still, hidden, and is kept, so that no window's release of its clones frees it.
void LoadStillClip(OClip* clip, const std::string& path) {
    LoadClipOrThrow(clip, path);
    clip->fps = 0;
    clip->SetVisible(false);
    clip->SetKeep(true);
}

void LoadClipTable(OClip** table, int count, const char* format) {
    for (int i = 0; i < count; ++i) {
        auto* clip = new OClip();
        LoadStillClip(clip, IndexedPath(format, i));
        table[i] = clip;
    }
}

void LoadButtonTable(OButton** table, int count, const char* format, int pressedStart) {
    for (int i = 0; i < count; ++i) {
        std::string path = IndexedPath(format, i);
        // A button whose file is missing gets an empty picture; the program goes on.
        table[i] = new OButton("", path.c_str(), 0, 1, pressedStart, false);
        table[i]->SetKeep(true);
    }
}

OClip* LoadBall(OClip* ball, const std::string& path) {
    LoadClipOrThrow(ball, path);
    ball->SetVelocity(0, 0, 0);
    ball->fps = 0;
    ball->SetKeep(true);
    return ball;
}

template <class Graph>
void ReleaseTemplate(Graph*& entry) {
    if (entry == nullptr)
        return;
    entry->SetKeep(false);
    entry->Release();
    entry = nullptr;
}

template <class Graph>
void ReleaseTable(Graph** table, int count) {
    for (int i = 0; i < count; ++i)
        ReleaseTemplate(table[i]);
}

} // namespace

void LoadSharedTables() {
    // Each clip file is read once, however many tables load it.
    ClipFileCache readOnce;
    for (int i = 0; i < kGlyphSets; ++i) {
        auto* glyphs = new ABallStr();
        LoadStillClip(glyphs, IndexedPath(kGlyphFile, i));
        gGlyphTemplates[i] = glyphs;
    }
    LoadClipTable(gWndFloatrixClips, kWndFloatrixClips, kWndFloatrixFile);
    LoadClipTable(gAllWndClips, kAllWndClips, kAllWndFile);
    LoadClipTable(gMainWndClips, kMainWndClips, kMainWndFile);
    LoadClipTable(gClpClips, kClpClips, kClpFile);
    LoadButtonTable(gControlTemplates, kControlTemplates, kControlFile, 1);
    LoadButtonTable(gButtonTemplates, kButtonTemplates, kButtonFile, 4);
    for (OButton* button : gButtonTemplates)
        button->fps = 6;
    // The three families' balls of one colour load together, one colour at a time.
    struct BallTable {
        OClip** table;
        OClip* (*newBall)(int32_t color);
    };
    const BallTable ballTables[] = {
        {gBallTemplates, gGameTable.newBall},
        {gFloatrixBallTemplates, gGameTable.newFloatrixBall},
        {gClumpetBallTemplates, gGameTable.newClumpetBall},
    };
    for (int i = 0; i < kBallColors; ++i) {
        std::string path = IndexedPath(kBallFile, i);
        for (const BallTable& balls : ballTables)
            balls.table[i] = LoadBall(balls.newBall(i), path);
    }
    for (int i = 0; i < kKillBallColors; ++i) {
        auto* particle = new OKillBall(nullptr, i, 0, 1);
        LoadBall(particle, IndexedPath(kBallFile, i));
        gKillBallTemplates[i] = particle;
    }
}

void LoadSoundImages() {
    for (int i = 0; i < kSoundEffectCount; ++i) {
        gSoundImages[i] = nullptr;
        gSoundImageSizes[i] = 0;
        // Only a regular file is read, so that a named pipe in its place leaves the sound silent
        // at once; a file that is there but cannot be played is said.
        const std::string path = plat::ProgramFilePath(IndexedPath(kSoundEffectFile, i));
        std::vector<uint8_t> bytes;
        if (!plat::ReadWaveFile(path, bytes))
            continue;
        if (auto* image = static_cast<uint8_t*>(std::malloc(bytes.size()))) {
            std::memcpy(image, bytes.data(), bytes.size());
            gSoundImages[i] = image;
            gSoundImageSizes[i] = bytes.size();
        }
    }
}

void FreeSoundImages() {
    for (int i = 0; i < kSoundEffectCount; ++i) {
        std::free(gSoundImages[i]);
        gSoundImages[i] = nullptr;
        gSoundImageSizes[i] = 0;
    }
}

void ReleaseSharedTables() {
    ReleaseTable(gGlyphTemplates, kGlyphSets);
    ReleaseTable(gAllWndClips, kAllWndClips);
    ReleaseTable(gWndFloatrixClips, kWndFloatrixClips);
    ReleaseTable(gMainWndClips, kMainWndClips);
    ReleaseTable(gClpClips, kClpClips);
    ReleaseTable(gButtonTemplates, kButtonTemplates);
    ReleaseTable(gControlTemplates, kControlTemplates);
    for (int i = 0; i < kBallColors; ++i) {
        ReleaseTemplate(gBallTemplates[i]);
        ReleaseTemplate(gFloatrixBallTemplates[i]);
        ReleaseTemplate(gClumpetBallTemplates[i]);
    }
    ReleaseTable(gKillBallTemplates, kKillBallColors);
}
