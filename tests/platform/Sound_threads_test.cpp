// Sounds are played from the window thread and the tick thread at once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>
#include "SoundOutputWaits.h"
#include "SoundScriptedDevice.h"
#include "SoundWaves.h"
#include "platform/Headless.h"
#include "platform/Platform.h"
#include "platform/Sound.h"
#include "platform/internal/BackendServices.h"
#include "platform/internal/SoundBackend.h"
#include "platform/sdl/SoundOutput.h"

namespace {

using std::chrono::milliseconds;

// Four threads play the one voice and four buffers (of 20 ms each) 200 times each; every buffer's
// play is taken. Returns how many buffer plays were refused.
int PlayFromThreads(plat::SoundBackend& sound, plat::SoundDevice& device,
                    std::vector<std::unique_ptr<plat::SoundBuffer>>& buffers) {
    const std::vector<uint8_t> image = MakeWaveImage(WaveSpec{1, 8, 8000, 400});
    plat::WaveFormat format;
    for (int i = 0; i < 4; ++i) {
        buffers.emplace_back(device.CreateBuffer(format, 882));
        if (!buffers.back()) return 800;
        uint32_t bytes = 0;
        buffers.back()->Lock(bytes)[0] = 1;
        buffers.back()->Unlock();
    }
    std::atomic<int> refused{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                sound.PlayWaveImage(image.data(), image.size(), i % 2 == 0);
                if (!buffers[(t + i) % 4]->Play()) ++refused;
                if (i % 50 == 0) sound.StopWaveImage();
            }
        });
    }
    for (auto& thread : threads) thread.join();
    return refused;
}

TEST(SoundThreads, HeadlessRecordsEveryPlay) {
    ASSERT_TRUE(plat::Init(plat::Backend::Headless));
    plat::headless::ClearRecords();
    {
        std::unique_ptr<plat::SoundDevice> device(plat::SoundDevice::Create());
        ASSERT_TRUE(device);
        std::vector<std::unique_ptr<plat::SoundBuffer>> buffers;
        EXPECT_EQ(PlayFromThreads(plat::ActiveServices().sound, *device, buffers), 0);
    }
    size_t bufferPlays = 0;
    for (const auto& sound : plat::headless::Sounds()) bufferPlays += sound.kind == plat::headless::SoundEvent::BufferPlay;
    EXPECT_EQ(bufferPlays, 800u);
    plat::Shutdown();
}

TEST(SoundThreads, TheSdlOutputPlaysFromManyThreads) {
    // Over SDL's audio device, resting 50 ms after the last sound instead of the program's two seconds.
    plat::SoundOutput output(plat::NewSdlAudioDevice(), milliseconds(50));
    {
        std::unique_ptr<plat::SoundDevice> device(output.CreateDevice());
        ASSERT_TRUE(device);
        std::vector<std::unique_ptr<plat::SoundBuffer>> buffers;
        const uint64_t before = output.FramesPlayed();
        EXPECT_EQ(PlayFromThreads(output, *device, buffers), 0);
        ASSERT_EQ(buffers.size(), 4u);
        // What was asked last plays out, and the device comes to rest: nothing is left waiting.
        ASSERT_TRUE(RestsSoon(output));
        const uint64_t during = output.FramesPlayed() - before;
        // One play of each alone, from a rest to the next: what a whole one hands the device.
        const std::vector<uint8_t> image = MakeWaveImage(WaveSpec{1, 8, 8000, 400});
        uint64_t start = output.FramesPlayed();
        ASSERT_TRUE(buffers[0]->Play());
        ASSERT_TRUE(RestsSoon(output));
        const uint64_t wholeBuffer = output.FramesPlayed() - start;
        start = output.FramesPlayed();
        ASSERT_TRUE(output.PlayWaveImage(image.data(), image.size(), false));
        ASSERT_TRUE(RestsSoon(output));
        const uint64_t wholeImage = output.FramesPlayed() - start;
        EXPECT_EQ(wholeBuffer, 882u) << "20 ms at the device's 44100 Hz";
        EXPECT_GT(wholeImage, 0u);
        // The last play of each buffer ran to its end.
        EXPECT_GE(during, 4 * wholeBuffer);
        // Afterwards every voice still plays once and whole, all at once.
        start = output.FramesPlayed();
        ASSERT_TRUE(output.PlayWaveImage(image.data(), image.size(), false));
        for (auto& buffer : buffers) ASSERT_TRUE(buffer->Play());
        ASSERT_TRUE(RestsSoon(output));
        EXPECT_EQ(output.FramesPlayed() - start, 4 * wholeBuffer + wholeImage);
    }
}

// The SDL output open over a device of the test's own, which closes 50 ms after the last sound
// instead of the program's two seconds.
class SoundRest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(output.Open());
    }
    void TearDown() override {
        device->HoldOpenings(false);
        device->HoldClosings(false);
        output.Close();
    }
    // A buffer of the default format holding a sound of the given bytes; null when refused.
    static std::unique_ptr<plat::SoundBuffer> FilledBuffer(plat::SoundDevice& device, uint32_t size) {
        std::unique_ptr<plat::SoundBuffer> buffer(device.CreateBuffer(plat::WaveFormat(), size));
        if (!buffer) return nullptr;
        uint32_t bytes = 0;
        buffer->Lock(bytes)[0] = 1;
        buffer->Unlock();
        return buffer;
    }
    // Frames the device was handed for one play of the image, from a rest to the next; 0 when the
    // device did not rest.
    uint64_t FramesOfOnePlay(const std::vector<uint8_t>& image) {
        if (!RestsSoon(output)) return 0;
        const uint64_t before = output.FramesPlayed();
        if (!output.PlayWaveImage(image.data(), image.size(), false) || !RestsSoon(output)) return 0;
        return output.FramesPlayed() - before;
    }

    ScriptedAudioDevice* device = new ScriptedAudioDevice();   // the output's
    plat::SoundOutput output{std::unique_ptr<plat::AudioDevice>(device), milliseconds(50)};
};

TEST_F(SoundRest, TheDeviceClosesWhileNothingPlaysAndOpensForTheNextSound) {
    ASSERT_TRUE(RestsSoon(output)) << "nothing has played yet";
    EXPECT_FALSE(device->IsOpen());
    // 200 ms: still playing at the next line on a loaded machine.
    const std::vector<uint8_t> image = MakeWaveImage(WaveSpec{1, 16, 22050, 4410});
    ASSERT_TRUE(output.PlayWaveImage(image.data(), image.size(), false));
    EXPECT_FALSE(output.Resting());
    ASSERT_TRUE(RestsSoon(output));
    EXPECT_FALSE(device->IsOpen());
    std::unique_ptr<plat::SoundDevice> made(output.CreateDevice());
    ASSERT_TRUE(made);
    std::unique_ptr<plat::SoundBuffer> buffer = FilledBuffer(*made, 8820);
    ASSERT_TRUE(buffer);
    const uint64_t before = output.FramesPlayed();
    ASSERT_TRUE(buffer->Play());
    EXPECT_FALSE(output.Resting());
    ASSERT_TRUE(RestsSoon(output));
    EXPECT_GT(output.FramesPlayed(), before) << "the buffer played";
    // The rests lose no buffer, and one played while it rests plays at once.
    EXPECT_FALSE(buffer->IsLost());
    ASSERT_TRUE(buffer->Play());
    EXPECT_FALSE(output.Resting());
}

TEST_F(SoundRest, ASoundAskedForWhileTheDeviceOpensPlaysOnceWhole) {
    const std::vector<uint8_t> image = MakeWaveImage(WaveSpec{1, 16, 22050, 2205});   // 100 ms
    std::unique_ptr<plat::SoundDevice> made(output.CreateDevice());
    ASSERT_TRUE(made);
    std::unique_ptr<plat::SoundBuffer> buffer = FilledBuffer(*made, 4410);   // 100 ms too
    ASSERT_TRUE(buffer);
    const uint64_t whole = FramesOfOnePlay(image);
    ASSERT_GT(whole, 0u) << "the device did not rest";
    device->HoldOpenings(true);
    const uint64_t before = output.FramesPlayed();
    // The device rests: the sound opens it, and the opening is held once under way.
    ASSERT_TRUE(output.PlayWaveImage(image.data(), image.size(), false));
    ASSERT_TRUE(Soon([this] { return device->Held() == 1; }));
    // Asked while the device opens: the image again, which its one voice starts over, and the
    // buffer beside it.
    ASSERT_TRUE(output.PlayWaveImage(image.data(), image.size(), false));
    ASSERT_TRUE(buffer->Play());
    EXPECT_FALSE(output.Resting());
    EXPECT_EQ(output.FramesPlayed(), before);
    device->HoldOpenings(false);
    ASSERT_TRUE(RestsSoon(output));
    EXPECT_EQ(output.FramesPlayed() - before, 2 * whole) << "the image once and the buffer once";
}

TEST_F(SoundRest, ASoundAskedForWhileTheDeviceClosesPlaysOnceWholeOnTheNextOne) {
    const std::vector<uint8_t> image = MakeWaveImage(WaveSpec{1, 16, 22050, 2205});   // 100 ms
    const uint64_t whole = FramesOfOnePlay(image);
    ASSERT_GT(whole, 0u) << "the device did not rest";
    device->HoldClosings(true);
    ASSERT_TRUE(output.PlayWaveImage(image.data(), image.size(), false));
    // Once it has played, the device begins to close and is held there.
    ASSERT_TRUE(Soon([this] { return device->Held() == 1; }));
    const uint64_t before = output.FramesPlayed();
    ASSERT_TRUE(output.PlayWaveImage(image.data(), image.size(), false));
    std::unique_ptr<plat::SoundDevice> made(output.CreateDevice());
    ASSERT_TRUE(made);
    std::unique_ptr<plat::SoundBuffer> buffer = FilledBuffer(*made, 4410);
    ASSERT_TRUE(buffer);
    ASSERT_TRUE(buffer->Play());
    // The closing device takes nothing of them, though its callback is still called.
    std::this_thread::sleep_for(milliseconds(60));
    EXPECT_EQ(output.FramesPlayed(), before);
    device->HoldClosings(false);
    ASSERT_TRUE(RestsSoon(output));
    // The image whole, and the buffer's 100 ms as long as the image's.
    EXPECT_EQ(output.FramesPlayed() - before, 2 * whole);
}

} // namespace
