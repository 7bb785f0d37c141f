// Sound through an audio device: voice 0 plays the wave images, every static buffer of the device
// gets a voice of its own (SoundOutputBuffers.cpp), and the device's callback adds up the voices
// that play. The output's own thread alone opens and closes the device: it opens it for the first
// sound and when asked, closes it once nothing has played for the rest delay and opens it again for
// the next sound, closes at once a device lost under its callback, and after a failed opening tries
// again for a sound asked for three seconds later or more. Any thread.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#include "platform/internal/SoundBackend.h"
#include "platform/sdl/AudioDevice.h"

namespace plat {

// Samples in the output's own format, shared by whoever plays them and the voice that does.
using OutputSamples = std::shared_ptr<const std::vector<uint8_t>>;

class SoundOutput : public SoundBackend {
public:
    using Clock = std::chrono::steady_clock;
    // A device open with nothing to play still wakes SDL's audio thread hundreds of times a second
    // to feed the server silence: it is closed once nothing has played for this long.
    static constexpr std::chrono::milliseconds kRestDelay{2000};

    explicit SoundOutput(std::unique_ptr<AudioDevice> device, std::chrono::milliseconds restDelay = kRestDelay);
    ~SoundOutput() override;   // closes it
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    bool Open() override;
    void Start() override;
    bool PlayWaveImage(const uint8_t* image, size_t size, bool noStop) override;
    void StopWaveImage() override;
    SoundDevice* CreateDevice() override;
    // Closes the output (the layer's shut-down), after an opening under way: buffers made before
    // are lost, and the next sound opens it again.
    void Close() override;

    // What it does, for tests and benchmarks: whether it rests (open, nothing plays or waits to
    // play, no device open); the sample frames of sounds handed to the device so far; when the
    // device was last handed the first samples of a sound (the epoch before any).
    bool Resting();
    uint64_t FramesPlayed() const { return framesPlayed_; }
    Clock::time_point LastOnset() const { return Clock::time_point(Clock::duration(lastOnset_.load())); }

    // For the device's buffers. Sound can be had: a closed output is opened, one that is opening is
    // waited for, one whose device failed to open is not tried again here.
    bool Usable();
    // A voice for a new buffer, and the opening of the output it belongs to (the openings since the
    // output was closed are counted: a buffer of an earlier one is lost); -1 when sound cannot be
    // had. The device resting, lost or failing to open loses no buffer: its sounds wait for the
    // next device.
    int TakeVoice(uint32_t& opening);
    void FreeVoice(uint32_t opening, int voice);
    bool IsOpen(uint32_t opening);
    // Plays the samples once on the voice, restarting what plays there.
    bool PlayOnVoice(uint32_t opening, int voice, OutputSamples samples);
    // PCM samples in the output's format (whole frames); null when that fails.
    static OutputSamples Convert(const WaveFormat& format, const uint8_t* samples, uint32_t bytes);

private:
    struct Voice {
        bool used = false;        // by the wave images (voice 0) or a buffer
        OutputSamples samples;    // null: silent
        size_t played = 0;        // bytes of samples handed to the device
        Clock::time_point asked;  // when the samples were started
    };
    // Off: closed, without voices or thread (before the first sound, after Close). Closed: no
    // device is open (the output rests, or its device failed to open). Lost: the device stopped
    // under its callback, which is still called.
    enum class State { Off, Closed, Opening, Open, Lost, Closing };

    using Lock = std::unique_lock<std::mutex>;
    void Ask(Lock& lock);
    void AwaitAnswer(Lock& lock);
    bool AwaitUsable(Lock& lock);
    bool IsUp() const { return state_ != State::Off && !away_; }
    bool IsOpenLocked(uint32_t opening) const { return state_ != State::Off && opening == opening_; }
    bool Dropped() const;
    bool AnyVoicePlays() const;
    bool PlayLocked(int voice, OutputSamples samples);
    void Run();
    bool OpenDevice(Lock& lock, bool asked);
    void CloseDevice(Lock& lock);
    void Fill(uint8_t* stream, int bytes);

    const std::unique_ptr<AudioDevice> device_;
    const std::chrono::milliseconds restDelay_;
    // Guards what follows. The device's thread takes it in the callback, so nothing that holds it
    // calls into the device (opening, closing and starting it wait for that thread).
    std::mutex mutex_;
    State state_ = State::Off;      // changed by the sound thread but for Off, and Lost in the callback
    uint32_t opening_ = 0;          // counts the openings of the output (from Off)
    bool asked_ = false;            // an opening was asked for and has not ended: it is waited for
    bool away_ = false;             // the last opening failed, and the player was told
    Clock::time_point failedAt_;
    std::vector<Voice> voices_;     // index 0: the wave images' voice
    bool quiet_ = true;             // no voice played at the last call of the callback
    Clock::time_point quietSince_;
    // Told of every change that the sound thread or a wait for an opening asked for looks at.
    std::condition_variable changed_;
    std::thread thread_;
    bool end_ = false;              // the sound thread is to end
    std::atomic<uint64_t> framesPlayed_{0};
    std::atomic<Clock::rep> lastOnset_{0};
};

// The program's output, over SDL's audio device: the SDL backend's sound.
SoundOutput& ProgramSoundOutput();

} // namespace plat
