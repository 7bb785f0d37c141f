// Real playback through SDL's audio device (the dummy audio driver in tests): every call succeeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include "SoundOutputWaits.h"
#include "SoundWaves.h"
#include "platform/Platform.h"
#include "platform/Sound.h"
#include "platform/internal/ShellServices.h"
#include "platform/sdl/SoundOutput.h"
#include "tests/ScopedVariable.h"

namespace {

class SoundOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(plat::Init(plat::Backend::Sdl));
    }
    void TearDown() override {
        plat::CloseShellServices();
        plat::Shutdown();
    }
};

// 1 s: still playing when the next call comes.
const WaveSpec kLong{1, 16, 22050, 22050};

TEST_F(SoundOutputTest, OneVoicePlaysInterruptsAndDropsWithNoStop) {
    const std::vector<uint8_t> first = MakeWaveImage(kLong);
    const std::vector<uint8_t> second = MakeWaveImage(WaveSpec{2, 8, 11025, 11025});
    EXPECT_TRUE(plat::PlayWaveImage(first.data(), first.size(), false));
    EXPECT_FALSE(plat::PlayWaveImage(second.data(), second.size(), true));
    EXPECT_TRUE(plat::PlayWaveImage(second.data(), second.size(), false));
    plat::StopWaveImage();
    EXPECT_TRUE(plat::PlayWaveImage(first.data(), first.size(), true));
    std::vector<uint8_t> damaged = first;
    damaged[36] = 'X';
    EXPECT_FALSE(plat::PlayWaveImage(damaged.data(), damaged.size(), false));
}

// Names the audio driver for one test and puts back the one named before.
class AudioDriver : public ScopedVariable {
public:
    explicit AudioDriver(const char* name) : ScopedVariable("SDL_AUDIODRIVER", name) {}
};

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST_F(SoundOutputTest, WithoutADeviceOneLineAndSoundComesBackByItself) {
    const std::vector<uint8_t> image = MakeWaveImage();
    {
        AudioDriver none("nonexistent");
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(plat::OpenSoundOutput());
        for (int i = 0; i < 50; ++i)
            EXPECT_FALSE(plat::PlayWaveImage(image.data(), image.size(), i % 2 == 0));
        std::unique_ptr<plat::SoundDevice> device(plat::SoundDevice::Create());
        EXPECT_FALSE(device);
        const std::string told = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(Lines(told), 1) << told;
        EXPECT_NE(told.find("Sound"), std::string::npos) << told;
        // The player turns sound on: the output is tried again, and the player told again.
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(plat::OpenSoundOutput());
        const std::string again = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(Lines(again), 1) << again;
    }
    // A device that is there now is not tried by every sound: those of the next few seconds are
    // dropped.
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(plat::PlayWaveImage(image.data(), image.size(), false));
    std::this_thread::sleep_for(std::chrono::milliseconds(3100));
    // Then a sound tries again, and plays, without the player asking; one line says so.
    const plat::SoundOutput& output = plat::ProgramSoundOutput();
    const uint64_t before = output.FramesPlayed();
    ASSERT_TRUE(plat::PlayWaveImage(image.data(), image.size(), false));
    EXPECT_TRUE(Soon([&] { return output.FramesPlayed() > before; }));
    EXPECT_TRUE(plat::OpenSoundOutput());
    const std::string back = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Lines(back), 1) << back;
    EXPECT_NE(back.find("Sound"), std::string::npos) << back;
}

TEST_F(SoundOutputTest, OnlyOurOwnLineTellsOfAMissingCard) {
    // ALSA writes its own complaints of a machine without a card; the player gets one line of ours.
    AudioDriver alsa("alsa");
    ::testing::internal::CaptureStderr();
    const bool opened = plat::OpenSoundOutput();
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Lines(told), opened ? 0 : 1) << told;
    EXPECT_EQ(told.find("ALSA lib"), std::string::npos) << told;
}

TEST_F(SoundOutputTest, BuffersPlayRestartAndOverlap) {
    std::unique_ptr<plat::SoundDevice> device(plat::SoundDevice::Create());
    ASSERT_TRUE(device);
    plat::WaveFormat format;   // 22050 Hz, 16-bit mono
    std::unique_ptr<plat::SoundBuffer> a(device->CreateBuffer(format, 44100));
    std::unique_ptr<plat::SoundBuffer> b(device->CreateBuffer(format, 4410));
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->Play());    // not filled yet: silence
    for (plat::SoundBuffer* buffer : {a.get(), b.get()}) {
        uint32_t bytes = 0;
        uint8_t* content = buffer->Lock(bytes);
        ASSERT_NE(content, nullptr);
        for (uint32_t i = 0; i < bytes; ++i) content[i] = static_cast<uint8_t>(i * 7);
        buffer->Unlock();
    }
    EXPECT_TRUE(a->Play());
    EXPECT_TRUE(b->Play());
    EXPECT_TRUE(a->Play());
    EXPECT_FALSE(a->IsLost());
}

TEST_F(SoundOutputTest, BuffersAreLostWhenTheOutputClosesAndCanBeRestored) {
    std::unique_ptr<plat::SoundDevice> device(plat::SoundDevice::Create());
    ASSERT_TRUE(device);
    plat::WaveFormat format;
    std::unique_ptr<plat::SoundBuffer> a(device->CreateBuffer(format, 4410));
    ASSERT_TRUE(a);
    plat::CloseShellServices();
    EXPECT_TRUE(a->IsLost());
    EXPECT_FALSE(a->Play());
    ASSERT_TRUE(a->Restore());
    EXPECT_FALSE(a->IsLost());
    uint32_t bytes = 0;
    a->Lock(bytes)[0] = 1;
    a->Unlock();
    EXPECT_TRUE(a->Play());
    // The device made before the loss still makes buffers.
    std::unique_ptr<plat::SoundBuffer> b(device->CreateBuffer(format, 4410));
    EXPECT_TRUE(b && b->Play());
}

} // namespace
