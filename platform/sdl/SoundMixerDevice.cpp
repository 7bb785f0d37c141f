#include "platform/sdl/SoundMixer.h"

#include <mutex>
#include <vector>
#include "platform/internal/SoundWave.h"

namespace plat {
namespace {

// A static buffer: the caller's bytes, converted to the output format at Unlock, played on a
// channel of its own so that buffers overlap and a replay restarts only this one. Its own lock
// lets one thread refill it while another plays it.
class MixerSoundBuffer : public SoundBuffer {
public:
    MixerSoundBuffer(const WaveFormat& format, uint32_t bytes, uint32_t opening, int channel)
        : format_(format), content_(bytes, SilenceByte(format)), opening_(opening), channel_(channel) {}

    ~MixerSoundBuffer() override {
        FreeMixerChunk(chunk_);
        ReleaseMixerChannel(opening_, channel_);
    }

    uint8_t* Lock(uint32_t& bytes) override {
        bytes = static_cast<uint32_t>(content_.size());
        return content_.data();
    }

    void Unlock() override {
        std::lock_guard<std::mutex> lock(mutex_);
        Mix_Chunk* converted = ConvertToMixerChunk(format_, content_.data(), static_cast<uint32_t>(content_.size()));
        FreeMixerChunk(chunk_);
        chunk_ = converted;
    }

    bool IsLost() override {
        std::lock_guard<std::mutex> lock(mutex_);
        return !MixerIsOpen(opening_);
    }

    bool Restore() override {
        std::lock_guard<std::mutex> lock(mutex_);
        if (MixerIsOpen(opening_)) return true;
        uint32_t opening = 0;
        if (!OpenMixer(opening)) return false;
        const int channel = AcquireMixerChannel(opening);
        if (channel < 0) return false;
        FreeMixerChunk(chunk_);
        chunk_ = nullptr;
        content_.assign(content_.size(), SilenceByte(format_));
        opening_ = opening;
        channel_ = channel;
        return true;
    }

    bool Play() override {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!MixerIsOpen(opening_)) return false;
        // A buffer never filled holds silence: nothing to hear.
        return !chunk_ || PlayOnMixerChannel(opening_, channel_, chunk_);
    }

private:
    std::mutex mutex_;
    WaveFormat format_;
    std::vector<uint8_t> content_;
    uint32_t opening_;
    int channel_;
    Mix_Chunk* chunk_ = nullptr;
};

class MixerSoundDevice : public SoundDevice {
public:
    SoundBuffer* CreateBuffer(const WaveFormat& format, uint32_t bytes) override {
        if (!IsPlayableBuffer(format, bytes)) return nullptr;
        uint32_t opening = 0;
        if (!OpenMixer(opening)) return nullptr;
        const int channel = AcquireMixerChannel(opening);
        if (channel < 0) return nullptr;
        return new MixerSoundBuffer(format, bytes, opening, channel);
    }
};

} // namespace

SoundDevice* CreateMixerDevice() {
    uint32_t opening = 0;
    return OpenMixer(opening) ? new MixerSoundDevice() : nullptr;
}

} // namespace plat
