// The headless sound: nothing is heard, every play is recorded against the headless clock.
#include <mutex>
#include <vector>
#include "platform/Clock.h"
#include "platform/Headless.h"
#include "platform/headless/HeadlessServices.h"
#include "platform/internal/SoundBackend.h"
#include "platform/internal/SoundWave.h"

namespace plat::headless {
namespace {

// Sounds are played from any thread.
std::mutex gMutex;
std::vector<SoundEvent> gEvents;
// In ms, for wave images whatever their samples hold; buffers take their length from their size
// and format.
uint32_t gWaveDuration = 200;
bool gDeviceAvailable = true;
uint32_t gDeviceLosses = 0;     // a buffer made before the latest loss is lost
int gOutputOpenings = 0;        // calls of OpenSoundOutput

struct Voice {
    bool started = false;
    uint32_t start = 0, duration = 0;
    // The unsigned difference stays right when the clock wraps: started at 0xFFFFFFF0 and asked at
    // 0x10, 32 ms have passed. The end is exclusive: 200 ms from 1000 still plays at 1199, no
    // longer at 1200.
    bool Playing(uint32_t now) const { return started && now - start < duration; }
};
// Shared by the wave images, so a new one replaces the one before; each buffer has a voice of its
// own.
Voice gWaveVoice;

class HeadlessSoundBuffer : public SoundBuffer {
public:
    // Reads gDeviceLosses, so gMutex must be held while one is made, as CreateBuffer does.
    HeadlessSoundBuffer(const WaveFormat& format, uint32_t bytes)
        : content_(bytes, SilenceByte(format)), silence_(SilenceByte(format)),
          duration_(WaveDurationMs(format, bytes)), losses_(gDeviceLosses) {}

    uint8_t* Lock(uint32_t& bytes) override {
        bytes = static_cast<uint32_t>(content_.size());
        // The caller writes straight into content_, so Unlock has nothing to copy back.
        return content_.data();
    }
    void Unlock() override {}

    bool IsLost() override {
        std::lock_guard<std::mutex> lock(gMutex);
        return LostLocked();
    }

    bool Restore() override {
        std::lock_guard<std::mutex> lock(gMutex);
        if (!gDeviceAvailable) return false;
        if (losses_ != gDeviceLosses) {
            losses_ = gDeviceLosses;
            // Only the size survives a loss: the samples are silence until the caller writes them
            // again. Without a loss since the last Restore the content is left alone.
            content_.assign(content_.size(), silence_);
        }
        return true;
    }

    bool Play() override {
        std::lock_guard<std::mutex> lock(gMutex);
        if (LostLocked()) return false;
        const uint32_t now = TimeGetTime();
        // Noted before the voice is restarted below, so the event tells whether this buffer was
        // still sounding from an earlier play.
        gEvents.push_back(SoundEvent{SoundEvent::BufferPlay, this, voice_.Playing(now), false});
        voice_.started = true;
        voice_.start = now;
        voice_.duration = duration_;
        return true;
    }

private:
    // Needs gMutex held. Play calls this and not IsLost, which would lock the mutex a second time.
    bool LostLocked() const { return !gDeviceAvailable || losses_ != gDeviceLosses; }

    std::vector<uint8_t> content_;
    uint8_t silence_;
    uint32_t duration_;
    uint32_t losses_;
    Voice voice_;
};

class HeadlessSoundDevice : public SoundDevice {
public:
    SoundBuffer* CreateBuffer(const WaveFormat& format, uint32_t bytes) override {
        if (!IsPlayableBuffer(format, bytes)) return nullptr;
        std::lock_guard<std::mutex> lock(gMutex);
        if (!gDeviceAvailable) return nullptr;
        return new HeadlessSoundBuffer(format, bytes);
    }
};

// Records every play against the headless clock; nothing is heard.
class RecordedSound : public SoundBackend {
public:
    bool Open() override {
        std::lock_guard<std::mutex> lock(gMutex);
        ++gOutputOpenings;
        return true;   // the one voice always plays here; the buffer path follows the device
    }

    // Counts in gOutputOpenings just as Open does.
    void Start() override { Open(); }

    bool PlayWaveImage(const uint8_t* image, size_t size, bool noStop) override {
        WaveImage wave;
        // An image that does not parse is refused without an event.
        if (!ParseWaveImage(image, size, wave)) return false;
        std::lock_guard<std::mutex> lock(gMutex);
        const uint32_t now = TimeGetTime();
        const bool playing = gWaveVoice.Playing(now);
        // A refused play is recorded too, with the last flag set, and the sound under way keeps
        // its start and duration.
        if (noStop && playing) {
            gEvents.push_back(SoundEvent{SoundEvent::WaveImage, image, false, true});
            return false;
        }
        gEvents.push_back(SoundEvent{SoundEvent::WaveImage, image, playing, false});
        gWaveVoice.started = true;
        gWaveVoice.start = now;
        // Taken when the play starts, so a later SetWaveDuration does not change a sound under
        // way.
        gWaveVoice.duration = gWaveDuration;
        return true;
    }

    void StopWaveImage() override {
        std::lock_guard<std::mutex> lock(gMutex);
        gWaveVoice.started = false;
    }

    SoundDevice* CreateDevice() override {
        std::lock_guard<std::mutex> lock(gMutex);
        return gDeviceAvailable ? new HeadlessSoundDevice() : nullptr;
    }

    // Back to the start: no sound playing, the default duration, the device available, nothing
    // recorded.
    void Close() override {
        {
            std::lock_guard<std::mutex> lock(gMutex);
            gWaveVoice = Voice();
            gWaveDuration = 200;
            // gDeviceLosses is not set back: from 0 again, a buffer made before a loss could match
            // the count and pass for intact.
            gDeviceAvailable = true;
        }
        // Locks gMutex itself, so the block above has to end first.
        ClearSoundRecords();
    }
};

} // namespace

void ClearSoundRecords() {
    std::lock_guard<std::mutex> lock(gMutex);
    gEvents.clear();
    gOutputOpenings = 0;
}

int SoundOutputOpenings() {
    std::lock_guard<std::mutex> lock(gMutex);
    return gOutputOpenings;
}

std::vector<SoundEvent> Sounds() {
    std::lock_guard<std::mutex> lock(gMutex);
    return gEvents;
}

void SetWaveDuration(uint32_t ms) {
    std::lock_guard<std::mutex> lock(gMutex);
    gWaveDuration = ms;
}

void SetSoundDeviceAvailable(bool available) {
    std::lock_guard<std::mutex> lock(gMutex);
    // Only the change from available to not counts as a loss; repeating false adds nothing. A
    // buffer made at count 0 stays lost after the device goes (count 1) and comes back, until its
    // Restore takes over the 1.
    if (gDeviceAvailable && !available) ++gDeviceLosses;
    gDeviceAvailable = available;
}

} // namespace plat::headless

namespace plat {

SoundBackend& HeadlessSound() {
    static headless::RecordedSound sound;
    return sound;
}

} // namespace plat
