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
// 1024 frames, 23 ms: a sound asked for while the device plays waits at most that for its turn,
// and the sound server holds about 17 ms more, so that it is heard within 50 ms of its asking. A
// buffer of half that ran dry some ten times as often on a machine with twice as many busy
// processes as cores, in the middle of effects; one of twice that was heard up to 90 ms late.
constexpr Uint16 kDeviceFrames = 1024;
constexpr int kWaveVoice = 0;
// A device open with nothing to play still wakes SDL's audio thread hundreds of times a second to
// feed the server silence: it is closed once nothing has played for this long.
constexpr std::chrono::milliseconds kRestDelay{2000};
// After an opening failed, sounds are dropped, but one asked for this long after the failure tries
// again: the sound server may have come back (restarted, or started after the program). A failed
// opening costs the sound thread a probe of the audio drivers, some milliseconds.
constexpr std::chrono::milliseconds kRetryDelay{3000};
// A sound that waited longer than this for the device to open is dropped: heard later, it would no
// longer go with what it was played for.
constexpr std::chrono::milliseconds kLateLimit{500};

struct Voice {
    bool used = false;
    OutputSamples samples;   // null: silent
    size_t played = 0;       // bytes of samples handed to the device
    Clock::time_point asked; // when the samples were started
};

// Lost: the sound server went away under the open device (SDL still calls for its samples).
enum class DeviceState { Closed, Opening, Open, Lost, Closing };

// Guards everything below. SDL's audio thread takes it in the callback, so nothing that holds it
// calls into SDL's device (opening, closing and pausing wait for that thread).
std::mutex gMutex;
std::condition_variable gWake;  // the sound thread: something to do
// Open: asked for and not closed since (by the shut-down). The device rests, is lost or fails to
// open and opens again within one opening of the output, which keeps its voices.
bool gOpen = false;
bool gUnavailable = false;      // the last opening of the device failed, and the player was told
Clock::time_point gFailedAt;    // when it failed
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

// An opening asked for (at the start-up, or when the player asks for sound): whoever needs its
// outcome waits for it; sounds asked for meanwhile wait in their voices.
bool gOpeningAway = false;      // asked of the sound thread, not finished yet
bool gOpeningAsked = false;     // the sound thread has not begun it yet
std::condition_variable gOpeningDone;
std::thread gSoundThread;
bool gEndThread = false;

// Tests hold openings of the device (once they have begun) and closings, to see what happens while
// one is under way.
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

void DropSoundsLocked() {
    for (Voice& voice : gVoices) voice.samples.reset();
    gQuiet = true;
}

// SDL's audio thread: adds up what the voices play next. A device that is being closed plays
// nothing more, so that its sounds go on whole on the next one; so does a lost one, which SDL goes
// on calling at the same pace though its samples reach no one: the sound thread closes it.
void FillFromVoices(void* device, Uint8* stream, int length) {
    std::memset(stream, 0, static_cast<size_t>(length));
    const uintptr_t opening = reinterpret_cast<uintptr_t>(device);
    SDL_AudioDeviceID id = 0;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        if (opening != gLiveDevice) return;
        id = gDevice;
    }
    const bool lost = SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_STOPPED;
    std::lock_guard<std::mutex> lock(gMutex);
    if (opening != gLiveDevice) return;
    if (lost) {
        gDeviceState = DeviceState::Lost;
        gLiveDevice = 0;
        gWake.notify_all();
        return;
    }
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

// Under the lock: the device just opened plays what the voices hold, but for sounds that waited
// too long for it.
void TakeDeviceLocked(SDL_AudioDeviceID device, uintptr_t opening) {
    gDevice = device;
    gLiveDevice = opening;
    gDeviceState = DeviceState::Open;
    const Clock::time_point now = Clock::now();
    for (Voice& voice : gVoices)
        if (voice.samples && now - voice.asked > kLateLimit) voice.samples.reset();
    gQuiet = !AnyVoicePlaysLocked();
    gQuietSince = now;
}

void Say(const std::string& line) {
    std::fprintf(stderr, "Sound: %s\n", line.c_str());
    std::fflush(stderr);
}

// No device could be opened: its sounds are dropped, and so are those asked for until the retry
// delay has passed. The player is told once until sound comes back, and at every opening asked for.
void FailLocked(std::string why, bool asked) {
    DropSoundsLocked();
    if (why.empty()) why = "no reason given";
    if (!gUnavailable || asked)
        Say("no audio output could be opened (" + why + "); playing without sound until one opens.");
    gUnavailable = true;
    gFailedAt = Clock::now();
}

// Opens the device and lets it play, starting SDL's audio first where it does not run (at the first
// opening, and after a failed one); the lock is let go meanwhile. asked: an opening asked for, whose
// failure is told even when the last one failed too. False when no device opened.
bool OpenDeviceUnlocked(std::unique_lock<std::mutex>& lock, bool asked) {
    gDeviceState = DeviceState::Opening;
    const uintptr_t opening = ++gDeviceOpenings;
    lock.unlock();
    WaitWhileHeld(gHoldOpenings);
    QuietAudioLibraries();
    // SDL's audio probe tries the sound servers and devices in turn, which takes a tenth of a
    // second on some machines.
    SDL_AudioDeviceID device = 0;
    std::string why;
    if (SDL_WasInit(SDL_INIT_AUDIO) || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        device = OpenDevice(opening);
        // The driver that opened nothing goes: the next opening probes them all again, and finds a
        // sound server that came back though SDL took another driver while it was away.
        if (!device) {
            why = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    } else {
        why = SDL_GetError();
    }
    lock.lock();
    if (!device) {
        gDeviceState = DeviceState::Closed;
        FailLocked(why, asked);
        return false;
    }
    TakeDeviceLocked(device, opening);
    if (gUnavailable) Say("an audio output is open again; playing with sound.");
    gUnavailable = false;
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

// The opening asked for: the device opens, unless one is open already.
void OpenOutputUnlocked(std::unique_lock<std::mutex>& lock) {
    if (gDeviceState == DeviceState::Closed) OpenDeviceUnlocked(lock, true);
    gOpeningAway = false;
    gOpeningDone.notify_all();
}

// A sound waits for the device, which rests, was lost, or failed to open (and the retry delay has
// let this sound try again).
bool SoundWaitsLocked() {
    return gOpen && gDeviceState == DeviceState::Closed && AnyVoicePlaysLocked();
}

// The sound thread opens the output when asked, closes a lost device at once, opens the device
// when a sound comes while it is closed, and closes it once it has been quiet for the rest delay.
// Otherwise it sleeps.
void RunSoundThread() {
    std::unique_lock<std::mutex> lock(gMutex);
    while (!gEndThread) {
        if (gOpeningAsked) {
            gOpeningAsked = false;
            OpenOutputUnlocked(lock);
        } else if (gDeviceState == DeviceState::Lost) {
            CloseDeviceUnlocked(lock);
        } else if (SoundWaitsLocked()) {
            OpenDeviceUnlocked(lock, false);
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
    if (gDeviceState == DeviceState::Open || gDeviceState == DeviceState::Lost) CloseDeviceUnlocked(lock);
}

void AwaitOpeningLocked(std::unique_lock<std::mutex>& lock) {
    gOpeningDone.wait(lock, [] { return !gOpeningAway; });
}

// Asks the sound thread for an opening: the output's first, or its first since the shut-down closed
// it (buffers made before are lost), or one after a failed one.
void BeginOpeningLocked(std::unique_lock<std::mutex>& lock) {
    if (!gOpen) {
        gOpen = true;
        ++gOpening;
        gVoices.assign(1, Voice{true, nullptr, 0, {}});
        gDeviceState = DeviceState::Closed;
    }
    // Sounds asked for while it opens wait for it.
    gFailedAt = Clock::time_point();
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

// Sound can be had: the output is open and its last opening did not fail.
bool IsUpLocked() {
    return gOpen && !gUnavailable;
}

bool IsOpenLocked(uint32_t opening) {
    return gOpen && opening == gOpening;
}

// After a failed opening sounds are dropped, but for one every retry delay, which tries again.
bool DroppedLocked(Clock::time_point now) {
    return gUnavailable && now < gFailedAt + kRetryDelay;
}

// Starts the samples on the voice; a device that is closed is opened for them by the sound thread.
bool PlayLocked(int voice, OutputSamples samples) {
    const Clock::time_point now = Clock::now();
    if (DroppedLocked(now)) return false;
    Voice& played = gVoices[static_cast<size_t>(voice)];
    played.samples = std::move(samples);
    played.played = 0;
    played.asked = now;
    gQuiet = false;
    if (gDeviceState != DeviceState::Open) gWake.notify_all();
    return true;
}

} // namespace

bool OpenSoundOutputNow() {
    CloseShellServicesAtShutdown();
    std::unique_lock<std::mutex> lock(gMutex);
    AwaitOpeningLocked(lock);
    if (IsUpLocked()) return true;
    BeginOpeningLocked(lock);
    AwaitOpeningLocked(lock);
    return IsUpLocked();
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
    if (!gOpen) BeginOpeningLocked(lock);
    AwaitOpeningLocked(lock);
    if (!IsUpLocked()) return false;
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
    // After a failed opening SDL's audio no longer runs: nothing to end then.
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
        // A sound asked for while the output opens is not waited for: it waits in its voice.
        std::unique_lock<std::mutex> lock(gMutex);
        if (!gOpen) BeginOpeningLocked(lock);
        opening = gOpening;
        if (DroppedLocked(Clock::now()) || (noStop && gVoices[kWaveVoice].samples)) return false;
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
