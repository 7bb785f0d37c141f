// The clip file reader on files built by the test's own writer: the format's rules, and damaged
// files (truncated, overflowing counts and sizes, bad rates and depths) refused without a leak.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include "ClipWriter.h"
#include "engine/OBitmap.h"
#include "engine/OClip.h"
#include "engine/OClipFile.h"
#include "engine/Ogroup.h"

namespace {

bool Read(OClip* clip, const std::string& bytes) {
    std::istringstream in(bytes);
    return clip->ReadStream(in, -1);
}

// Reads the bytes into a fresh clip, releases it, and checks that nothing was left behind.
bool ReadAndRelease(const std::string& bytes) {
    // A refused file must leave the live count as it was, so a half-read bitmap that never reached
    // the clip has to be released by the reader itself.
    const size_t before = gLiveGraphs.size();
    OClip* clip = new OClip;
    const bool ok = Read(clip, bytes);
    clip->Release();
    EXPECT_EQ(gLiveGraphs.size(), before) << "graphs left alive";
    return ok;
}

OBitmap* Frame(OClip* clip, int i) {
    return dynamic_cast<OBitmap*>(clip->frames.at(size_t(i)));
}

} // namespace

TEST(ClipFile, FramesPositionsCommandsAndPixels) {
    TestClip file;
    file.fps = 25;
    // Three pixels of 3 bytes make 9, padded to a stride of 12. Byte 0 is the blue of the first
    // stored pixel, so the next line turns 0x102030 into 0x102055 there.
    TestImage image = SolidImage(3, 2, 0x102030);
    image.rows[0] = 0x55;   // bottom-up: the first stored row is the bottom of the picture
    file.images.push_back(image);
    file.images.push_back(SolidImage(5, -4, 0x405060, 0x405060));
    file.frames.push_back({1.5, 2, 3, 0, {}});
    file.frames.push_back({0, 10, 0, 1, {CLIP_CMD_GOTO, 0}});
    OClip* clip = new OClip;
    ASSERT_TRUE(Read(clip, WriteClip(file)));
    EXPECT_EQ(clip->fps, 25);
    ASSERT_EQ(clip->frameCount, 2);
    OBitmap* first = Frame(clip, 0);
    OBitmap* second = Frame(clip, 1);
    EXPECT_EQ(first->stride, 12);           // width 3 at 24 bits
    EXPECT_EQ(first->BitCount(), 24);
    EXPECT_EQ(first->x, 1.5);
    EXPECT_EQ(first->z, 3);
    EXPECT_EQ(first->GetPixel(0, 0), 0x102055u);
    EXPECT_EQ(first->GetPixel(1, 1), 0x102030u);
    EXPECT_TRUE(first->commands.empty());
    EXPECT_EQ(second->commands, (std::vector<int32_t>{CLIP_CMD_GOTO, 0}));
    EXPECT_EQ(second->height, 4);           // top-down rows keep the sign in the header only
    EXPECT_EQ(second->info->header.biHeight, -4);
    EXPECT_EQ(second->keyColor, 0x405060u);
    // The clip spans the far edges of its frames: across, the larger of 1.5 + 3 and 0 + 5; down,
    // the larger of 2 + 2 and 10 + 4.
    EXPECT_EQ(clip->width, 5);
    EXPECT_EQ(clip->height, 14);
    EXPECT_TRUE(first->visible);
    EXPECT_FALSE(second->visible);
    clip->Release();
}

// The limit of 1000 applies before truncation: 1000.5 is refused although it would truncate to
// 1000, while 12.9 becomes 12. Negative rates, minus infinity included, read as 0; NaN and plus
// infinity are refused.
TEST(ClipFile, FrameRateIsTruncatedAndBadRatesAreRefused) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float fps;
        bool ok;
        int expected;
    } cases[] = {
        {12.9f, true, 12}, {-3.0f, true, 0}, {-0.5f, true, 0}, {-inf, true, 0}, {1000.0f, true, 1000},
        {1000.5f, false, 0}, {1e30f, false, 0}, {inf, false, 0}, {std::nanf(""), false, 0},
    };
    for (const Case& c : cases) {
        TestClip file = FramesClip(1, c.fps);
        OClip* clip = new OClip;
        EXPECT_EQ(Read(clip, WriteClip(file)), c.ok) << c.fps;
        if (c.ok) {
            EXPECT_EQ(clip->fps, c.expected) << c.fps;
        }
        clip->Release();
    }
}

TEST(ClipFile, OnlyTheLowSixteenBitsOfTheTypeCountAndOtherTypesTakeNoIndex) {
    TestClip file;
    TestImage skipped = SolidImage(2, 2, 0xFF0000);
    skipped.type = 2;
    TestImage bitmap = SolidImage(2, 2, 0x00FF00);
    // 0x10001 has 1, the bitmap type, in its low 16 bits. The type 2 entry before it takes no
    // index, so image 0 below means this second entry.
    bitmap.type = 0x10001;
    file.images = {skipped, bitmap};
    file.frames.push_back({0, 0, 0, 0, {}});
    OClip* clip = new OClip;
    ASSERT_TRUE(Read(clip, WriteClip(file)));
    EXPECT_EQ(Frame(clip, 0)->GetPixel(0, 0), 0x00FF00u);
    clip->Release();

    file.frames.push_back({0, 0, 0, 1, {}});   // image 1 does not exist: only one bitmap entry
    EXPECT_FALSE(ReadAndRelease(WriteClip(file)));
}

TEST(ClipFile, SharedImageBecomesACloneAndAnUnusedImageIsReleased) {
    TestClip file;
    file.images = {SolidImage(2, 2, 0x111111), SolidImage(2, 2, 0x222222)};
    file.frames = {{0, 0, 0, 0, {}}, {4, 0, 0, 0, {}}};
    const size_t before = gLiveGraphs.size();
    OClip* clip = new OClip;
    ASSERT_TRUE(Read(clip, WriteClip(file)));
    EXPECT_EQ(gLiveGraphs.size(), before + 3);   // the clip and its two frames; image 1 went
    OBitmap* first = Frame(clip, 0);
    OBitmap* second = Frame(clip, 1);
    // The first frame to name the image gets the bitmap itself and the second a clone on the same
    // pixels, each with its own position.
    EXPECT_EQ(second->master, first);
    EXPECT_EQ(first->shareCount, 1);
    EXPECT_EQ(second->pixels, first->pixels);
    EXPECT_EQ(second->x, 4);
    clip->Release();
    EXPECT_EQ(gLiveGraphs.size(), before);
}

TEST(ClipFile, ClipsAndBitmapsWithClonesAreNotReread) {
    OClip* clip = new OClip;
    ASSERT_TRUE(Read(clip, WriteClip(FramesClip(2, 10))));
    OGraph* clone = clip->Clone();
    // A clip that has a clone is left as it is: the read returns true without taking anything from
    // the stream, so even garbage passes and both frames stay.
    EXPECT_TRUE(Read(clip, "garbage"));
    EXPECT_EQ(clip->frameCount, 2);
    OBitmap* frame = Frame(clip, 0);
    // Skips the 32-byte header, one 12-byte image entry and one 32-byte frame entry without
    // commands, so the stream starts at a well-formed bitmap record and the refusal comes from the
    // sharing.
    std::istringstream record(WriteClip(FramesClip(1, 10)).substr(32 + 12 + 32));
    EXPECT_FALSE(frame->ReadStream(record, 100));   // the clone's frame shares its pixels
    clone->Release();
    EXPECT_FALSE(IsGraphAlive(clip));   // an unkept master goes with its last clone
}

TEST(ClipFile, AGroupKeepsEveryFrameVisible) {
    OGroup* group = new OGroup;
    ASSERT_TRUE(Read(group, WriteClip(FramesClip(3, 10))));
    for (OGraph* f : group->frames) EXPECT_TRUE(f->visible);
    group->Release();
}

TEST(ClipFile, LoadFileReadsAFileAndAMissingFileKeepsTheFrames) {
    const std::string path = ::testing::TempDir() + "clipfile_test.clp";
    {
        std::ofstream out(path, std::ios::binary);
        out << WriteClip(FramesClip(3, 10));
    }
    OClip* clip = new OClip;
    ASSERT_TRUE(clip->LoadFile(path.c_str()));
    EXPECT_EQ(clip->frameCount, 3);
    // A load that cannot open its file must not drop what the clip already holds.
    EXPECT_FALSE(clip->LoadFile((path + ".missing").c_str()));
    EXPECT_EQ(clip->frameCount, 3);
    EXPECT_FALSE(clip->LoadFile(nullptr));
    EXPECT_FALSE(clip->LoadFile("x"));
    EXPECT_EQ(clip->frameCount, 3);
    clip->Release();
    std::remove(path.c_str());
}

TEST(ClipFile, EveryTruncationIsRefusedWithoutALeak) {
    // The 5 x 5 images need row padding and the middle frame carries commands, so cuts fall inside
    // those too. The file is 460 bytes: 32 of header, 140 of directory and three records of 96.
    TestClip file = FramesClip(3, 10, 5);
    file.frames[1].commands = {CLIP_CMD_GOTO, 0};
    const std::string bytes = WriteClip(file);
    // The whole file must pass first, or the refusals below would prove nothing.
    ASSERT_TRUE(ReadAndRelease(bytes));
    for (size_t n = 0; n < bytes.size(); ++n) {
        EXPECT_FALSE(ReadAndRelease(bytes.substr(0, n))) << "cut at " << n;
    }
}

TEST(ClipFile, FailureKeepsTheFramesReadSoFar) {
    TestClip file = FramesClip(3, 10);
    // With three images, index 7 does not exist. Frames 0 and 1 were added before it was met, so a
    // false result does not mean an empty clip, and the caller still has to release it.
    file.frames[2].image = 7;
    OClip* clip = new OClip;
    EXPECT_FALSE(Read(clip, WriteClip(file)));
    EXPECT_EQ(clip->frameCount, 2);
    clip->Release();
}

TEST(ClipFile, DamagedCountsSizesAndValuesAreRefused) {
    const int32_t big = std::numeric_limits<int32_t>::max();
    const int32_t least = std::numeric_limits<int32_t>::min();
    // A dirSize of 12 + 32 fits one image entry and one frame without commands, so there the
    // counts are what is wrong. Depth is the sum of the channel bits: 5 + 6 + 5 gives 16, and 16 +
    // 8 + 8 gives 32. Width 21846 needs 65538 bytes a row, padded to 65540, past 65535. The least
    // height has no positive counterpart in 32 bits.
    struct Case {
        const char* what;
        void (*damage)(TestClip&);
    } cases[] = {
        {"magic", [](TestClip& f) { f.magic = 138; }},
        {"negative image count", [](TestClip& f) { f.overrideCounts = true; f.dirSize = 12 + 32; f.imageCount = -1; f.frameCount = 1; }},
        {"huge image count", [](TestClip& f) { f.overrideCounts = true; f.dirSize = 12 + 32; f.imageCount = big; f.frameCount = 1; }},
        {"huge frame count", [](TestClip& f) { f.overrideCounts = true; f.dirSize = 12 + 32; f.imageCount = 1; f.frameCount = big; }},
        {"counts beyond the directory", [](TestClip& f) { f.overrideCounts = true; f.dirSize = 12 + 32; f.imageCount = 1; f.frameCount = 2; }},
        {"negative directory size", [](TestClip& f) { f.overrideCounts = true; f.dirSize = -44; f.imageCount = 1; f.frameCount = 1; }},
        {"directory beyond the file", [](TestClip& f) { f.overrideCounts = true; f.dirSize = big; f.imageCount = 1; f.frameCount = 1; }},
        {"commands beyond the directory", [](TestClip& f) { f.overrideCounts = true; f.dirSize = 12 + 32 + 4; f.imageCount = 1; f.frameCount = 1; f.frames[0].commands = {1, 1, 1}; }},
        {"record size of 16", [](TestClip& f) { f.images[0].sizeField = 16; }},
        {"negative image index", [](TestClip& f) { f.frames[0].image = -1; }},
        {"16-bit record", [](TestClip& f) { f.images[0].channelBits[0] = 5; f.images[0].channelBits[1] = 6; f.images[0].channelBits[2] = 5; }},
        {"32-bit record", [](TestClip& f) { f.images[0].channelBits[0] = 16; }},
        {"negative width", [](TestClip& f) { f.images[0].width = -4; }},
        {"width x depth overflows", [](TestClip& f) { f.images[0].width = big; }},
        {"stride beyond 16 bits", [](TestClip& f) { f.images[0].width = 21846; }},
        {"rows beyond the file", [](TestClip& f) { f.images[0].height = 1000000; }},
        {"least height", [](TestClip& f) { f.images[0].height = least; }},
        {"position not a number", [](TestClip& f) { f.frames[0].x = std::nan(""); }},
        {"infinite position", [](TestClip& f) { f.frames[0].z = -HUGE_VAL; }},
    };
    for (const Case& c : cases) {
        TestClip file = FramesClip(1, 10);
        c.damage(file);
        EXPECT_FALSE(ReadAndRelease(WriteClip(file))) << c.what;
    }
}

TEST(ClipFile, RecordOffsetsOutsideTheFileAreRefused) {
    std::string bytes = WriteClip(FramesClip(1, 10));
    // Read as signed values, the first two offsets are -1 and the largest int32; the file's own
    // size is the first position past its last byte.
    for (uint32_t offset : {0xFFFFFFFFu, 0x7FFFFFFFu, uint32_t(bytes.size())}) {
        std::string damaged = bytes;
        // The first image entry follows the 32-byte header and opens with its record offset,
        // lowest byte first.
        for (int i = 0; i < 4; ++i) damaged[size_t(32 + i)] = char(offset >> (8 * i));
        EXPECT_FALSE(ReadAndRelease(damaged)) << offset;
    }
}
