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
#include "SoundWaves.h"
#include "platform/Headless.h"
#include "platform/Platform.h"
#include "platform/Sound.h"
#include "platform/internal/ShellServices.h"
#include "platform/sdl/SoundOutputState.h"

namespace {

// Four threads play the one voice and four buffers (of 20 ms each) 200 times each; every buffer's
// play is taken. Returns how many buffer plays were refused.
int PlayFromThreads(plat::SoundDevice& device, std::vector<std::unique_ptr<plat::SoundBuffer>>& buffers) {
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
                plat::PlayWaveImage(image.data(), image.size(), i % 2 == 0);
                if (!buffers[(t + i) % 4]->Play()) ++refused;
                if (i % 50 == 0) plat::StopWaveImage();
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
        EXPECT_EQ(PlayFromThreads(*device, buffers), 0);
    }
    size_t bufferPlays = 0;
    for (const auto& sound : plat::headless::Sounds()) bufferPlays += sound.kind == plat::headless::SoundEvent::BufferPlay;
    EXPECT_EQ(bufferPlays, 800u);
    plat::Shutdown();
}

TEST(SoundThreads, TheSdlOutputPlaysFromManyThreads) {
    ASSERT_TRUE(plat::Init(plat::Backend::Sdl));
    // The layer ends with the test, one that stops at a failed assertion too.
    struct Ending {
        ~Ending() {
            plat::SetSoundRestDelayForTest(std::chrono::milliseconds(-1));
            plat::CloseShellServices();
            plat::Shutdown();
        }
    } ending;
    plat::SetSoundRestDelayForTest(std::chrono::milliseconds(50));
    {
        std::unique_ptr<plat::SoundDevice> device(plat::SoundDevice::Create());
        ASSERT_TRUE(device);
        std::vector<std::unique_ptr<plat::SoundBuffer>> buffers;
        const uint64_t before = plat::SoundFramesPlayed();
        EXPECT_EQ(PlayFromThreads(*device, buffers), 0);
        ASSERT_EQ(buffers.size(), 4u);
        // What was asked last plays out, and the device comes to rest: nothing is left waiting.
        ASSERT_TRUE(RestsSoon());
        const uint64_t during = plat::SoundFramesPlayed() - before;
        // One play of each alone, from a rest to the next: what a whole one hands the device.
        const std::vector<uint8_t> image = MakeWaveImage(WaveSpec{1, 8, 8000, 400});
        uint64_t start = plat::SoundFramesPlayed();
        ASSERT_TRUE(buffers[0]->Play());
        ASSERT_TRUE(RestsSoon());
        const uint64_t wholeBuffer = plat::SoundFramesPlayed() - start;
        start = plat::SoundFramesPlayed();
        ASSERT_TRUE(plat::PlayWaveImage(image.data(), image.size(), false));
        ASSERT_TRUE(RestsSoon());
        const uint64_t wholeImage = plat::SoundFramesPlayed() - start;
        EXPECT_EQ(wholeBuffer, 882u) << "20 ms at the device's 44100 Hz";
        EXPECT_GT(wholeImage, 0u);
        // The last play of each buffer ran to its end.
        EXPECT_GE(during, 4 * wholeBuffer);
        // Afterwards every voice still plays once and whole, all at once.
        start = plat::SoundFramesPlayed();
        ASSERT_TRUE(plat::PlayWaveImage(image.data(), image.size(), false));
        for (auto& buffer : buffers) ASSERT_TRUE(buffer->Play());
        ASSERT_TRUE(RestsSoon());
        EXPECT_EQ(plat::SoundFramesPlayed() - start, 4 * wholeBuffer + wholeImage);
    }
}

// The SDL backend with its output open, and the device closing 50 ms after the last sound instead
// of the program's two seconds.
class SoundRest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(plat::Init(plat::Backend::Sdl));
        plat::SetSoundRestDelayForTest(std::chrono::milliseconds(50));
        ASSERT_TRUE(plat::OpenSoundOutput());
    }
    void TearDown() override {
        plat::HoldSoundOpeningsForTest(false);
        plat::HoldSoundClosingsForTest(false);
        plat::SetSoundRestDelayForTest(std::chrono::milliseconds(-1));
        plat::CloseShellServices();
        plat::Shutdown();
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
    static uint64_t FramesOfOnePlay(const std::vector<uint8_t>& image) {
        if (!RestsSoon()) return 0;
        const uint64_t before = plat::SoundFramesPlayed();
        if (!plat::PlayWaveImage(image.data(), image.size(), false) || !RestsSoon()) return 0;
        return plat::SoundFramesPlayed() - before;
    }
};

TEST_F(SoundRest, TheDeviceClosesWhileNothingPlaysAndOpensForTheNextSound) {
    ASSERT_TRUE(RestsSoon()) << "nothing has played yet";
    // 200 ms: still playing at the next line on a loaded machine.
    const std::vector<uint8_t> image = MakeWaveImage(WaveSpec{1, 16, 22050, 4410});
    ASSERT_TRUE(plat::PlayWaveImage(image.data(), image.size(), false));
    EXPECT_FALSE(plat::SoundOutputResting());
    ASSERT_TRUE(RestsSoon());
    std::unique_ptr<plat::SoundDevice> device(plat::SoundDevice::Create());
    ASSERT_TRUE(device);
    std::unique_ptr<plat::SoundBuffer> buffer = FilledBuffer(*device, 8820);
    ASSERT_TRUE(buffer);
    const uint64_t before = plat::SoundFramesPlayed();
    ASSERT_TRUE(buffer->Play());
    EXPECT_FALSE(plat::SoundOutputResting());
    ASSERT_TRUE(RestsSoon());
    EXPECT_GT(plat::SoundFramesPlayed(), before) << "the buffer played";
    // The rests lose no buffer, and one played while it rests plays at once.
    EXPECT_FALSE(buffer->IsLost());
    ASSERT_TRUE(buffer->Play());
    EXPECT_FALSE(plat::SoundOutputResting());
}

TEST_F(SoundRest, ASoundAskedForWhileTheDeviceOpensPlaysOnceWhole) {
    const std::vector<uint8_t> image = MakeWaveImage(WaveSpec{1, 16, 22050, 2205});   // 100 ms
    std::unique_ptr<plat::SoundDevice> device(plat::SoundDevice::Create());
    ASSERT_TRUE(device);
    std::unique_ptr<plat::SoundBuffer> buffer = FilledBuffer(*device, 4410);   // 100 ms too
    ASSERT_TRUE(buffer);
    const uint64_t whole = FramesOfOnePlay(image);
    ASSERT_GT(whole, 0u) << "the device did not rest";
    plat::HoldSoundOpeningsForTest(true);
    const uint64_t before = plat::SoundFramesPlayed();
    // The device rests: the sound opens it, and the opening is held once under way.
    ASSERT_TRUE(plat::PlayWaveImage(image.data(), image.size(), false));
    ASSERT_TRUE(Soon([] { return plat::SoundStepsHeldForTest() == 1; }));
    // Asked while the device opens: the image again, which its one voice starts over, and the
    // buffer beside it.
    ASSERT_TRUE(plat::PlayWaveImage(image.data(), image.size(), false));
    ASSERT_TRUE(buffer->Play());
    EXPECT_FALSE(plat::SoundOutputResting());
    EXPECT_EQ(plat::SoundFramesPlayed(), before);
    plat::HoldSoundOpeningsForTest(false);
    ASSERT_TRUE(RestsSoon());
    EXPECT_EQ(plat::SoundFramesPlayed() - before, 2 * whole) << "the image once and the buffer once";
}

TEST_F(SoundRest, ASoundAskedForWhileTheDeviceClosesPlaysOnceWholeOnTheNextOne) {
    const std::vector<uint8_t> image = MakeWaveImage(WaveSpec{1, 16, 22050, 2205});   // 100 ms
    const uint64_t whole = FramesOfOnePlay(image);
    ASSERT_GT(whole, 0u) << "the device did not rest";
    plat::HoldSoundClosingsForTest(true);
    ASSERT_TRUE(plat::PlayWaveImage(image.data(), image.size(), false));
    // Once it has played, the device begins to close and is held there.
    ASSERT_TRUE(Soon([] { return plat::SoundStepsHeldForTest() == 1; }));
    const uint64_t before = plat::SoundFramesPlayed();
    ASSERT_TRUE(plat::PlayWaveImage(image.data(), image.size(), false));
    std::unique_ptr<plat::SoundDevice> device(plat::SoundDevice::Create());
    ASSERT_TRUE(device);
    std::unique_ptr<plat::SoundBuffer> buffer = FilledBuffer(*device, 4410);
    ASSERT_TRUE(buffer);
    ASSERT_TRUE(buffer->Play());
    // The closing device takes nothing of them, though SDL still calls for samples.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(plat::SoundFramesPlayed(), before);
    plat::HoldSoundClosingsForTest(false);
    ASSERT_TRUE(RestsSoon());
    // The image whole, and the buffer's 100 ms as long as the image's.
    EXPECT_EQ(plat::SoundFramesPlayed() - before, 2 * whole);
}

} // namespace
