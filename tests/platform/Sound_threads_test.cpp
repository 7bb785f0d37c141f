// Sounds are played from the window thread and the tick thread at once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>
#include "SoundWaves.h"
#include "platform/Headless.h"
#include "platform/Platform.h"
#include "platform/Sound.h"
#include "platform/internal/ShellServices.h"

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

} // namespace
