// Sounds are played from the window thread and the tick thread at once.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>
#include "SoundWaves.h"
#include "platform/Headless.h"
#include "platform/Platform.h"
#include "platform/Sound.h"
#include "platform/internal/ShellServices.h"
#include "platform/sdl/SoundMixerState.h"

namespace {

void PlayFromThreads(plat::SoundDevice& device) {
    const std::vector<uint8_t> image = MakeWaveImage(WaveSpec{1, 8, 8000, 400});
    plat::WaveFormat format;
    std::vector<std::unique_ptr<plat::SoundBuffer>> buffers;
    for (int i = 0; i < 4; ++i) {
        buffers.emplace_back(device.CreateBuffer(format, 882));
        ASSERT_TRUE(buffers.back());
        uint32_t bytes = 0;
        buffers.back()->Lock(bytes);
        buffers.back()->Unlock();
    }
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                plat::PlayWaveImage(image.data(), image.size(), i % 2 == 0);
                buffers[(t + i) % 4]->Play();
                if (i % 50 == 0) plat::StopWaveImage();
            }
        });
    }
    for (auto& thread : threads) thread.join();
}

TEST(SoundThreads, HeadlessRecordsEveryPlay) {
    ASSERT_TRUE(plat::Init(plat::Backend::Headless));
    plat::headless::ClearRecords();
    {
        std::unique_ptr<plat::SoundDevice> device(plat::SoundDevice::Create());
        ASSERT_TRUE(device);
        PlayFromThreads(*device);
    }
    size_t bufferPlays = 0;
    for (const auto& sound : plat::headless::Sounds()) bufferPlays += sound.kind == plat::headless::SoundEvent::BufferPlay;
    EXPECT_EQ(bufferPlays, 800u);
    plat::Shutdown();
}

TEST(SoundThreads, MixerPlaysFromManyThreads) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);   // never the machine's sound card
    ASSERT_TRUE(plat::Init(plat::Backend::Sdl));
    {
        std::unique_ptr<plat::SoundDevice> device(plat::SoundDevice::Create());
        ASSERT_TRUE(device);
        PlayFromThreads(*device);
    }
    plat::CloseShellServices();
    plat::Shutdown();
}

// Waits up to five seconds for the mixer's device to rest.
bool RestsSoon() {
    for (int i = 0; i < 500; ++i) {
        if (plat::MixerOutputResting()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(SoundThreads, TheMixersDeviceRestsWhileNothingPlays) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);   // never the machine's sound card
    ASSERT_TRUE(plat::Init(plat::Backend::Sdl));
    ASSERT_TRUE(plat::OpenSoundOutput());
    EXPECT_TRUE(plat::MixerOutputResting()) << "nothing has played yet";
    const std::vector<uint8_t> image = MakeWaveImage(WaveSpec{1, 16, 22050, 1102});   // 50 ms
    ASSERT_TRUE(plat::PlayWaveImage(image.data(), image.size(), false));
    EXPECT_FALSE(plat::MixerOutputResting());
    EXPECT_TRUE(RestsSoon());
    {
        std::unique_ptr<plat::SoundDevice> device(plat::SoundDevice::Create());
        ASSERT_TRUE(device);
        std::unique_ptr<plat::SoundBuffer> buffer(device->CreateBuffer(plat::WaveFormat(), 2205));
        ASSERT_TRUE(buffer);
        uint32_t bytes = 0;
        buffer->Lock(bytes)[0] = 1;
        buffer->Unlock();
        ASSERT_TRUE(buffer->Play());
        EXPECT_FALSE(plat::MixerOutputResting());
        EXPECT_TRUE(RestsSoon());
        // Played again while it rests: it plays at once.
        ASSERT_TRUE(buffer->Play());
        EXPECT_FALSE(plat::MixerOutputResting());
    }
    plat::CloseShellServices();
    plat::Shutdown();
}

} // namespace
