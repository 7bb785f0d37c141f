// The audio device that a SoundOutput plays through: SDL's own in the program (NewSdlAudioDevice),
// one of their own in tests, which reach through it the moments they need (an opening or a closing
// under way, a device that fails to open or is lost).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace plat {

// What every device plays, in signed 16-bit samples of the machine's byte order (SDL's
// AUDIO_S16SYS); SDL converts it to what the sound server takes.
constexpr int kOutputFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kOutputFrameBytes = 2 * kOutputChannels;
// 1024 frames, 23 ms: a sound asked for while the device plays waits at most that for its turn,
// and the sound server holds about 17 ms more, so that it is heard within 50 ms of its asking. A
// buffer of half that ran dry some ten times as often on a machine with twice as many busy
// processes as cores, in the middle of effects; one of twice that was heard up to 90 ms late.
constexpr int kDeviceFrames = 1024;

class AudioDevice {
public:
    // Called on the device's own thread for the next samples, a stream of silence to add them to.
    using Fill = std::function<void(uint8_t* stream, int bytes)>;

    virtual ~AudioDevice() = default;
    // Opens the device, paused: fill is called from Play on, until Close. False, with why, when
    // no device opens.
    virtual bool Open(Fill fill, std::string& why) = 0;
    virtual void Play() = 0;
    // Closes the open device; once it returns, fill is no longer called.
    virtual void Close() = 0;
    // Inside fill: the device stopped under it (its sound server went away), though fill is
    // still called.
    virtual bool Stopped() = 0;
    // The output is closed for good (the layer's shut-down): the next Open starts afresh.
    virtual void End() = 0;
};

std::unique_ptr<AudioDevice> NewSdlAudioDevice();

} // namespace plat
