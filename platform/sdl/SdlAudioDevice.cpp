#include "platform/sdl/AudioDevice.h"

#include <SDL.h>
#include <dlfcn.h>
#include <atomic>
#include <utility>

namespace plat {
namespace {

// ALSA tells of a missing card on the error stream itself, in eight lines at every opening; its
// handler says nothing instead, and the player gets one line of ours. Only the library's own output
// goes: the stream stays open for every other thread. (The other libraries that SDL tries here,
// PulseAudio and PipeWire, are quiet.) The library is the one SDL uses, loaded once and kept.
void SilentAlsaHandler(const char*, int, const char*, int, const char*, ...) {}

void QuietAudioLibraries() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    static const bool quieted = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
        if (!alsa) alsa = dlopen("libasound.so.2", RTLD_LAZY);
        if (!alsa) return false;
        auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
        return setHandler && setHandler(&SilentAlsaHandler) == 0;
    }();
    (void)quieted;
}

class SdlAudioDevice : public AudioDevice {
public:
    // SDL's audio starts with the first opening and after a failed one: its probe tries the sound
    // servers and devices in turn, which takes a tenth of a second on some machines.
    bool Open(Fill fill, std::string& why) override {
        QuietAudioLibraries();
        if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            why = SDL_GetError();
            return false;
        }
        fill_ = std::move(fill);
        SDL_AudioSpec wanted;
        SDL_zero(wanted);
        wanted.freq = kOutputFrequency;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = kOutputChannels;
        wanted.samples = kDeviceFrames;
        wanted.callback = &Callback;
        wanted.userdata = this;
        SDL_AudioSpec obtained;
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
        if (device_ != 0) return true;
        why = SDL_GetError();
        // The driver that opened nothing goes: the next opening probes them all again, and finds a
        // sound server that came back though SDL took another driver while it was away.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }

    void Play() override { SDL_PauseAudioDevice(device_, 0); }

    void Close() override {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }

    // SDL goes on calling a lost device's callback at the same pace.
    bool Stopped() override { return SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED; }

    // After a failed opening SDL's audio no longer runs: nothing to end then.
    void End() override {
        if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

private:
    static void Callback(void* device, Uint8* stream, int bytes) {
        static_cast<SdlAudioDevice*>(device)->fill_(stream, bytes);
    }

    Fill fill_;
    std::atomic<SDL_AudioDeviceID> device_{0};
};

} // namespace

std::unique_ptr<AudioDevice> NewSdlAudioDevice() { return std::make_unique<SdlAudioDevice>(); }

} // namespace plat
