// The one-voice path and the buffer device on the headless backend, against its clock.
#include <gtest/gtest.h>

#include <memory>
#include "SoundWaves.h"
#include "platform/Headless.h"
#include "platform/Platform.h"
#include "platform/Sound.h"

namespace {

using plat::headless::SoundEvent;

// Runs each test between an Init and a Shutdown of the headless backend. Its clock moves by
// AdvanceTime, so what overlaps is decided by the figures in the test and not by the machine's
// load.
class HeadlessSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(plat::Init(plat::Backend::Headless));
        plat::headless::ClearRecords();
        // The images hold 100 ms of samples, but here they count as playing for 200: the steps of
        // the clock below follow this figure.
        plat::headless::SetWaveDuration(200);
        plat::headless::SetSoundDeviceAvailable(true);
        plat::headless::SetTime(1000);
    }
    void TearDown() override {
        // A test may end with the device unavailable, so it is put back before the shutdown.
        plat::headless::SetSoundDeviceAvailable(true);
        plat::Shutdown();
    }

    bool Play(const std::vector<uint8_t>& image, bool noStop) {
        return plat::PlayWaveImage(image.data(), image.size(), noStop);
    }

    // A buffer of 100 ms (22050 Hz, 16-bit mono), filled with silence.
    plat::SoundBuffer* MakeBuffer(plat::SoundDevice& device) {
        // The default format has 2 bytes a frame, so 4410 bytes are 2205 frames. The caller owns
        // the buffer.
        plat::WaveFormat format;
        return device.CreateBuffer(format, 4410);
    }

    // Both images hold the same bytes: the tests tell them apart by the address of their data,
    // which the records keep as the source.
    std::vector<uint8_t> first = MakeWaveImage(), second = MakeWaveImage();
};

TEST_F(HeadlessSoundTest, NewSoundInterruptsThePlayingOne) {
    EXPECT_TRUE(Play(first, false));
    // The first image runs from 1000 to 1200, so at 1199 it has 1 ms left and is cut off.
    plat::headless::AdvanceTime(199);
    EXPECT_TRUE(Play(second, false));
    // The second runs from 1199 to 1399, and the clock now stands at exactly 1399: a sound has
    // ended at its last millisecond.
    plat::headless::AdvanceTime(200);   // the second has ended by now
    EXPECT_TRUE(Play(first, false));
    const auto sounds = plat::headless::Sounds();
    ASSERT_EQ(sounds.size(), 3u);
    EXPECT_EQ(sounds[0].kind, SoundEvent::WaveImage);
    EXPECT_EQ(sounds[0].source, first.data());
    EXPECT_FALSE(sounds[0].interrupted);
    EXPECT_EQ(sounds[1].source, second.data());
    EXPECT_TRUE(sounds[1].interrupted);
    EXPECT_FALSE(sounds[2].interrupted);
}

TEST_F(HeadlessSoundTest, NoStopDropsTheNewSoundOnlyWhileOnePlays) {
    plat::headless::SetWaveDuration(50);
    EXPECT_TRUE(Play(first, false));
    plat::headless::AdvanceTime(49);
    // A refused play is recorded too, marked as dropped, which makes four records for three sounds
    // played.
    EXPECT_FALSE(Play(second, true));
    plat::headless::AdvanceTime(1);
    EXPECT_TRUE(Play(second, true));
    // The second image has just begun. Stopping it frees the voice, so the next play is neither
    // dropped nor counted as an interruption.
    plat::StopWaveImage();
    EXPECT_TRUE(Play(first, true));
    const auto sounds = plat::headless::Sounds();
    ASSERT_EQ(sounds.size(), 4u);
    EXPECT_TRUE(sounds[1].dropped);
    EXPECT_EQ(sounds[1].source, second.data());
    EXPECT_FALSE(sounds[2].dropped);
    EXPECT_FALSE(sounds[2].interrupted);
    EXPECT_FALSE(sounds[3].dropped);
    EXPECT_FALSE(sounds[3].interrupted);
}

TEST_F(HeadlessSoundTest, ClearRecordsForgetsTheSounds) {
    Play(first, false);
    plat::headless::ClearRecords();
    EXPECT_TRUE(plat::headless::Sounds().empty());
}

TEST_F(HeadlessSoundTest, BufferReplayRestartsItAndOtherBuffersOverlap) {
    std::unique_ptr<plat::SoundDevice> device(plat::SoundDevice::Create());
    ASSERT_TRUE(device);
    // Declared after the device, so the buffers are destroyed before it.
    std::unique_ptr<plat::SoundBuffer> a(MakeBuffer(*device)), b(MakeBuffer(*device));
    ASSERT_TRUE(a && b);
    uint32_t bytes = 0;
    ASSERT_NE(a->Lock(bytes), nullptr);
    EXPECT_EQ(bytes, 4410u);
    a->Unlock();

    EXPECT_TRUE(a->Play());
    plat::headless::AdvanceTime(50);
    EXPECT_TRUE(b->Play());             // overlaps a: nothing is cut off
    EXPECT_TRUE(a->Play());             // a still plays: it restarts
    // The restart at 1050 lasts until 1150, where the clock now stands.
    plat::headless::AdvanceTime(100);   // a's restart has ended (100 ms long)
    EXPECT_TRUE(a->Play());
    const auto sounds = plat::headless::Sounds();
    ASSERT_EQ(sounds.size(), 4u);
    EXPECT_EQ(sounds[0].kind, SoundEvent::BufferPlay);
    EXPECT_EQ(sounds[0].source, a.get());
    EXPECT_EQ(sounds[1].source, b.get());
    EXPECT_FALSE(sounds[1].interrupted);
    // For a buffer, interrupted means that its own earlier play was cut off, not that another
    // buffer was playing.
    EXPECT_TRUE(sounds[2].interrupted);
    EXPECT_FALSE(sounds[3].interrupted);
}

TEST_F(HeadlessSoundTest, BuffersPlayBesideTheOneVoicePath) {
    std::unique_ptr<plat::SoundDevice> device(plat::SoundDevice::Create());
    std::unique_ptr<plat::SoundBuffer> a(MakeBuffer(*device));
    EXPECT_TRUE(Play(first, false));
    EXPECT_TRUE(a->Play());
    // No time has passed, so the refusal comes from the first image, and the buffer's play between
    // the two has not stopped it.
    EXPECT_FALSE(Play(second, true));   // the wave image still plays
}

TEST_F(HeadlessSoundTest, RefusesBuffersOfUnplayableFormatOrSize) {
    std::unique_ptr<plat::SoundDevice> device(plat::SoundDevice::Create());
    plat::WaveFormat adpcm;
    adpcm.formatTag = 2;
    plat::WaveFormat badBlock;
    // The default 16-bit mono frame takes 2 bytes, so a block of 3 contradicts the other fields.
    badBlock.blockAlign = 3;
    plat::WaveFormat pcm;
    EXPECT_EQ(device->CreateBuffer(adpcm, 4410), nullptr);
    EXPECT_EQ(device->CreateBuffer(badBlock, 4410), nullptr);
    EXPECT_EQ(device->CreateBuffer(pcm, 0), nullptr);
    // The format is good and the size is a whole number of frames, so this one is refused for its
    // size of 256 MiB alone.
    EXPECT_EQ(device->CreateBuffer(pcm, 0x10000000u), nullptr);
}

TEST_F(HeadlessSoundTest, NewAndRestoredBuffersHoldSilence) {
    std::unique_ptr<plat::SoundDevice> device(plat::SoundDevice::Create());
    plat::WaveFormat eightBit;
    eightBit.bitsPerSample = 8;
    eightBit.blockAlign = 1;
    std::unique_ptr<plat::SoundBuffer> a(device->CreateBuffer(eightBit, 100));
    uint32_t bytes = 0;
    uint8_t* content = a->Lock(bytes);
    // Samples of 8 bits are unsigned and have their middle at 128, so a buffer filled with zeros
    // would not be silent.
    EXPECT_EQ(content[0], 128);
    EXPECT_EQ(content[99], 128);
    // A byte other than silence, so that finding 128 again shows that Restore has reset the
    // content.
    content[0] = 0;
    a->Unlock();
    // Taking the device away loses the buffer even though it comes back at once, which gives
    // Restore something to do.
    plat::headless::SetSoundDeviceAvailable(false);
    plat::headless::SetSoundDeviceAvailable(true);
    ASSERT_TRUE(a->Restore());
    EXPECT_EQ(a->Lock(bytes)[0], 128);
    a->Unlock();
}

TEST_F(HeadlessSoundTest, NoDeviceWhenSoundOutputIsUnavailable) {
    plat::headless::SetSoundDeviceAvailable(false);
    EXPECT_EQ(plat::SoundDevice::Create(), nullptr);
}

TEST_F(HeadlessSoundTest, LostBufferMustBeRestoredAndRefilled) {
    std::unique_ptr<plat::SoundDevice> device(plat::SoundDevice::Create());
    std::unique_ptr<plat::SoundBuffer> a(MakeBuffer(*device));
    uint32_t bytes = 0;
    uint8_t* content = a->Lock(bytes);
    content[0] = 0x55;
    a->Unlock();
    EXPECT_FALSE(a->IsLost());

    plat::headless::SetSoundDeviceAvailable(false);
    EXPECT_TRUE(a->IsLost());
    EXPECT_FALSE(a->Play());
    // Restoring needs the device: while it is away the call fails and the buffer stays lost.
    EXPECT_FALSE(a->Restore());
    plat::headless::SetSoundDeviceAvailable(true);
    EXPECT_TRUE(a->IsLost());           // the loss stays until the buffer is restored
    EXPECT_TRUE(a->Restore());
    EXPECT_FALSE(a->IsLost());
    // Silence is 0 in this 16-bit format, against 128 in the 8-bit one above.
    EXPECT_EQ(a->Lock(bytes)[0], 0);    // the content went with the device
    a->Unlock();
    EXPECT_TRUE(a->Play());
    // The play refused while the buffer was lost leaves no record, unlike a wave image dropped by
    // noStop.
    EXPECT_EQ(plat::headless::Sounds().size(), 1u);
}

} // namespace
