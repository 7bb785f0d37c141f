// A sound server of the test's own, for the SDL sound output as a desktop runs it: a PulseAudio
// server with one null sink on a socket in a folder of its own, which the test kills, starts again
// or stalls, and a recording of what the sink plays. The tests skip where PulseAudio is not
// installed (scripts/setup installs it, and parec with it).
#pragma once
#include <sys/types.h>
#include <string>
#include <vector>

class PrivateSoundServer {
public:
    PrivateSoundServer();   // starts it
    ~PrivateSoundServer();
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    bool Running() const { return pid_ > 0; }
    bool Installed() const { return installed_; }
    // What PULSE_SERVER names for it.
    std::string Address() const { return "unix:" + socket_; }
    // Starts it again on the same socket, as a server that restarted; false when it did not come up.
    bool Start();
    // Ends it at once, as one that crashed; every stream on it breaks, the recording's too.
    void Kill();
    // A stalled server: its clients' calls wait until it goes on.
    void Pause();
    void Resume();

    // Records what the sink plays from now on (parec on its monitor), into a new recording.
    bool StartRecording();
    // Whether the recording so far holds sound: a sample well above silence.
    bool Heard() const;

private:
    void StopRecording();

    std::string folder_, socket_, recording_;
    pid_t pid_ = -1, recorder_ = -1;
    bool installed_ = true;
    int recordings_ = 0;
};

// What this process writes to standard error while it lives, in a file that can be read while the
// threads of the test go on writing.
class ErrorStreamFile {
public:
    ErrorStreamFile();
    ~ErrorStreamFile();
    ErrorStreamFile(const ErrorStreamFile&) = delete;
    ErrorStreamFile& operator=(const ErrorStreamFile&) = delete;

    // The whole lines written so far.
    std::vector<std::string> Lines() const;

private:
    std::string path_;
    int saved_ = -1;
};
