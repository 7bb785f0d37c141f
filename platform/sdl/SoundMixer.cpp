#include "platform/sdl/SoundMixer.h"

#include <SDL.h>
#include <dlfcn.h>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>
#include "platform/internal/ShellServices.h"
#include "platform/internal/SoundWave.h"
#include "platform/sdl/SoundMixerState.h"

namespace plat {
namespace {

constexpr int kWaveChannel = 0;
// How often a playing device looks whether anything still plays.
constexpr Uint32 kQuietCheckMs = 250;

// Guards our own state only. SDL_mixer locks its channels itself; we install no mixer callbacks,
// so the audio thread never waits for this lock. The quiet check runs on SDL's timer thread and
// takes it; nothing holding it waits for that thread.
std::mutex gMutex;
bool gOpen = false;
bool gUnavailable = false;      // the last opening failed: sounds are dropped until asked again
uint32_t gOpening = 0;          // counts the openings of the audio output
int gFrequency = 0, gChannels = 0;
Uint16 gFormat = 0;
std::vector<bool> gChannelUsed; // index 0: the wave-image voice
Mix_Chunk* gWaveChunk = nullptr;
SDL_AudioDeviceID gDevice = 0;  // the device SDL_mixer plays on, 0 when unknown
bool gPaused = false;
SDL_TimerID gQuietCheck = 0;
bool gTimerStarted = false;     // the timer subsystem, ended only by CloseMixer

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

// SDL_mixer keeps the id of the device it opened to itself. It is the only audio device of the
// program, so it is the one device that is not stopped (ids of opened devices start at 2).
SDL_AudioDeviceID FindMixerDevice() {
    for (SDL_AudioDeviceID id = 2; id < 64; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return id;
    return 0;
}

void CloseLocked() {
    if (gQuietCheck) SDL_RemoveTimer(gQuietCheck);
    gQuietCheck = 0;
    if (!gOpen) return;
    Mix_HaltChannel(-1);
    FreeMixerChunk(gWaveChunk);
    gWaveChunk = nullptr;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gOpen = false;
    gDevice = 0;
    gPaused = false;
    gChannelUsed.clear();
}

// What the opened output plays.
struct OutputFormat {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
};

// The slow part of an opening, on the opener thread without our lock: SDL's audio probe tries the
// sound servers and devices in turn, which takes a tenth of a second on some machines.
bool StartOutput(OutputFormat& opened) {
    QuietAudioLibraries();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    if (Mix_QuerySpec(&opened.frequency, &opened.format, &opened.channels) == 0 || Mix_AllocateChannels(1) < 1) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// Under the lock, on the opener thread (SDL's error text is its own).
void FinishOpeningLocked(bool started, const OutputFormat& opened) {
    if (!started) {
        gUnavailable = true;
        std::fprintf(stderr, "Sound: no audio output could be opened (%s); playing without sound.\n",
                     SDL_GetError());
        std::fflush(stderr);
        return;
    }
    gFrequency = opened.frequency;
    gFormat = opened.format;
    gChannels = opened.channels;
    gUnavailable = false;
    gChannelUsed.assign(1, true);
    gOpen = true;
    ++gOpening;
    if (!gTimerStarted) gTimerStarted = SDL_InitSubSystem(SDL_INIT_TIMER) == 0;
    // Nothing plays yet: the device rests until the first sound.
    gDevice = FindMixerDevice();
    if (gDevice) SDL_PauseAudioDevice(gDevice, 1);
    gPaused = gDevice != 0;
}

// An opening runs on a thread of its own, so that no caller holds our lock through the probe:
// sounds asked for meanwhile are dropped at once, and whoever needs the output waits for it. The
// thread is detached: after it has cleared gOpeningAway it only returns.
bool gOpeningAway = false;      // the opener thread has not finished yet
std::condition_variable gOpeningDone;

// Tests hold openers at their start, to see what happens while an opening is under way.
std::mutex gHoldMutex;
std::condition_variable gHoldReleased;
bool gHoldOpenings = false;

void OpenOnThisThread() {
    {
        std::unique_lock<std::mutex> hold(gHoldMutex);
        gHoldReleased.wait(hold, [] { return !gHoldOpenings; });
    }
    OutputFormat opened;
    const bool started = StartOutput(opened);
    std::lock_guard<std::mutex> lock(gMutex);
    FinishOpeningLocked(started, opened);
    gOpeningAway = false;
    gOpeningDone.notify_all();
}

void BeginOpeningLocked() {
    CloseLocked();
    gOpeningAway = true;
    try {
        std::thread(&OpenOnThisThread).detach();
    } catch (const std::system_error&) {
        // No thread to be had: open here, holding the lock (it is not taken again inside).
        OutputFormat opened;
        const bool started = StartOutput(opened);
        FinishOpeningLocked(started, opened);
        gOpeningAway = false;
    }
}

void AwaitOpeningLocked(std::unique_lock<std::mutex>& lock) {
    gOpeningDone.wait(lock, [] { return !gOpeningAway; });
}

bool IsUpLocked() {
    // SDL_Quit elsewhere takes the audio subsystem away under the mixer: start again then.
    return gOpen && SDL_WasInit(SDL_INIT_AUDIO);
}

// retry: the player asked for sound; otherwise an output that failed to open stays shut. An opening
// under way is waited for, unless skip is set: an effect asked for then does without the output.
bool OpenLocked(std::unique_lock<std::mutex>& lock, bool retry, bool skip) {
    if (gOpeningAway && skip) return false;
    AwaitOpeningLocked(lock);
    if (IsUpLocked()) return true;
    if (gUnavailable && !retry) return false;
    BeginOpeningLocked();
    AwaitOpeningLocked(lock);
    return gOpen;
}

bool IsOpenLocked(uint32_t opening) {
    return gOpen && opening == gOpening && SDL_WasInit(SDL_INIT_AUDIO);
}

// SDL's timer thread: once nothing plays, the device rests (its callbacks stop) until the next sound.
Uint32 PauseWhenQuiet(Uint32, void*) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (!gOpen || gPaused || !gDevice) {
        gQuietCheck = 0;
        return 0;
    }
    if (Mix_Playing(-1) > 0) return kQuietCheckMs;
    SDL_PauseAudioDevice(gDevice, 1);
    gPaused = true;
    gQuietCheck = 0;
    return 0;
}

// Before a sound starts: the device plays again, and looks for the quiet after it.
void WakeLocked() {
    if (!gOpen || !gDevice) return;
    if (gPaused) {
        SDL_PauseAudioDevice(gDevice, 0);
        gPaused = false;
    }
    if (!gQuietCheck && gTimerStarted) gQuietCheck = SDL_AddTimer(kQuietCheckMs, &PauseWhenQuiet, nullptr);
}

} // namespace

bool OpenSoundOutputNow() {
    CloseShellServicesAtShutdown();
    std::unique_lock<std::mutex> lock(gMutex);
    return OpenLocked(lock, true, false);
}

void StartSoundOutputAway() {
    CloseShellServicesAtShutdown();
    std::unique_lock<std::mutex> lock(gMutex);
    if (!gOpeningAway && !IsUpLocked()) BeginOpeningLocked();
}

void HoldSoundOpeningsForTest(bool hold) {
    std::lock_guard<std::mutex> lock(gHoldMutex);
    gHoldOpenings = hold;
    gHoldReleased.notify_all();
}

bool OpenMixer(uint32_t& opening) {
    CloseShellServicesAtShutdown();
    std::unique_lock<std::mutex> lock(gMutex);
    if (!OpenLocked(lock, false, false)) return false;
    opening = gOpening;
    return true;
}

bool MixerIsOpen(uint32_t opening) {
    std::lock_guard<std::mutex> lock(gMutex);
    return IsOpenLocked(opening);
}

bool MixerOutputResting() {
    std::lock_guard<std::mutex> lock(gMutex);
    return gOpen && gPaused && SDL_GetAudioDeviceStatus(gDevice) == SDL_AUDIO_PAUSED;
}

void CloseMixer() {
    bool endTimer;
    {
        std::unique_lock<std::mutex> lock(gMutex);
        AwaitOpeningLocked(lock);
        CloseLocked();
        gUnavailable = false;
        endTimer = gTimerStarted;
        gTimerStarted = false;
    }
    // Ending the timers waits for their thread, which may be waiting for the lock.
    if (endTimer) SDL_QuitSubSystem(SDL_INIT_TIMER);
}

int AcquireMixerChannel(uint32_t opening) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (!IsOpenLocked(opening)) return -1;
    size_t channel = 1;
    while (channel < gChannelUsed.size() && gChannelUsed[channel]) ++channel;
    if (channel == gChannelUsed.size()) {
        // Growing keeps the channels that play; shrinking would stop them.
        const int wanted = static_cast<int>(channel) + 1;
        if (Mix_AllocateChannels(wanted) < wanted) return -1;
        gChannelUsed.push_back(false);
    }
    gChannelUsed[channel] = true;
    return static_cast<int>(channel);
}

void ReleaseMixerChannel(uint32_t opening, int channel) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (!IsOpenLocked(opening) || channel <= kWaveChannel || channel >= static_cast<int>(gChannelUsed.size()))
        return;
    Mix_HaltChannel(channel);
    gChannelUsed[channel] = false;
}

Mix_Chunk* ConvertToMixerChunk(const WaveFormat& format, const uint8_t* samples, uint32_t bytes) {
    int frequency, channels;
    Uint16 outFormat;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        if (!gOpen || bytes == 0) return nullptr;
        frequency = gFrequency;
        outFormat = gFormat;
        channels = gChannels;
    }
    SDL_AudioCVT cvt;
    const SDL_AudioFormat inFormat = format.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    if (SDL_BuildAudioCVT(&cvt, inFormat, static_cast<Uint8>(format.channels), static_cast<int>(format.samplesPerSec),
                          outFormat, static_cast<Uint8>(channels), frequency) < 0)
        return nullptr;
    const uint32_t whole = bytes - bytes % format.blockAlign;
    if (whole == 0 || static_cast<uint64_t>(whole) * cvt.len_mult > 0x7FFFFFFF) return nullptr;
    cvt.len = static_cast<int>(whole);
    cvt.buf = static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(whole) * cvt.len_mult));
    if (!cvt.buf) return nullptr;
    std::memcpy(cvt.buf, samples, whole);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        SDL_free(cvt.buf);
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(cvt.buf, static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len));
    if (!chunk) {
        SDL_free(cvt.buf);
        return nullptr;
    }
    chunk->allocated = 1;   // Mix_FreeChunk frees the converted samples with the chunk
    return chunk;
}

void FreeMixerChunk(Mix_Chunk* chunk) {
    // Stops every channel that still plays the chunk before it goes.
    if (chunk) Mix_FreeChunk(chunk);
}

bool PlayOnMixerChannel(uint32_t opening, int channel, Mix_Chunk* chunk) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (!IsOpenLocked(opening)) return false;
    WakeLocked();
    return Mix_PlayChannel(channel, chunk, 0) == channel;
}

bool MixerPlayWaveImage(const uint8_t* image, size_t size, bool noStop) {
    WaveImage wave;
    if (!ParseWaveImage(image, size, wave)) return false;
    CloseShellServicesAtShutdown();
    uint32_t opening = 0;
    {
        // Asked for while the output opens: dropped, and the opening not waited for.
        std::unique_lock<std::mutex> lock(gMutex);
        if (!OpenLocked(lock, false, true)) return false;
        opening = gOpening;
        if (noStop && Mix_Playing(kWaveChannel)) return false;
    }
    Mix_Chunk* chunk = ConvertToMixerChunk(wave.format, wave.samples, wave.bytes);
    if (!chunk) return false;
    std::lock_guard<std::mutex> lock(gMutex);
    if (!IsOpenLocked(opening) || (noStop && Mix_Playing(kWaveChannel))) {
        FreeMixerChunk(chunk);
        return false;
    }
    Mix_HaltChannel(kWaveChannel);
    FreeMixerChunk(gWaveChunk);
    gWaveChunk = chunk;
    WakeLocked();
    return Mix_PlayChannel(kWaveChannel, chunk, 0) == kWaveChannel;
}

void MixerStopWaveImage() {
    std::lock_guard<std::mutex> lock(gMutex);
    if (gOpen) Mix_HaltChannel(kWaveChannel);
}

} // namespace plat
