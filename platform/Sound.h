// Sound output: a one-voice path that plays RIFF WAVE images from memory, and a device with one
// static buffer per effect (each buffer is its own voice; buffers overlap). Any thread.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// Opens the sound output: at start-up and when the player turns sound on. The audio device closes
// once nothing has played for a while and opens again for the next sound, which is neither lost nor
// delayed by more than the opening; a device lost while it plays (its sound server went away) is
// closed at once and opened again in the same way. Without a device it says so in one line on the
// error stream and sounds are dropped, but one asked for a few seconds after the failure tries
// again, so that sound comes back by itself once there is a device; that is said in one line too.
// True when the output is open and has a device.
bool OpenSoundOutput();
// The same opening on a thread of its own, for the start-up: returns at once, so that the first
// frame does not wait for the audio probe. Effects asked for meanwhile wait and play when it opens,
// unless it takes them more than half a second; OpenSoundOutput and SoundDevice::Create wait for
// the opening.
void StartSoundOutput();

// One voice: a new sound stops the one playing. With noStop, the new sound is dropped (false)
// while another plays. The image is a whole canonical 44-byte-header PCM wave file; false when
// it is not one or the sound cannot be played. The image must stay valid while it plays.
bool PlayWaveImage(const uint8_t* image, size_t size, bool noStop);
void StopWaveImage();

// The largest wave file that is read: a minute and a half of CD-quality stereo, where a sound
// effect lasts a few seconds at most (the generated ones are below 50 KB). A larger one is not read.
constexpr size_t kWaveFileMaxSize = size_t(16) << 20;

// The wave file at path (a path of this system) whole, when it is one that the sound output plays
// (a regular file of at most kWaveFileMaxSize bytes holding an image as PlayWaveImage takes it).
// False (bytes empty) otherwise: for a missing file without a word, as a sound whose file is not
// there is silent by design; for a file there that cannot be used, said once on standard error
// with its path.
bool ReadWaveFile(const std::string& path, std::vector<uint8_t>& bytes);

struct WaveFormat {            // the PCM fields of a wave file's format block
    uint16_t formatTag = 1;    // 1 = PCM (the only one accepted)
    uint16_t channels = 1;
    uint32_t samplesPerSec = 22050;
    uint32_t avgBytesPerSec = 44100;
    uint16_t blockAlign = 2;
    uint16_t bitsPerSample = 16;
};

class SoundBuffer;

// The device of the buffer path. Null when the sound output is not open and cannot be opened (the
// caller then falls back to the one-voice path).
class SoundDevice {
public:
    static SoundDevice* Create();
    virtual ~SoundDevice() = default;
    // A static buffer of the given size and format; null when refused.
    virtual SoundBuffer* CreateBuffer(const WaveFormat& format, uint32_t bytes) = 0;
};

class SoundBuffer {
public:
    virtual ~SoundBuffer() = default;
    // Access to the buffer's bytes for filling; Unlock makes the new content audible.
    virtual uint8_t* Lock(uint32_t& bytes) = 0;
    virtual void Unlock() = 0;
    virtual bool IsLost() = 0;           // the device was taken away
    virtual bool Restore() = 0;          // after a loss; the content must be filled again
    // Plays the buffer once from its start, restarting it when it still plays.
    virtual bool Play() = 0;
};

} // namespace plat
