// Sound effects on both paths, and the wave reader under damaged files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/ASoundBuffer.h"
#include "engine/CMappedWave.h"
#include "engine/SoundEffects.h"
#include "platform/Files.h"
#include "platform/Headless.h"
#include "platform/Platform.h"

namespace {

// Writes x low byte first, the byte order of RIFF fields, over bytes that already exist: v has to
// reach at least at + 2, as nothing here grows it.
void Put16(std::vector<uint8_t>& v, size_t at, uint16_t x) {
    v[at] = uint8_t(x);
    v[at + 1] = uint8_t(x >> 8);
}
// The 32-bit form of Put16: 22050 is 0x5622, so it is stored as 22 56 00 00.
void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + i] = uint8_t(x >> (8 * i));
}

// A canonical 44-byte-header PCM file holding the given samples.
std::vector<uint8_t> WaveFile(const std::vector<uint8_t>& samples, uint16_t bits = 16) {
    // Sized up front because the Put helpers and memcpy below only overwrite. The offsets that
    // follow are fixed positions in the 44-byte header.
    std::vector<uint8_t> v(44 + samples.size());
    std::memcpy(&v[0], "RIFF", 4);
    // The RIFF size leaves out its own tag and size field, 8 bytes: 44 + n - 8 = 36 + n. For 10
    // sample bytes that is 46 in a file of 54.
    Put32(v, 4, uint32_t(36 + samples.size()));
    std::memcpy(&v[8], "WAVE", 4);
    std::memcpy(&v[12], "fmt ", 4);
    // A 16-byte format block: tag 1 for PCM, one channel, 22050 samples a second.
    Put32(v, 16, 16);
    Put16(v, 20, 1);
    Put16(v, 22, 1);
    Put32(v, 24, 22050);
    // Bytes per second and bytes per sample follow from the width: 44100 and 2 at 16 bits, 22050
    // and 1 at 8 bits.
    Put32(v, 28, 22050 * bits / 8);
    Put16(v, 32, bits / 8);
    Put16(v, 34, bits);
    std::memcpy(&v[36], "data", 4);
    Put32(v, 40, uint32_t(samples.size()));
    std::memcpy(v.data() + 44, samples.data(), samples.size());
    return v;
}

// Replaces a file of the same name, so a loop can reuse one name. The stream is closed on return,
// which puts the bytes on disk before a test opens the file. Relative paths land in the folder
// SetUp made current.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Every test runs in a fresh folder of its own, the program's folder and the current one, where
// "wav\N.wav" is looked up.
class SoundTest : public ::testing::Test {
protected:
    // The headless platform is started once for the suite, so whatever a test changes in it has to
    // be put right by SetUp or TearDown.
    static void SetUpTestSuite() { ASSERT_TRUE(plat::Init(plat::Backend::Headless)); }
    static void TearDownTestSuite() { plat::Shutdown(); }

    void SetUp() override {
        // A writable array, since mkdtemp replaces the X characters in place with the name it
        // chose.
        char dir[] = "/tmp/orbalon-sound-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        folder = dir;
        // Taken before the chdir, or the way back would be lost. With a null buffer getcwd
        // allocates the string, which TearDown frees.
        oldFolder = getcwd(nullptr, 0);
        ASSERT_EQ(chdir(folder.c_str()), 0);
        programFolder = plat::ProgramFolder();
        plat::headless::SetProgramFolder(folder);
        std::filesystem::create_directory(folder + "/wav");
        // Set anew for each test, because one of them switches the device off. The duration
        // decides how long the one voice counts as busy.
        plat::headless::SetSoundDeviceAvailable(true);
        plat::headless::SetWaveDuration(200);
        plat::headless::ClearRecords();
        gSoundOn = 1;
    }
    void TearDown() override {
        StopDirectSound();
        // The image pointers lead into this fixture's own vectors, which die with it. Left set,
        // the globals would dangle into the next test.
        for (int n = 0; n < kSoundEffectCount; ++n) {
            gSoundImages[n] = nullptr;
            gSoundImageSizes[n] = 0;
        }
        plat::headless::SetProgramFolder(programFolder);
        // Leaves the folder before it is removed below, so the process is not left in a deleted
        // directory.
        ASSERT_EQ(chdir(oldFolder), 0);
        std::free(oldFolder);
        std::filesystem::remove_all(folder);
    }

    // Writes the files the buffer path loads, each a different length (100 + n bytes). The default
    // of -1 matches no effect, so none is left out.
    void WriteEffects(int missing = -1) {
        for (int n = 0; n < kSoundEffectCount; ++n)
            if (n != missing)
                WriteFile("wav/" + std::to_string(n) + ".wav", WaveFile(std::vector<uint8_t>(100 + n, 0)));
    }
    // Supplies the images for the one-voice path. The globals borrow the vectors' storage, so
    // images must not be resized while they are in use.
    void LoadImages() {
        for (int n = 0; n < kSoundEffectCount; ++n) {
            images[n] = WaveFile(std::vector<uint8_t>(64, uint8_t(n)));
            gSoundImages[n] = images[n].data();
            gSoundImageSizes[n] = images[n].size();
        }
    }

    std::string folder, programFolder;
    char* oldFolder = nullptr;
    std::vector<uint8_t> images[kSoundEffectCount];
};

using plat::headless::SoundEvent;

// Most cases spoil one thing in a file that is otherwise good, so a refusal can be put down to
// that one thing. After a refusal the object has to look as if it held no file.
TEST_F(SoundTest, DamagedWaveFilesAreRefused) {
    std::vector<uint8_t> good = WaveFile(std::vector<uint8_t>(10, 7));
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    auto with = [&](size_t at, const char* tag) {
        std::vector<uint8_t> v = good;
        std::memcpy(&v[at], tag, 4);
        return v;
    };
    std::vector<uint8_t> notPcm = good, tooLong = good, wraps = good;
    Put16(notPcm, 20, 3);
    // Claims 11 data bytes where 10 follow the header.
    Put32(tooLong, 40, 11);
    // A sum of 28 is below the file's 54 bytes, so a bounds check done in 32 bits would let this
    // size through.
    Put32(wraps, 40, 0xFFFFFFF0u);  // 44 + this wraps to 28 in 32 bits
    const Case cases[] = {
        {"empty", {}},
        {"shorter than the header", std::vector<uint8_t>(good.begin(), good.begin() + 43)},
        {"no RIFF", with(0, "RIFX")},
        {"no WAVE", with(8, "AVI ")},
        {"no fmt", with(12, "LIST")},
        {"no data", with(36, "fact")},
        {"not PCM", notPcm},
        {"data past the end", tooLong},
        {"size that wraps", wraps},
    };
    for (const Case& c : cases) {
        WriteFile("bad.wav", c.bytes);
        CMappedWave wave;
        EXPECT_FALSE(wave.Open("bad.wav")) << c.name;
        EXPECT_EQ(wave.DataSize(), 0u) << c.name;
        EXPECT_EQ(wave.Format(), nullptr) << c.name;
    }
    CMappedWave wave;
    EXPECT_FALSE(wave.Open("missing.wav"));
    WriteFile("good.wav", good);
    // The same object has just failed to open a file, so a failed Open must leave it usable.
    ASSERT_TRUE(wave.Open("good.wav"));
    EXPECT_EQ(wave.DataSize(), 10u);
    EXPECT_EQ(wave.Format()->bitsPerSample, 16);
}

TEST_F(SoundTest, ReadPadsWithSilenceOfTheSampleWidth) {
    for (uint16_t bits : {uint16_t(8), uint16_t(16)}) {
        WriteFile("w.wav", WaveFile({1, 2, 3, 4}, bits));
        CMappedWave wave;
        ASSERT_TRUE(wave.Open("w.wav"));
        uint8_t buf[8];
        // 0x55 is neither kind of silence nor a sample, so a byte that Read leaves unwritten shows
        // up in the comparison.
        std::memset(buf, 0x55, sizeof buf);
        // Counts are in bytes, not samples: at 16 bits this read stops in the middle of the second
        // sample.
        EXPECT_EQ(wave.Read(buf, 3), 3u);
        EXPECT_EQ(wave.Read(buf + 3, 5), 1u) << "only the one byte left counts";
        // 8-bit PCM is unsigned with its middle at 128; 16-bit PCM is signed with its middle at 0.
        uint8_t silence = bits == 8 ? 128 : 0;
        const uint8_t expected[8] = {1, 2, 3, 4, silence, silence, silence, silence};
        EXPECT_EQ(std::memcmp(buf, expected, 8), 0) << bits << " bits";
        EXPECT_EQ(wave.Read(buf, 4), 0u) << "at the end";
        wave.Rewind();
        EXPECT_EQ(wave.Read(buf, 4), 4u);
    }
}

TEST_F(SoundTest, OneVoicePathInterruptsOrDrops) {
    LoadImages();
    PlaySoundEffect(4);
    PlaySoundEffectNoInterrupt(0);  // effect 4 still plays: dropped
    PlaySoundEffect(6);             // cuts effect 4 off
    std::vector<SoundEvent> s = plat::headless::Sounds();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].source, gSoundImages[4]);
    // The interrupted flag belongs to the sound that cuts in, not to the one cut off: effect 4 was
    // cut, yet its record stays false.
    EXPECT_FALSE(s[0].interrupted);
    EXPECT_EQ(s[1].source, gSoundImages[0]);
    EXPECT_TRUE(s[1].dropped);
    EXPECT_EQ(s[2].source, gSoundImages[6]);
    EXPECT_TRUE(s[2].interrupted);
    for (const SoundEvent& e : s) EXPECT_EQ(e.kind, SoundEvent::WaveImage);

    // Well past the 200 set as the wave duration in SetUp, so the voice is free again.
    plat::headless::AdvanceTime(1000);  // nothing plays any more
    plat::headless::ClearRecords();
    PlaySoundEffectNoInterrupt(0);
    s = plat::headless::Sounds();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_FALSE(s[0].dropped);
}

TEST_F(SoundTest, NothingPlaysOutOfRangeOrWithSoundOff) {
    // Both images and files are present, so silence cannot come from a lack of something to play.
    LoadImages();
    WriteEffects();
    // The one-voice pass has to come first, since StartDirectSound switches the later calls over
    // to the buffers.
    for (bool buffers : {false, true}) {
        if (buffers) {
            ASSERT_TRUE(StartDirectSound());
        }
        plat::headless::ClearRecords();
        PlaySoundEffect(-1);
        PlaySoundEffect(10);
        PlaySoundEffectNoInterrupt(10);
        gSoundOn = 0;
        PlaySoundEffect(3);
        PlaySoundEffectNoInterrupt(3);
        gSoundOn = 1;
        EXPECT_TRUE(plat::headless::Sounds().empty()) << (buffers ? "buffers" : "one voice");
    }
}

TEST_F(SoundTest, BufferPathRestartsOneEffectAndOverlapsTwo) {
    // The images are loaded so that a fall-back for effect 3 would be recorded, as a WaveImage
    // event.
    LoadImages();
    WriteEffects(3);  // effect 3 has no file
    ASSERT_TRUE(StartDirectSound());
    EXPECT_EQ(gUseDirectSound, 1);
    EXPECT_NE(gDirectSound, nullptr);
    EXPECT_EQ(gSoundBuffers[3], nullptr);
    PlaySoundEffect(6);
    PlaySoundEffect(6);
    PlaySoundEffectNoInterrupt(8);  // no dropping on this path
    PlaySoundEffect(3);             // silent, and no fall-back to the images
    std::vector<SoundEvent> s = plat::headless::Sounds();
    // Four calls but three records: effect 3 leaves none, not even a dropped one.
    ASSERT_EQ(s.size(), 3u);
    for (const SoundEvent& e : s) {
        EXPECT_EQ(e.kind, SoundEvent::BufferPlay);
        EXPECT_FALSE(e.dropped);
    }
    EXPECT_EQ(s[0].source, s[1].source) << "the same effect restarts its own buffer";
    EXPECT_NE(s[2].source, s[0].source) << "another effect plays on a voice of its own";

    StopDirectSound();
    EXPECT_EQ(gUseDirectSound, 0);
    EXPECT_EQ(gDirectSound, nullptr);
    for (ASoundBuffer* b : gSoundBuffers) EXPECT_EQ(b, nullptr);
}

TEST_F(SoundTest, MalformedFileSilencesOnlyItsEffect) {
    WriteEffects();
    WriteFile("wav/5.wav", {'R', 'I', 'F', 'F'});
    // One unreadable file does not make the start fail; its slot just stays null.
    ASSERT_TRUE(StartDirectSound());
    EXPECT_EQ(gSoundBuffers[5], nullptr);
    for (int n = 0; n < kSoundEffectCount; ++n)
        if (n != 5) {
            EXPECT_NE(gSoundBuffers[n], nullptr) << n;
        }
}

TEST_F(SoundTest, StartFailsWithoutDeviceOrWithoutAnyEffect) {
    LoadImages();
    // No effect file at all: the device is given up again.
    EXPECT_FALSE(StartDirectSound());
    EXPECT_EQ(gDirectSound, nullptr);
    EXPECT_EQ(gUseDirectSound, 0);
    EXPECT_EQ(gDirectSoundUnavailable, 0);

    // With the files now in place, the missing device is the one reason left for the start to
    // fail.
    WriteEffects();
    plat::headless::SetSoundDeviceAvailable(false);
    EXPECT_FALSE(StartDirectSound());
    EXPECT_EQ(gDirectSound, nullptr);
    EXPECT_EQ(gUseDirectSound, 0);
    EXPECT_EQ(gDirectSoundUnavailable, 0) << "a device missing for a while refuses nothing for later";
    plat::headless::ClearRecords();
    PlaySoundEffect(2);
    std::vector<SoundEvent> s = plat::headless::Sounds();
    ASSERT_EQ(s.size(), 1u);
    // With the buffer path off, the effect is played from its image.
    EXPECT_EQ(s[0].kind, SoundEvent::WaveImage);
    // The device back, the path starts.
    plat::headless::SetSoundDeviceAvailable(true);
    EXPECT_TRUE(StartDirectSound());
    EXPECT_EQ(gUseDirectSound, 1);
}

}  // namespace
