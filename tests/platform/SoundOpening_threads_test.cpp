// The sound output opens on a thread of its own while the program goes on: nothing waits for the
// audio probe that need not, and the error stream stays open for every other thread meanwhile.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include "SoundWaves.h"
#include "platform/Platform.h"
#include "platform/Sound.h"
#include "platform/internal/ShellServices.h"
#include "platform/sdl/SoundOutputState.h"

namespace {

class SoundOpening : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);   // never the machine's sound card
        ASSERT_TRUE(plat::Init(plat::Backend::Sdl));
    }
    void TearDown() override {
        plat::HoldSoundOpeningsForTest(false);
        plat::CloseShellServices();
        plat::Shutdown();
    }
};

TEST_F(SoundOpening, EffectsAskedForBeforeTheOutputIsOpenAreDroppedAtOnce) {
    const std::vector<uint8_t> image = MakeWaveImage();
    plat::HoldSoundOpeningsForTest(true);
    plat::StartSoundOutput();   // returns while the opening is held
    EXPECT_FALSE(plat::PlayWaveImage(image.data(), image.size(), false));
    EXPECT_FALSE(plat::PlayWaveImage(image.data(), image.size(), true));
    // Asking again while it opens begins no second opening.
    plat::StartSoundOutput();
    // What needs the output waits for it.
    std::atomic<bool> made{false};
    std::thread maker([&] {
        std::unique_ptr<plat::SoundDevice> device(plat::SoundDevice::Create());
        made = device != nullptr;
    });
    plat::HoldSoundOpeningsForTest(false);
    maker.join();
    EXPECT_TRUE(made);
    EXPECT_TRUE(plat::PlayWaveImage(image.data(), image.size(), false));
}

TEST_F(SoundOpening, TheShutDownWaitsForAnOpeningUnderWay) {
    plat::HoldSoundOpeningsForTest(true);
    plat::StartSoundOutput();
    std::thread release([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        plat::HoldSoundOpeningsForTest(false);
    });
    plat::CloseShellServices();   // returns once the opening has ended, and closes what it opened
    release.join();
    EXPECT_FALSE(plat::SoundOutputResting());
    // Closed: the next effect opens the output again.
    const std::vector<uint8_t> image = MakeWaveImage();
    EXPECT_TRUE(plat::PlayWaveImage(image.data(), image.size(), false));
}

// Lines of another thread go on reaching the error stream while the output opens and closes.
TEST_F(SoundOpening, AnotherThreadsLinesReachTheErrorStreamWhileTheOutputOpens) {
    ::testing::internal::CaptureStderr();
    std::atomic<bool> stop{false};
    int written = 0;
    std::thread writer([&] {
        while (!stop) {
            std::fprintf(stderr, "line %d\n", written++);
            std::fflush(stderr);
        }
    });
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(plat::OpenSoundOutput());
        plat::CloseShellServices();
    }
    stop = true;
    writer.join();
    std::istringstream lines(::testing::internal::GetCapturedStderr());
    std::string line;
    int next = 0, missing = 0;
    while (std::getline(lines, line)) {
        int n = -1;
        if (std::sscanf(line.c_str(), "line %d", &n) != 1) continue;
        missing += n - next;
        next = n + 1;
    }
    missing += written - next;
    EXPECT_EQ(missing, 0) << "of " << written;
}

} // namespace
