// Every generated clip read by the engine's own clip reader, by the name the program gives it, and
// every sound opened by the sound layer from the folder of the program's sounds, as the program
// opens them.
#include <gtest/gtest.h>

#include <string>

#include "assetgen/AssetTable.h"
#include "assetgen/ClipWriter.h"
#include "engine/CMappedWave.h"
#include "engine/OBitmap.h"
#include "engine/OClip.h"
#include "platform/Files.h"

TEST(EngineLoads, EveryClipByTheProgramsName) {
    for (const art::AssetFile& f : art::AssetFiles()) {
        if (!f.makeClip) continue;
        SCOPED_TRACE(f.name);
        OClip* clip = new OClip;
        ASSERT_TRUE(clip->LoadFile(f.name.c_str()));
        EXPECT_EQ(clip->frameCount, f.frames);
        for (OGraph* frame : clip->frames) {
            OBitmap* bitmap = dynamic_cast<OBitmap*>(frame);
            ASSERT_NE(bitmap, nullptr);
            if (f.exactSize) {
                EXPECT_EQ(bitmap->width, f.width);
                EXPECT_EQ(bitmap->height, f.height);
            } else {
                EXPECT_LE(bitmap->width, f.width);
                EXPECT_LE(bitmap->height, f.height);
            }
            EXPECT_EQ(bitmap->keyColor, art::KeyPixelValue());
            EXPECT_EQ(bitmap->keyTolerance, 0);
        }
        clip->Release();
    }
}

TEST(EngineLoads, EverySoundEffect) {
    for (const art::AssetFile& f : art::AssetFiles()) {
        if (f.makeClip) continue;
        SCOPED_TRACE(f.name);
        CMappedWave wave;
        ASSERT_TRUE(wave.Open(plat::ProgramFilePath(f.name).c_str()));
        EXPECT_GT(wave.DataSize(), 0u);
    }
}
