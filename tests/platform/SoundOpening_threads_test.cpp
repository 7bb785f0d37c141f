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
#include "SoundOutputWaits.h"
#include "SoundScriptedDevice.h"
#include "SoundWaves.h"
#include "platform/Platform.h"
#include "platform/Sound.h"
#include "platform/internal/ShellServices.h"
#include "platform/sdl/SoundOutput.h"

namespace {

class SoundOpening : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(plat::Init(plat::Backend::Sdl));
    }
    void TearDown() override {
        device->HoldOpenings(false);
        output.Close();
        plat::CloseShellServices();
        plat::Shutdown();
    }

    // An output of the test's own, whose device's openings the test holds.
    ScriptedAudioDevice* device = new ScriptedAudioDevice();
    plat::SoundOutput output{std::unique_ptr<plat::AudioDevice>(device), std::chrono::milliseconds(50)};
};

// The start-up's opening held once under way (a slow audio probe, a sound server that answers
// late): an effect asked for meanwhile (the intro's) is not waited for, and plays once the output
// opens, when that comes in time for it; one that would come more than half a second late is dropped.
TEST_F(SoundOpening, AnEffectAskedForWhileTheOutputOpensPlaysWhenItOpensInTime) {
    const std::vector<uint8_t> image = MakeWaveImage();   // 100 ms
    struct Case {
        const char* name;
        int heldMs;
        bool heard;
    };
    for (const Case& c : {Case{"in time", 100, true}, Case{"too late", 1000, false}}) {
        device->HoldOpenings(true);
        const int openings = device->Openings();
        output.Start();   // returns while the opening is held
        ASSERT_TRUE(Soon([&] { return device->Held() == 1; })) << c.name;
        const uint64_t before = output.FramesPlayed();
        EXPECT_TRUE(output.PlayWaveImage(image.data(), image.size(), false)) << c.name;
        EXPECT_FALSE(output.PlayWaveImage(image.data(), image.size(), true)) << "one waits on the voice already";
        // Asking again while it opens begins no second opening.
        output.Start();
        // What needs the output waits for it.
        std::atomic<bool> made{false};
        std::thread maker([&] {
            std::unique_ptr<plat::SoundDevice> made_device(output.CreateDevice());
            made = made_device != nullptr;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(c.heldMs));
        EXPECT_EQ(output.FramesPlayed(), before) << c.name;
        device->HoldOpenings(false);
        maker.join();
        EXPECT_TRUE(made) << c.name;
        ASSERT_TRUE(RestsSoon(output)) << c.name;
        EXPECT_EQ(output.FramesPlayed() > before, c.heard) << c.name;
        EXPECT_EQ(device->Openings(), openings + 1) << c.name;
        output.Close();
    }
}

TEST_F(SoundOpening, TheShutDownWaitsForAnOpeningUnderWay) {
    device->HoldOpenings(true);
    output.Start();
    std::thread release([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        device->HoldOpenings(false);
    });
    output.Close();   // returns once the opening has ended, and closes what it opened
    release.join();
    EXPECT_FALSE(output.Resting());
    EXPECT_FALSE(device->IsOpen());
    // Closed: the next effect opens the output again.
    const std::vector<uint8_t> image = MakeWaveImage();
    EXPECT_TRUE(output.PlayWaveImage(image.data(), image.size(), false));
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
