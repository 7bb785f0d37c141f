// The SDL sound output beside a sound server that goes away and comes back, as a desktop's does
// (a crash, an update, a restart by the desktop): a PulseAudio server of the test's own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include "PrivateSoundServer.h"
#include "SoundOutputWaits.h"
#include "SoundWaves.h"
#include "platform/Sound.h"
#include "platform/sdl/SoundOutput.h"
#include "tests/ScopedVariable.h"

namespace {

using ::testing::HasSubstr;
using std::chrono::milliseconds;

// A sound asked for after a failed opening tries again after three seconds: with a margin for a
// loaded machine, sound is back within this.
const milliseconds kBackWithin(6000);

class SoundServer : public ::testing::Test {
protected:
    void SetUp() override {
        if (!server.Installed()) GTEST_SKIP() << "PulseAudio (pulseaudio, pulseaudio-utils) is not installed";
        ASSERT_TRUE(server.Running()) << "the private PulseAudio server did not start";
    }
    void TearDown() override {
        server.Resume();   // a test that failed while it stalled the server
        StopPlaying();
        output.Close();
    }

    // Effects less than two seconds apart, as in a game: every 100 ms, from a thread of their own.
    void KeepPlaying() {
        player = std::thread([this] {
            while (!stop) {
                output.PlayWaveImage(image.data(), image.size(), false);
                std::this_thread::sleep_for(milliseconds(100));
            }
        });
    }
    void StopPlaying() {
        stop = true;
        if (player.joinable()) player.join();
    }
    bool HeardSoon() {
        return Soon([this] { return server.Heard(); });
    }
    bool LinesSoon(size_t count, milliseconds bound) {
        return Soon([&] { return errors.Lines().size() >= count; }, bound);
    }

    PrivateSoundServer server;
    // The output reaches this server and no other driver (never the machine's sound card).
    ScopedVariable driver{"SDL_AUDIODRIVER", "pulseaudio"};
    ScopedVariable address{"PULSE_SERVER", server.Address()};
    const std::vector<uint8_t> image = MakeWaveImage(WaveSpec{1, 16, 22050, 4410});   // 200 ms
    std::thread player;
    std::atomic<bool> stop{false};
    ErrorStreamFile errors;
    // Over SDL's audio device, resting 50 ms after the last sound instead of the program's two seconds.
    plat::SoundOutput output{plat::NewSdlAudioDevice(), milliseconds(50)};
};

// Killed while effects play (the device is open, and its lost stream is closed at once) or while
// the device rests: the next effect finds no server, which is said in one line; once the server is
// back, an effect tries again within seconds, which is said in one line too, and is heard. The
// server killed while the device rests stays away for one more try, which says nothing.
class SoundServerKilled : public SoundServer, public ::testing::WithParamInterface<bool> {};

TEST_P(SoundServerKilled, SoundGoesAndComesBackByItself) {
    const bool playing = GetParam();
    ASSERT_TRUE(output.Open());
    if (playing) {
        ASSERT_TRUE(server.StartRecording());
        KeepPlaying();
        ASSERT_TRUE(HeardSoon()) << "the sounds reach the server";
    } else {
        ASSERT_TRUE(RestsSoon(output));
    }
    server.Kill();
    if (!playing) KeepPlaying();
    ASSERT_TRUE(LinesSoon(1, milliseconds(3000))) << "nothing said of the lost sound";
    EXPECT_THAT(errors.Lines()[0], HasSubstr("Sound: no audio output could be opened"));
    if (!playing) std::this_thread::sleep_for(milliseconds(3500));
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(server.StartRecording());
    ASSERT_TRUE(LinesSoon(2, kBackWithin)) << "sound did not come back";
    EXPECT_THAT(errors.Lines()[1], HasSubstr("Sound: an audio output is open again"));
    EXPECT_TRUE(HeardSoon()) << "the restarted server plays the effects";
    StopPlaying();
    const std::vector<std::string> lines = errors.Lines();
    EXPECT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
}

INSTANTIATE_TEST_SUITE_P(, SoundServerKilled, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "WhileEffectsPlay" : "WhileTheDeviceRests";
});

// A server that does not answer for a while holds the device's opening after a rest: what is asked
// for meanwhile waits for it and plays once and whole, the image on its one voice and a buffer
// beside it.
TEST_F(SoundServer, SoundsAskedForWhileAStalledServerHoldsTheOpeningPlayWhenItGoesOn) {
    ASSERT_TRUE(output.Open());
    std::unique_ptr<plat::SoundDevice> device(output.CreateDevice());
    ASSERT_TRUE(device);
    std::unique_ptr<plat::SoundBuffer> buffer(device->CreateBuffer(plat::WaveFormat(), 8820));   // 200 ms
    ASSERT_TRUE(buffer);
    uint32_t bytes = 0;
    uint8_t* content = buffer->Lock(bytes);
    for (uint32_t i = 0; i < bytes; ++i) content[i] = image[44 + i];
    buffer->Unlock();
    ASSERT_TRUE(server.StartRecording());
    ASSERT_TRUE(RestsSoon(output));
    uint64_t start = output.FramesPlayed();
    ASSERT_TRUE(output.PlayWaveImage(image.data(), image.size(), false));
    ASSERT_TRUE(RestsSoon(output));
    const uint64_t whole = output.FramesPlayed() - start;
    ASSERT_GT(whole, 0u);
    ASSERT_TRUE(HeardSoon());

    server.Pause();
    start = output.FramesPlayed();
    ASSERT_TRUE(output.PlayWaveImage(image.data(), image.size(), false));
    // The opening is under way by now, and waits for the server.
    std::this_thread::sleep_for(milliseconds(200));
    ASSERT_TRUE(output.PlayWaveImage(image.data(), image.size(), false));
    ASSERT_TRUE(buffer->Play());
    EXPECT_EQ(output.FramesPlayed(), start);
    server.Resume();
    ASSERT_TRUE(RestsSoon(output));
    EXPECT_EQ(output.FramesPlayed() - start, 2 * whole) << "the image once and the buffer once";
    EXPECT_TRUE(errors.Lines().empty());
}

} // namespace
