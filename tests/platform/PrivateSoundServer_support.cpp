/*
 * Runs a PulseAudio server that plays into a null sink, records that sink, and separately catches
 * what this process writes to standard error. Command prepares each program; Start launches the
 * server and waits until its socket takes connections, and only then can StartRecording attach
 * parec, whose file Heard reads back. Socket, log and recordings share one folder, which goes
 * after both processes have ended. ErrorStreamFile swaps descriptor 2 for a temporary file and
 * puts it back.
 */
#include "PrivateSoundServer.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include "tests/ChildProcess.h"
#include "tests/ReadAll.h"

extern char** environ;

namespace {

constexpr const char* kSink = "orbalon_test";

// A program's arguments and environment, made before the fork: the child of a process with
// threads only execs.
class Command {
public:
    Command(std::vector<std::string> arguments, const std::string& variable) : arguments_(std::move(arguments)) {
        // Keeps the '=': "PULSE_SERVER=unix:/x" gives "PULSE_SERVER=", so a variable whose name
        // merely starts alike stays. Without any '=' the name would be empty and match each entry,
        // dropping the whole environment.
        const std::string name = variable.substr(0, variable.find('=') + 1);
        for (char** entry = environ; *entry != nullptr; ++entry)
            if (std::strncmp(*entry, name.c_str(), name.size()) != 0)
                environment_.emplace_back(*entry);
        environment_.push_back(variable);
    }

    // Runs it with its standard output into the file (or nowhere); the child's pid, or -1.
    pid_t Start(const std::string& output = "/dev/null") {
        // These point into the member strings, which must not change before the exec. Allocating
        // in the child instead could hang on a heap lock that another thread held at the fork.
        std::vector<char*> argv, envp;
        for (std::string& argument : arguments_) argv.push_back(argument.data());
        argv.push_back(nullptr);
        for (std::string& entry : environment_) envp.push_back(entry.data());
        envp.push_back(nullptr);
        return StartChild(
            [&] {
                ::execvpe(argv[0], argv.data(), envp.data());
                return 127;
            },
            output.c_str());
    }

private:
    std::vector<std::string> arguments_, environment_;
};

// Connects rather than looking for the file, because a killed server can leave a socket file that
// nobody listens on.
bool Accepts(const std::string& socket) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
    const bool accepted = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return accepted;
}

bool ExitedWith(int status, int code) { return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == code; }

// Resets the caller's pid, so a second call does nothing and a number the system may have reused
// gets no signal.
void End(pid_t& pid, int signal = SIGKILL) {
    if (pid <= 0) return;
    EndChild(pid, signal);
    pid = -1;
}

} // namespace

PrivateSoundServer::PrivateSoundServer() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orbalon-pulse-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    folder_ = pattern;
    socket_ = folder_ + "/native";
    // The recorder comes with the server (pulseaudio-utils): without it there is nothing to hear.
    pid_t probe = Command({"parec", "--version"}, "PULSE_SERVER=" + Address()).Start();
    // 127 is what the child returns when the exec failed, taken here as not installed; other exit
    // codes count as installed.
    installed_ = probe > 0 && !ExitedWith(WaitForChild(probe, 10), 127);
    if (installed_) Start();
}

PrivateSoundServer::~PrivateSoundServer() {
    StopRecording();
    End(pid_, SIGTERM);
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

bool PrivateSoundServer::Start() {
    // Starting a running server succeeds without a second one; with no folder there is no place
    // for the socket, so it fails.
    if (Running() || folder_.empty()) return Running();
    // No real-time scheduling to ask anyone for, no shared memory that a killed server would leave
    // behind; its log and its runtime files in its folder.
    Command server({"pulseaudio", "-n", "--daemonize=no", "--use-pid-file=no", "--exit-idle-time=-1",
                    "--realtime=no", "--high-priority=no", "--disable-shm=yes",
                    "--log-target=file:" + folder_ + "/server.log", "-L",
                    std::string("module-null-sink sink_name=") + kSink, "-L",
                    "module-native-protocol-unix auth-anonymous=1 socket=" + socket_},
                   "XDG_RUNTIME_DIR=" + folder_);
    // The socket takes connections once the sink is there (the modules load in that order).
    int status = -1;
    pid_ = AwaitReady(server.Start(), [&] { return Accepts(socket_); }, std::chrono::seconds(10), &status);
    if (status >= 0) installed_ = !ExitedWith(status, 127);   // it ended by itself
    return Running();
}

// The recording's file stays, so Heard can still be asked about it afterwards.
void PrivateSoundServer::Kill() {
    End(pid_);
    StopRecording();
}

void PrivateSoundServer::Pause() {
    if (Running()) ::kill(pid_, SIGSTOP);
}

void PrivateSoundServer::Resume() {
    if (Running()) ::kill(pid_, SIGCONT);
}

bool PrivateSoundServer::StartRecording() {
    StopRecording();
    if (!Running()) return false;
    // A new number for each recording (recording1.raw, recording2.raw) keeps Heard from finding
    // sound of an earlier one.
    recording_ = folder_ + "/recording" + std::to_string(++recordings_) + ".raw";
    Command recorder({"parec", "-d", std::string(kSink) + ".monitor", "--raw", "--format=s16le", "--rate=44100",
                      "--channels=2", "--latency-msec=10"},
                     "PULSE_SERVER=" + Address());
    recorder_ = recorder.Start(recording_);
    // True means that the process was started, not that it records already.
    return recorder_ > 0;
}

void PrivateSoundServer::StopRecording() { End(recorder_, SIGTERM); }

bool PrivateSoundServer::Heard() const {
    const std::string bytes = ReadAll(recording_);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // Low byte first: 0x41, 0x1F is 8001 and counts, 0x40, 0x1F is 8000 and does not. The
        // unsigned casts keep a low byte of 0x80 or more from setting the high bits. An odd last
        // byte, half a sample, is skipped by the loop's bound.
        const int16_t sample = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
        if (sample > 8000 || sample < -8000) return true;
    }
    return false;
}

ErrorStreamFile::ErrorStreamFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orbalon-stderr-XXXXXX").string();
    const int file = ::mkstemp(pattern.data());
    if (file < 0) return;
    path_ = pattern;
    std::fflush(stderr);
    // Keeps the old target open for the destructor, which takes -1 as nothing to put back.
    saved_ = ::dup(2);
    ::dup2(file, 2);
    ::close(file);
}

ErrorStreamFile::~ErrorStreamFile() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, 2);
    ::close(saved_);
    ::unlink(path_.c_str());
}

std::vector<std::string> ErrorStreamFile::Lines() const {
    std::fflush(stderr);
    std::stringstream text(ReadAll(path_));
    std::vector<std::string> lines;
    std::string line;
    // A last line without its newline sets eof and is left out: "a\nb" gives only "a". So a line
    // another thread is still writing appears once it is whole.
    while (std::getline(text, line))
        if (!text.eof()) lines.push_back(line);
    return lines;
}
