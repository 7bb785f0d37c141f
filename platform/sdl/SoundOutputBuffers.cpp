#include "platform/sdl/SoundOutput.h"

#include <mutex>
#include <utility>
#include <vector>
#include "platform/internal/SoundWave.h"

namespace plat {
namespace {

// A static buffer: the caller's bytes, converted to the output format at Unlock, played on a
// voice of its own so that buffers overlap and a replay restarts only this one. Its own lock
// lets one thread refill it while another plays it.
class OutputSoundBuffer : public SoundBuffer {
public:
    OutputSoundBuffer(SoundOutput& output, const WaveFormat& format, uint32_t bytes, uint32_t opening, int voice)
        : output_(output), format_(format), content_(bytes, SilenceByte(format)), opening_(opening),
          voice_(voice) {}

    ~OutputSoundBuffer() override { output_.FreeVoice(opening_, voice_); }

    uint8_t* Lock(uint32_t& bytes) override {
        bytes = static_cast<uint32_t>(content_.size());
        return content_.data();
    }

    void Unlock() override {
        std::lock_guard<std::mutex> lock(mutex_);
        samples_ = SoundOutput::Convert(format_, content_.data(), static_cast<uint32_t>(content_.size()));
    }

    bool IsLost() override {
        std::lock_guard<std::mutex> lock(mutex_);
        return !output_.IsOpen(opening_);
    }

    bool Restore() override {
        std::lock_guard<std::mutex> lock(mutex_);
        if (output_.IsOpen(opening_)) return true;
        uint32_t opening = 0;
        const int voice = output_.TakeVoice(opening);
        if (voice < 0) return false;
        samples_.reset();
        content_.assign(content_.size(), SilenceByte(format_));
        opening_ = opening;
        voice_ = voice;
        return true;
    }

    bool Play() override {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!output_.IsOpen(opening_)) return false;
        // A buffer never filled holds silence: nothing to hear.
        return !samples_ || output_.PlayOnVoice(opening_, voice_, samples_);
    }

private:
    SoundOutput& output_;
    std::mutex mutex_;
    WaveFormat format_;
    std::vector<uint8_t> content_;
    uint32_t opening_;
    int voice_;
    OutputSamples samples_;
};

class OutputSoundDevice : public SoundDevice {
public:
    explicit OutputSoundDevice(SoundOutput& output) : output_(output) {}

    SoundBuffer* CreateBuffer(const WaveFormat& format, uint32_t bytes) override {
        if (!IsPlayableBuffer(format, bytes)) return nullptr;
        uint32_t opening = 0;
        const int voice = output_.TakeVoice(opening);
        if (voice < 0) return nullptr;
        return new OutputSoundBuffer(output_, format, bytes, opening, voice);
    }

private:
    SoundOutput& output_;
};

} // namespace

SoundDevice* SoundOutput::CreateDevice() { return Usable() ? new OutputSoundDevice(*this) : nullptr; }

} // namespace plat
