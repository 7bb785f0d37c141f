#include "platform/sdl/SoundOutput.h"

#include <SDL.h>
#include <dlfcn.h>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include "platform/internal/ShellServices.h"
#include "platform/internal/SoundWave.h"
#include "platform/sdl/SoundOutputState.h"

namespace plat {
namespace {

using Clock = std::chrono::steady_clock;

// What the device plays; SDL converts to what the sound server takes.
constexpr int kFrequency = 44100;
constexpr SDL_AudioFormat kFormat = AUDIO_S16SYS;
constexpr int kChannels = 2;
constexpr int kFrameBytes = 2 * kChannels;
// 512 frames, 11.6 ms: a sound asked for while the device plays waits at most that for its turn.
constexpr Uint16 kDeviceFrames = 512;
constexpr int kWaveVoice = 0;
// A device open with nothing to play still wakes SDL's audio thread hundreds of times a second to
// feed the server silence: it is closed once nothing has played for this long.
constexpr std::chrono::milliseconds kRestDelay{2000};

struct Voice {
    bool used = false;
    OutputSamples samples;   // null: silent
    size_t played = 0;       // bytes of samples handed to the device
};

enum class DeviceState { Closed, Opening, Open, Closing };

// Guards everything below. SDL's audio thread takes it in the callback, so nothing that holds it
// calls into SDL's device (opening, closing and pausing wait for that thread).
std::mutex gMutex;
std::condition_variable gWake;  // the sound thread: something to do
bool gOpen = false;
bool gUnavailable = false;      // the last opening failed: sounds are dropped until asked again
uint32_t gOpening = 0;          // counts the openings of the audio output
std::vector<Voice> gVoices;     // index 0: the wave-image voice
DeviceState gDeviceState = DeviceState::Closed;
SDL_AudioDeviceID gDevice = 0;
uintptr_t gLiveDevice = 0;      // which opening of the device the callback plays for (0: none)
uintptr_t gDeviceOpenings = 0;
bool gQuiet = true;             // no voice plays
Clock::time_point gQuietSince;
std::chrono::milliseconds gRestDelay = kRestDelay;
std::atomic<uint64_t> gFramesPlayed{0};
std::atomic<Clock::rep> gLastOnset{0};

// The opening of the output: whoever needs it waits, sounds asked for meanwhile are dropped.
bool gOpeningAway = false;      // asked of the sound thread, not finished yet
bool gOpeningAsked = false;     // the sound thread has not begun it yet
std::condition_variable gOpeningDone;
std::thread gSoundThread;
bool gEndThread = false;

// Tests hold openings and closings at their start, to see what happens while one is under way.
std::mutex gHoldMutex;
std::condition_variable gHoldReleased;
bool gHoldOpenings = false, gHoldClosings = false;
int gStepsHeld = 0;

void WaitWhileHeld(const bool& held) {
    std::unique_lock<std::mutex> hold(gHoldMutex);
    ++gStepsHeld;
    gHoldReleased.wait(hold, [&] { return !held; });
    --gStepsHeld;
}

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

bool AnyVoicePlaysLocked() {
    return std::any_of(gVoices.begin(), gVoices.end(), [](const Voice& v) { return v.samples != nullptr; });
}

// SDL's audio thread: adds up what the voices play next. A device that is being closed plays
// nothing more, so that its sounds go on whole on the next one.
void FillFromVoices(void* device, Uint8* stream, int length) {
    std::memset(stream, 0, static_cast<size_t>(length));
    std::lock_guard<std::mutex> lock(gMutex);
    if (reinterpret_cast<uintptr_t>(device) != gLiveDevice) return;
    const bool wasQuiet = gQuiet;
    for (Voice& voice : gVoices) {
        if (!voice.samples) continue;
        const std::vector<uint8_t>& samples = *voice.samples;
        const size_t bytes = std::min(samples.size() - voice.played, static_cast<size_t>(length));
        if (voice.played == 0 && bytes > 0) gLastOnset = Clock::now().time_since_epoch().count();
        SDL_MixAudioFormat(stream, samples.data() + voice.played, kFormat, static_cast<Uint32>(bytes),
                           SDL_MIX_MAXVOLUME);
        voice.played += bytes;
        gFramesPlayed += bytes / kFrameBytes;
        if (voice.played == samples.size()) voice.samples.reset();
    }
    gQuiet = !AnyVoicePlaysLocked();
    if (gQuiet && !wasQuiet) {
        gQuietSince = Clock::now();
        gWake.notify_all();
    }
}

// Without our lock: the device starts paused, so the callback has nothing to play for yet.
SDL_AudioDeviceID OpenDevice(uintptr_t opening) {
    SDL_AudioSpec wanted;
    SDL_zero(wanted);
    wanted.freq = kFrequency;
    wanted.format = kFormat;
    wanted.channels = kChannels;
    wanted.samples = kDeviceFrames;
    wanted.callback = &FillFromVoices;
    wanted.userdata = reinterpret_cast<void*>(opening);
    SDL_AudioSpec obtained;
    return SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
}

// Under the lock: the device just opened plays what the voices hold.
void TakeDeviceLocked(SDL_AudioDeviceID device, uintptr_t opening) {
    gDevice = device;
    gLiveDevice = opening;
    gDeviceState = DeviceState::Open;
    gQuiet = !AnyVoicePlaysLocked();
    gQuietSince = Clock::now();
}

// Opens the device and lets it play; the lock is let go meanwhile. False when it did not open.
bool OpenDeviceUnlocked(std::unique_lock<std::mutex>& lock) {
    gDeviceState = DeviceState::Opening;
    const uintptr_t opening = ++gDeviceOpenings;
    lock.unlock();
    const SDL_AudioDeviceID device = OpenDevice(opening);
    lock.lock();
    if (!device) {
        gDeviceState = DeviceState::Closed;
        return false;
    }
    TakeDeviceLocked(device, opening);
    lock.unlock();
    SDL_PauseAudioDevice(device, 0);
    lock.lock();
    return true;
}

void CloseDeviceUnlocked(std::unique_lock<std::mutex>& lock) {
    const SDL_AudioDeviceID device = gDevice;
    gDeviceState = DeviceState::Closing;
    gLiveDevice = 0;
    gDevice = 0;
    lock.unlock();
    WaitWhileHeld(gHoldClosings);
    SDL_CloseAudioDevice(device);
    lock.lock();
    gDeviceState = DeviceState::Closed;
}

void SayUnavailableLocked(const std::string& why) {
    gUnavailable = true;
    std::fprintf(stderr, "Sound: no audio output could be opened (%s); playing without sound.\n", why.c_str());
    std::fflush(stderr);
}

// The opening of the output, lock let go meanwhile: SDL's audio probe tries the sound servers and
// devices in turn, which takes a tenth of a second on some machines.
void OpenOutputUnlocked(std::unique_lock<std::mutex>& lock) {
    lock.unlock();
    WaitWhileHeld(gHoldOpenings);
    QuietAudioLibraries();
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    lock.lock();
    if (started && OpenDeviceUnlocked(lock)) {
        gUnavailable = false;
        gVoices.assign(1, Voice{true, nullptr, 0});
        gOpen = true;
        ++gOpening;
    } else {
        const std::string why = SDL_GetError();
        if (started) {
            lock.unlock();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            lock.lock();
        }
        SayUnavailableLocked(why);
    }
    gOpeningAway = false;
    gOpeningDone.notify_all();
}

// A sound waits for the device, which rests.
bool SoundWaitsLocked() {
    return gOpen && gDeviceState == DeviceState::Closed && AnyVoicePlaysLocked();
}

// The device did not open again after a rest (the sound server went away): the output is lost as
// at the shut-down, its sounds dropped, and it is tried again when the player asks for sound.
void LoseOutputUnlocked(std::unique_lock<std::mutex>& lock) {
    const std::string why = SDL_GetError();
    gVoices.clear();
    gOpen = false;
    lock.unlock();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    lock.lock();
    SayUnavailableLocked(why);
}

// The sound thread opens the output when asked, opens its device when a sound comes while it
// rests, and closes it once it has been quiet for the rest delay. Otherwise it sleeps.
void RunSoundThread() {
    std::unique_lock<std::mutex> lock(gMutex);
    while (!gEndThread) {
        if (gOpeningAsked) {
            gOpeningAsked = false;
            OpenOutputUnlocked(lock);
        } else if (SoundWaitsLocked()) {
            lock.unlock();
            WaitWhileHeld(gHoldOpenings);
            lock.lock();
            if (SoundWaitsLocked() && !gEndThread && !OpenDeviceUnlocked(lock)) LoseOutputUnlocked(lock);
        } else if (gDeviceState == DeviceState::Open && gQuiet) {
            if (Clock::now() >= gQuietSince + gRestDelay) CloseDeviceUnlocked(lock);
            else gWake.wait_until(lock, gQuietSince + gRestDelay);
        } else {
            gWake.wait(lock);
        }
    }
}

// Ends the sound thread and closes the device; the lock is let go meanwhile.
void EndSoundThreadUnlocked(std::unique_lock<std::mutex>& lock) {
    if (gSoundThread.joinable()) {
        gEndThread = true;
        gWake.notify_all();
        lock.unlock();
        gSoundThread.join();
        lock.lock();
        gEndThread = false;
    }
    if (gDeviceState == DeviceState::Open) CloseDeviceUnlocked(lock);
}

void AwaitOpeningLocked(std::unique_lock<std::mutex>& lock) {
    gOpeningDone.wait(lock, [] { return !gOpeningAway; });
}

void BeginOpeningLocked(std::unique_lock<std::mutex>& lock) {
    // SDL_Quit may have taken the audio subsystem and its device away under us: nothing to close.
    gOpen = false;
    gVoices.clear();
    gDevice = 0;
    gLiveDevice = 0;
    gDeviceState = DeviceState::Closed;
    gOpeningAway = true;
    gOpeningAsked = true;
    if (!gSoundThread.joinable()) {
        try {
            gSoundThread = std::thread(&RunSoundThread);
        } catch (const std::system_error&) {
            // No thread to be had: open here; the device then stays open until the shut-down.
            gOpeningAsked = false;
            OpenOutputUnlocked(lock);
            return;
        }
    }
    gWake.notify_all();
}

bool IsUpLocked() {
    return gOpen && SDL_WasInit(SDL_INIT_AUDIO);
}

// retry: the player asked for sound; otherwise an output that failed to open stays shut. An opening
// under way is waited for, unless skip is set: an effect asked for then does without the output.
bool OpenLocked(std::unique_lock<std::mutex>& lock, bool retry, bool skip) {
    if (gOpeningAway && skip) return false;
    AwaitOpeningLocked(lock);
    if (IsUpLocked()) return true;
    if (gUnavailable && !retry) return false;
    BeginOpeningLocked(lock);
    AwaitOpeningLocked(lock);
    return gOpen;
}

bool IsOpenLocked(uint32_t opening) {
    return gOpen && opening == gOpening && SDL_WasInit(SDL_INIT_AUDIO);
}

// Starts the samples on the voice; a device that rests is opened for them by the sound thread.
bool PlayLocked(int voice, OutputSamples samples) {
    gVoices[static_cast<size_t>(voice)].samples = std::move(samples);
    gVoices[static_cast<size_t>(voice)].played = 0;
    gQuiet = false;
    if (gDeviceState != DeviceState::Open) gWake.notify_all();
    return true;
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
    if (!gOpeningAway && !IsUpLocked()) BeginOpeningLocked(lock);
}

void HoldSoundOpeningsForTest(bool hold) {
    std::lock_guard<std::mutex> lock(gHoldMutex);
    gHoldOpenings = hold;
    gHoldReleased.notify_all();
}

void HoldSoundClosingsForTest(bool hold) {
    std::lock_guard<std::mutex> lock(gHoldMutex);
    gHoldClosings = hold;
    gHoldReleased.notify_all();
}

int SoundStepsHeldForTest() {
    std::lock_guard<std::mutex> lock(gHoldMutex);
    return gStepsHeld;
}

void SetSoundRestDelayForTest(std::chrono::milliseconds delay) {
    std::lock_guard<std::mutex> lock(gMutex);
    gRestDelay = delay.count() < 0 ? kRestDelay : delay;
    gWake.notify_all();
}

uint64_t SoundFramesPlayed() { return gFramesPlayed; }

Clock::time_point LastSoundOnset() { return Clock::time_point(Clock::duration(gLastOnset.load())); }

bool OpenOutput(uint32_t& opening) {
    CloseShellServicesAtShutdown();
    std::unique_lock<std::mutex> lock(gMutex);
    if (!OpenLocked(lock, false, false)) return false;
    opening = gOpening;
    return true;
}

bool OutputIsOpen(uint32_t opening) {
    std::lock_guard<std::mutex> lock(gMutex);
    return IsOpenLocked(opening);
}

bool SoundOutputResting() {
    std::lock_guard<std::mutex> lock(gMutex);
    return gOpen && gDeviceState == DeviceState::Closed && !AnyVoicePlaysLocked();
}

void CloseSoundOutput() {
    std::unique_lock<std::mutex> lock(gMutex);
    AwaitOpeningLocked(lock);
    EndSoundThreadUnlocked(lock);
    gVoices.clear();
    gUnavailable = false;
    if (!gOpen) return;
    gOpen = false;
    lock.unlock();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int AcquireVoice(uint32_t opening) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (!IsOpenLocked(opening)) return -1;
    size_t voice = 1;
    while (voice < gVoices.size() && gVoices[voice].used) ++voice;
    if (voice == gVoices.size()) gVoices.emplace_back();
    gVoices[voice].used = true;
    return static_cast<int>(voice);
}

void ReleaseVoice(uint32_t opening, int voice) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (!IsOpenLocked(opening) || voice <= kWaveVoice || voice >= static_cast<int>(gVoices.size())) return;
    gVoices[static_cast<size_t>(voice)] = Voice();
}

OutputSamples ConvertToOutput(const WaveFormat& format, const uint8_t* samples, uint32_t bytes) {
    SDL_AudioCVT cvt;
    const SDL_AudioFormat inFormat = format.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    if (bytes == 0 ||
        SDL_BuildAudioCVT(&cvt, inFormat, static_cast<Uint8>(format.channels), static_cast<int>(format.samplesPerSec),
                          kFormat, kChannels, kFrequency) < 0)
        return nullptr;
    const uint32_t whole = bytes - bytes % format.blockAlign;
    if (whole == 0 || static_cast<uint64_t>(whole) * cvt.len_mult > 0x7FFFFFFF) return nullptr;
    auto converted = std::make_shared<std::vector<uint8_t>>();
    try {
        converted->resize(static_cast<size_t>(whole) * cvt.len_mult);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    std::memcpy(converted->data(), samples, whole);
    cvt.buf = converted->data();
    cvt.len = static_cast<int>(whole);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    converted->resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    // A voice plays whole frames only.
    converted->resize(converted->size() - converted->size() % kFrameBytes);
    if (converted->empty()) return nullptr;
    return converted;
}

bool PlayOnVoice(uint32_t opening, int voice, OutputSamples samples) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (!IsOpenLocked(opening) || voice <= kWaveVoice || voice >= static_cast<int>(gVoices.size())) return false;
    return PlayLocked(voice, std::move(samples));
}

bool OutputPlayWaveImage(const uint8_t* image, size_t size, bool noStop) {
    WaveImage wave;
    if (!ParseWaveImage(image, size, wave)) return false;
    CloseShellServicesAtShutdown();
    uint32_t opening = 0;
    {
        // Asked for while the output opens: dropped, and the opening not waited for.
        std::unique_lock<std::mutex> lock(gMutex);
        if (!OpenLocked(lock, false, true)) return false;
        opening = gOpening;
        if (noStop && gVoices[kWaveVoice].samples) return false;
    }
    OutputSamples samples = ConvertToOutput(wave.format, wave.samples, wave.bytes);
    if (!samples) return false;
    std::lock_guard<std::mutex> lock(gMutex);
    if (!IsOpenLocked(opening) || (noStop && gVoices[kWaveVoice].samples)) return false;
    return PlayLocked(kWaveVoice, std::move(samples));
}

void OutputStopWaveImage() {
    std::lock_guard<std::mutex> lock(gMutex);
    if (gOpen && !gVoices.empty()) gVoices[kWaveVoice].samples.reset();
}

} // namespace plat
