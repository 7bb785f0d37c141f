/*
 * Stands in for a real audio device with a thread that lives from one opening to the matching
 * closing. Open starts the thread, Play lets it begin to call the callback, and Close stops and
 * joins it. One mutex guards the flags, and one condition variable wakes whoever waits on a hold
 * or for the end of a period.
 */
#include "SoundScriptedDevice.h"

#include <chrono>
#include <cstdint>
#include <utility>
#include <vector>

ScriptedAudioDevice::~ScriptedAudioDevice() {
    std::unique_lock<std::mutex> lock(mutex_);
    EndThread(lock);
}

void ScriptedAudioDevice::HoldOpenings(bool hold) {
    std::lock_guard<std::mutex> lock(mutex_);
    holdOpenings_ = hold;
    changed_.notify_all();
}

void ScriptedAudioDevice::HoldClosings(bool hold) {
    std::lock_guard<std::mutex> lock(mutex_);
    holdClosings_ = hold;
    changed_.notify_all();
}

int ScriptedAudioDevice::Held() {
    std::lock_guard<std::mutex> lock(mutex_);
    return held_;
}

int ScriptedAudioDevice::Openings() {
    std::lock_guard<std::mutex> lock(mutex_);
    return openings_;
}

bool ScriptedAudioDevice::IsOpen() {
    std::lock_guard<std::mutex> lock(mutex_);
    return open_;
}

bool ScriptedAudioDevice::Open(Fill fill, std::string&) {
    std::unique_lock<std::mutex> lock(mutex_);
    ++openings_;
    WaitWhileHeld(lock, holdOpenings_);
    fill_ = std::move(fill);
    open_ = true;
    playing_ = false;
    thread_ = std::thread(&ScriptedAudioDevice::Run, this);
    return true;
}

void ScriptedAudioDevice::Play() {
    std::lock_guard<std::mutex> lock(mutex_);
    playing_ = true;
}

void ScriptedAudioDevice::Close() {
    std::unique_lock<std::mutex> lock(mutex_);
    WaitWhileHeld(lock, holdClosings_);
    EndThread(lock);
}

// The flag comes by reference, so the wait sees a change made by HoldOpenings or HoldClosings.
// With no hold set the lock is not let go here, so Held() never shows the passing count.
void ScriptedAudioDevice::WaitWhileHeld(std::unique_lock<std::mutex>& lock, const bool& held) {
    ++held_;
    changed_.wait(lock, [&] { return !held; });
    --held_;
}

// The device's thread, as SDL's: the callback without the device's lock, which Close takes.
void ScriptedAudioDevice::Run() {
    const std::chrono::microseconds period(int64_t(plat::kDeviceFrames) * 1000000 / plat::kOutputFrequency);
    std::vector<uint8_t> stream(size_t(plat::kDeviceFrames) * plat::kOutputFrameBytes);
    auto next = std::chrono::steady_clock::now();
    std::unique_lock<std::mutex> lock(mutex_);
    while (open_) {
        // Each deadline is counted from the last one, not from now, so time spent in the callback
        // does not slow the pace.
        next += period;
        if (changed_.wait_until(lock, next, [this] { return !open_; })) break;
        if (!playing_) continue;
        lock.unlock();
        fill_(stream.data(), static_cast<int>(stream.size()));
        lock.lock();
    }
}

// The thread is joined with the lock released, because Run needs the lock to see that open_ is
// false and return. A second call finds nothing to join.
void ScriptedAudioDevice::EndThread(std::unique_lock<std::mutex>& lock) {
    open_ = false;
    changed_.notify_all();
    std::thread ending = std::move(thread_);
    lock.unlock();
    if (ending.joinable()) ending.join();
    lock.lock();
}
