// An audio device of the test's own for a SoundOutput, in place of SDL's: its thread calls the
// output's callback at a real device's pace (1024 frames every 23 ms) once the device plays, and
// the test holds its openings and closings where SDL would be asked to open or close.
#pragma once
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include "platform/sdl/AudioDevice.h"

class ScriptedAudioDevice : public plat::AudioDevice {
public:
    ~ScriptedAudioDevice() override;

    // While held, an opening (a closing) waits once it has begun. The callback is still called
    // while a closing waits, as SDL calls it until its device is closed.
    void HoldOpenings(bool hold);
    void HoldClosings(bool hold);
    // How many openings and closings wait on a hold now.
    int Held();
    int Openings();   // begun so far
    bool IsOpen();

    bool Open(Fill fill, std::string& why) override;
    void Play() override;
    void Close() override;
    bool Stopped() override { return false; }
    void End() override {}

private:
    void WaitWhileHeld(std::unique_lock<std::mutex>& lock, const bool& held);
    void Run();
    void EndThread(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable changed_;
    bool holdOpenings_ = false, holdClosings_ = false;
    int held_ = 0, openings_ = 0;
    bool open_ = false, playing_ = false;
    Fill fill_;
    std::thread thread_;
};
