/*
 * Plays sounds through SDL_mixer, with channel 0 kept for wave images and further channels lent
 * out on request. The output opens on demand, and each opening gets a number that callers hand
 * back with their channel. A call with an outdated number has no effect, because its channel went
 * with the earlier opening. Functions ending in Locked expect gMutex to be held. Samples are
 * converted to the output's format with the lock released, so state is checked again before they
 * play.
 */
#include "platform/internal/SoundMixer.h"

#include <SDL.h>
#include <cstring>
#include <mutex>
#include <vector>
#include "platform/internal/ShellServices.h"
#include "platform/internal/SoundWave.h"

namespace plat {
namespace {

constexpr int kWaveChannel = 0;

// Guards our own state only. SDL_mixer locks its channels itself; we install no mixer callbacks,
// so the audio thread never waits for this lock.
std::mutex gMutex;
bool gOpen = false;
// Closing does not reset it. A channel borrowed in opening 1 therefore cannot halt the same
// channel number in opening 2.
uint32_t gOpening = 0;          // counts the openings of the audio output
// The format the output really has, as Mix_QuerySpec reports it; it may differ from the one asked
// for.
int gFrequency = 0, gChannels = 0;
Uint16 gFormat = 0;
std::vector<bool> gChannelUsed; // index 0: the wave-image voice
Mix_Chunk* gWaveChunk = nullptr;

// Playback stops and the chunk is freed while the mixer is still open. Only the wave-image chunk
// goes here; chunks handed out by ConvertToMixerChunk stay with their holders.
void CloseLocked() {
    if (!gOpen) return;
    Mix_HaltChannel(-1);
    FreeMixerChunk(gWaveChunk);
    gWaveChunk = nullptr;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gOpen = false;
    gChannelUsed.clear();
}

bool OpenLocked() {
    // SDL_Quit elsewhere takes the audio subsystem away under the mixer: start again then.
    if (gOpen && SDL_WasInit(SDL_INIT_AUDIO)) return true;
    CloseLocked();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // SDL counts initialisations of a subsystem, so each failure gives back the one just
        // taken.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || Mix_AllocateChannels(1) < 1) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // State is stored only after every step has succeeded; a failed opening leaves gOpen false and
    // the number unchanged.
    gFrequency = frequency;
    gFormat = format;
    gChannels = channels;
    gChannelUsed.assign(1, true);
    gOpen = true;
    ++gOpening;
    return true;
}

bool IsOpenLocked(uint32_t opening) {
    return gOpen && opening == gOpening && SDL_WasInit(SDL_INIT_AUDIO);
}

} // namespace

bool OpenMixer(uint32_t& opening) {
    CloseShellServicesAtShutdown();
    std::lock_guard<std::mutex> lock(gMutex);
    if (!OpenLocked()) return false;
    opening = gOpening;
    return true;
}

bool MixerIsOpen(uint32_t opening) {
    std::lock_guard<std::mutex> lock(gMutex);
    return IsOpenLocked(opening);
}

void CloseMixer() {
    std::lock_guard<std::mutex> lock(gMutex);
    CloseLocked();
}

// Lends the lowest free channel, or -1. With channels 0, 1 and 3 in use out of four, it returns 2
// without growing.
int AcquireMixerChannel(uint32_t opening) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (!IsOpenLocked(opening)) return -1;
    size_t channel = 1;
    while (channel < gChannelUsed.size() && gChannelUsed[channel]) ++channel;
    if (channel == gChannelUsed.size()) {
        // Growing keeps the channels that play; shrinking would stop them.
        const int wanted = static_cast<int>(channel) + 1;
        if (Mix_AllocateChannels(wanted) < wanted) return -1;
        // Added only once the mixer has grown, so the list and the mixer's channels keep the same
        // length.
        gChannelUsed.push_back(false);
    }
    gChannelUsed[channel] = true;
    return static_cast<int>(channel);
}

void ReleaseMixerChannel(uint32_t opening, int channel) {
    std::lock_guard<std::mutex> lock(gMutex);
    // Channel 0 is refused: it was never lent out and must stay marked as used.
    if (!IsOpenLocked(opening) || channel <= kWaveChannel || channel >= static_cast<int>(gChannelUsed.size()))
        return;
    Mix_HaltChannel(channel);
    gChannelUsed[channel] = false;
}

// Returns a chunk that the caller must release with FreeMixerChunk, or null. The format must have
// a block size above zero, as the length is divided by it.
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
    // An incomplete last frame is dropped: 10 bytes of 16-bit stereo, 4 bytes a frame, become 8.
    const uint32_t whole = bytes - bytes % format.blockAlign;
    // SDL keeps lengths in an int, and the buffer must hold len_mult times the input because the
    // conversion works in place. The product is taken in 64 bits so that it cannot wrap before the
    // test.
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
    // The 0 means no repeats. Success requires the mixer to have used the very channel asked for.
    return IsOpenLocked(opening) && Mix_PlayChannel(channel, chunk, 0) == channel;
}

void HaltMixerChannel(uint32_t opening, int channel) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (IsOpenLocked(opening)) Mix_HaltChannel(channel);
}

bool MixerPlayWaveImage(const uint8_t* image, size_t size, bool noStop) {
    WaveImage wave;
    if (!ParseWaveImage(image, size, wave)) return false;
    uint32_t opening = 0;
    if (!OpenMixer(opening)) return false;
    {
        // An early look that spares the conversion when the sound would be dropped anyway.
        std::lock_guard<std::mutex> lock(gMutex);
        if (noStop && IsOpenLocked(opening) && Mix_Playing(kWaveChannel)) return false;
    }
    Mix_Chunk* chunk = ConvertToMixerChunk(wave.format, wave.samples, wave.bytes);
    if (!chunk) return false;
    std::lock_guard<std::mutex> lock(gMutex);
    // Tested again because the lock was free during the conversion: another thread may have closed
    // the output or started a sound.
    if (!IsOpenLocked(opening) || (noStop && Mix_Playing(kWaveChannel))) {
        FreeMixerChunk(chunk);
        return false;
    }
    Mix_HaltChannel(kWaveChannel);
    FreeMixerChunk(gWaveChunk);
    // The chunk is kept until the next image replaces it or the output closes, since the mixer
    // reads from it while it plays.
    gWaveChunk = chunk;
    return Mix_PlayChannel(kWaveChannel, chunk, 0) == kWaveChannel;
}

void MixerStopWaveImage() {
    std::lock_guard<std::mutex> lock(gMutex);
    if (gOpen) Mix_HaltChannel(kWaveChannel);
}

} // namespace plat
