#include "platform/sdl/SoundOutput.h"

#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <system_error>
#include <utility>
#include "platform/internal/SoundWave.h"

namespace plat {
namespace {

using Clock = SoundOutput::Clock;

constexpr SDL_AudioFormat kOutputFormat = AUDIO_S16SYS;   // as the device plays

// After an opening failed, sounds are dropped, but one asked for this long after the failure tries
// again: the sound server may have come back (restarted, or started after the program). A failed
// opening costs the sound thread a probe of the audio drivers, some milliseconds.
constexpr std::chrono::milliseconds kRetryDelay{3000};
// A sound that waited longer than this for the device to open is dropped: heard later, it would no
// longer go with what it was played for.
constexpr std::chrono::milliseconds kLateLimit{500};
constexpr int kWaveVoice = 0;

void Say(const std::string& line) {
    std::fprintf(stderr, "Sound: %s\n", line.c_str());
    std::fflush(stderr);
}

} // namespace

SoundOutput::SoundOutput(std::unique_ptr<AudioDevice> device, std::chrono::milliseconds restDelay)
    : device_(std::move(device)), restDelay_(restDelay) {}

SoundOutput::~SoundOutput() { Close(); }

bool SoundOutput::Open() {
    Lock lock(mutex_);
    AwaitAnswer(lock);
    if (IsUp()) return true;
    Ask(lock);
    AwaitAnswer(lock);
    return IsUp();
}

void SoundOutput::Start() {
    Lock lock(mutex_);
    if (!asked_ && !IsUp()) Ask(lock);
}

bool SoundOutput::PlayWaveImage(const uint8_t* image, size_t size, bool noStop) {
    WaveImage wave;
    if (!ParseWaveImage(image, size, wave)) return false;
    uint32_t opening = 0;
    {
        // A sound asked for while the output opens is not waited for: it waits in its voice.
        Lock lock(mutex_);
        if (state_ == State::Off) Ask(lock);
        opening = opening_;
        if (Dropped() || (noStop && voices_[kWaveVoice].samples)) return false;
    }
    OutputSamples samples = Convert(wave.format, wave.samples, wave.bytes);
    if (!samples) return false;
    Lock lock(mutex_);
    if (!IsOpenLocked(opening) || (noStop && voices_[kWaveVoice].samples)) return false;
    return PlayLocked(kWaveVoice, std::move(samples));
}

void SoundOutput::StopWaveImage() {
    Lock lock(mutex_);
    if (state_ != State::Off) voices_[kWaveVoice].samples.reset();
}

void SoundOutput::Close() {
    Lock lock(mutex_);
    AwaitAnswer(lock);
    if (thread_.joinable()) {
        std::thread ending = std::move(thread_);
        end_ = true;
        changed_.notify_all();
        lock.unlock();
        ending.join();
        lock.lock();
        end_ = false;
    }
    if (state_ == State::Open || state_ == State::Lost) CloseDevice(lock);
    voices_.clear();
    away_ = false;
    // An opening asked for while the thread ended is not made: it is not waited for either.
    asked_ = false;
    changed_.notify_all();
    if (state_ == State::Off) return;
    state_ = State::Off;
    lock.unlock();
    device_->End();
}

bool SoundOutput::Resting() {
    Lock lock(mutex_);
    return state_ == State::Closed && !AnyVoicePlays();
}

bool SoundOutput::Usable() {
    Lock lock(mutex_);
    return AwaitUsable(lock);
}

int SoundOutput::TakeVoice(uint32_t& opening) {
    Lock lock(mutex_);
    if (!AwaitUsable(lock)) return -1;
    size_t voice = 1;
    while (voice < voices_.size() && voices_[voice].used) ++voice;
    if (voice == voices_.size()) voices_.emplace_back();
    voices_[voice].used = true;
    opening = opening_;
    return static_cast<int>(voice);
}

// A voice taken in an opening stays there until the output closes: voices_ only grows meanwhile.
void SoundOutput::FreeVoice(uint32_t opening, int voice) {
    Lock lock(mutex_);
    if (IsOpenLocked(opening)) voices_[static_cast<size_t>(voice)] = Voice();
}

bool SoundOutput::IsOpen(uint32_t opening) {
    Lock lock(mutex_);
    return IsOpenLocked(opening);
}

bool SoundOutput::PlayOnVoice(uint32_t opening, int voice, OutputSamples samples) {
    Lock lock(mutex_);
    return IsOpenLocked(opening) && PlayLocked(voice, std::move(samples));
}

// SDL's converter, its buffer sized as SDL asks (len_mult times the input). Its stream form,
// SDL_AudioStream, leaves out the last 1024 frames of every effect in SDL 2.26.
OutputSamples SoundOutput::Convert(const WaveFormat& format, const uint8_t* samples, uint32_t bytes) {
    SDL_AudioCVT cvt;
    const SDL_AudioFormat inFormat = format.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    if (SDL_BuildAudioCVT(&cvt, inFormat, static_cast<Uint8>(format.channels), static_cast<int>(format.samplesPerSec),
                          kOutputFormat, kOutputChannels, kOutputFrequency) < 0)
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
    if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
    // A voice plays whole frames only.
    converted->resize(static_cast<size_t>(cvt.len_cvt) - static_cast<size_t>(cvt.len_cvt) % kOutputFrameBytes);
    if (converted->empty()) return nullptr;
    return converted;
}

// Asks the sound thread for an opening, which whoever needs its outcome waits for: the output's
// first, or its first since it was closed (buffers made before are lost), or one after a failed one.
// Sounds asked for meanwhile wait for it.
void SoundOutput::Ask(Lock& lock) {
    if (state_ == State::Off) {
        state_ = State::Closed;
        ++opening_;
        voices_.assign(1, Voice{true, nullptr, 0, {}});
    }
    asked_ = true;
    if (!thread_.joinable() && !end_) {
        try {
            thread_ = std::thread(&SoundOutput::Run, this);
        } catch (const std::system_error&) {
            // No thread to be had: open here; the device then stays open until the output closes.
            OpenDevice(lock, true);
            asked_ = false;
            return;
        }
    }
    changed_.notify_all();
}

void SoundOutput::AwaitAnswer(Lock& lock) {
    changed_.wait(lock, [this] { return !asked_; });
}

bool SoundOutput::AwaitUsable(Lock& lock) {
    if (state_ == State::Off) Ask(lock);
    AwaitAnswer(lock);
    return IsUp();
}

// After a failed opening sounds are dropped, but for one every retry delay, which tries again, and
// those asked for while an opening that was asked for is under way, which wait for it.
bool SoundOutput::Dropped() const {
    return away_ && !asked_ && Clock::now() < failedAt_ + kRetryDelay;
}

bool SoundOutput::AnyVoicePlays() const {
    return std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.samples != nullptr; });
}

// Starts the samples on the voice; a device that is closed is opened for them by the sound thread.
bool SoundOutput::PlayLocked(int voice, OutputSamples samples) {
    if (Dropped()) return false;
    Voice& played = voices_[static_cast<size_t>(voice)];
    played.samples = std::move(samples);
    played.played = 0;
    played.asked = Clock::now();
    quiet_ = false;
    if (state_ != State::Open) changed_.notify_all();
    return true;
}

// The sound thread: opens the device when asked and for a sound that waits while it is closed
// (after a rest, a loss or a failed opening that the retry delay lets this sound try again), closes
// it at once when it was lost and once it has been quiet for the rest delay. Otherwise it sleeps.
void SoundOutput::Run() {
    Lock lock(mutex_);
    while (!end_) {
        if (asked_) {
            if (state_ == State::Closed) OpenDevice(lock, true);
            asked_ = false;
            changed_.notify_all();
        } else if (state_ == State::Lost) {
            CloseDevice(lock);
        } else if (state_ == State::Closed && AnyVoicePlays()) {
            OpenDevice(lock, false);
        } else if (state_ == State::Open && quiet_) {
            const Clock::time_point restAt = quietSince_ + restDelay_;
            if (Clock::now() >= restAt) CloseDevice(lock);
            else changed_.wait_until(lock, restAt);
        } else {
            changed_.wait(lock);
        }
    }
}

// The one opening of the device, with the lock let go meanwhile; it then plays what the voices
// hold, but for sounds that waited too long for it. Without a device the voices' sounds are
// dropped, and so are those asked for until the retry delay has passed; the player is told once
// until sound comes back, and at every opening that was asked for.
bool SoundOutput::OpenDevice(Lock& lock, bool asked) {
    state_ = State::Opening;
    lock.unlock();
    std::string why;
    const bool opened = device_->Open([this](uint8_t* stream, int bytes) { Fill(stream, bytes); }, why);
    lock.lock();
    const Clock::time_point now = Clock::now();
    if (!opened) {
        state_ = State::Closed;
        for (Voice& voice : voices_) voice.samples.reset();
        quiet_ = true;
        if (why.empty()) why = "no reason given";
        if (!away_ || asked)
            Say("no audio output could be opened (" + why + "); playing without sound until one opens.");
        away_ = true;
        failedAt_ = now;
        return false;
    }
    state_ = State::Open;
    for (Voice& voice : voices_)
        if (voice.samples && now - voice.asked > kLateLimit) voice.samples.reset();
    quiet_ = !AnyVoicePlays();
    quietSince_ = now;
    if (away_) Say("an audio output is open again; playing with sound.");
    away_ = false;
    lock.unlock();
    device_->Play();
    lock.lock();
    return true;
}

// A device that is being closed plays nothing more, so that its sounds go on whole on the next one.
void SoundOutput::CloseDevice(Lock& lock) {
    state_ = State::Closing;
    lock.unlock();
    device_->Close();
    lock.lock();
    state_ = State::Closed;
}

// The device's thread: adds up what the voices play next. A lost device, which SDL goes on calling
// at the same pace though its samples reach no one, plays nothing: the sound thread closes it.
void SoundOutput::Fill(uint8_t* stream, int bytes) {
    std::memset(stream, 0, static_cast<size_t>(bytes));
    const bool stopped = device_->Stopped();
    Lock lock(mutex_);
    if (state_ != State::Open) return;
    if (stopped) {
        state_ = State::Lost;
        changed_.notify_all();
        return;
    }
    const bool wasQuiet = quiet_;
    for (Voice& voice : voices_) {
        if (!voice.samples) continue;
        const std::vector<uint8_t>& samples = *voice.samples;
        const size_t taken = std::min(samples.size() - voice.played, static_cast<size_t>(bytes));
        if (voice.played == 0 && taken > 0) lastOnset_ = Clock::now().time_since_epoch().count();
        SDL_MixAudioFormat(stream, samples.data() + voice.played, kOutputFormat, static_cast<Uint32>(taken),
                           SDL_MIX_MAXVOLUME);
        voice.played += taken;
        framesPlayed_ += taken / kOutputFrameBytes;
        if (voice.played == samples.size()) voice.samples.reset();
    }
    quiet_ = !AnyVoicePlays();
    if (quiet_ && !wasQuiet) {
        quietSince_ = Clock::now();
        changed_.notify_all();
    }
}

SoundOutput& ProgramSoundOutput() {
    // Never destroyed: an exit with its threads running ends them with the process.
    static SoundOutput* output = new SoundOutput(NewSdlAudioDevice());
    return *output;
}

} // namespace plat
