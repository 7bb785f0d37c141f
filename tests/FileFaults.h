// Files that fail the program: a named pipe in place of a file (and a thread that waits for its
// other end), a disk that is full or fails to flush, the temporary of a writer that has ended, and a
// file this user may not read.
#pragma once
#include <dirent.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>
#include "tests/ReadAll.h"

// Whether the thread of the process sleeps in the open of a named pipe, waiting for its other end,
// as the kernel's wait channel of the thread tells; false where it tells nothing.
inline bool WaitsOpeningAPipe(pid_t process, pid_t thread) {
    std::ifstream channel("/proc/" + std::to_string(process) + "/task/" + std::to_string(thread) + "/wchan");
    std::string where;
    std::getline(channel, where);
    return where == "wait_for_partner";
}

// Whether any thread of the process does.
inline bool AnyThreadWaitsOpeningAPipe(pid_t process) {
    const std::string tasks = "/proc/" + std::to_string(process) + "/task";
    DIR* folder = ::opendir(tasks.c_str());
    bool waits = false;
    while (dirent* entry = folder != nullptr && !waits ? ::readdir(folder) : nullptr) {
        if (entry->d_name[0] != '.')
            waits = WaitsOpeningAPipe(process, static_cast<pid_t>(std::atol(entry->d_name)));
    }
    if (folder != nullptr)
        ::closedir(folder);
    return waits;
}

// Runs read on a thread of its own; true when it returned without waiting for the pipe's other end.
// False as soon as the thread sleeps in the open of a pipe, or, where the kernel does not tell, when
// it has not returned within five seconds: a read still waiting then is let go by opening and
// closing the pipe's writing end, so that the test fails at once instead of hanging.
inline bool ReturnsWithoutWaiting(const std::string& fifo, const std::function<void()>& read) {
    std::promise<void> done;
    std::future<void> returned = done.get_future();
    std::atomic<pid_t> reader{0};
    std::thread worker([&] {
        reader = static_cast<pid_t>(::gettid());
        read();
        done.set_value();
    });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    bool inTime = true;
    while (inTime && returned.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
        inTime = !(reader != 0 && WaitsOpeningAPipe(::getpid(), reader)) && std::chrono::steady_clock::now() < end;
    while (returned.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0)
            ::close(writer);
    }
    worker.join();
    return inTime;
}

// The pid of a process that has ended and been reaped, as a killed writer's is; -1 when none could
// be started.
inline pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    return child > 0 && ::waitpid(child, nullptr, 0) == child ? child : -1;
}

// While it lives, no file of this process grows beyond limit bytes: a write past it fails (EFBIG)
// as on a full disk, also for root, and the signal that would end the process is ignored.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved);
        rlimit lowered = saved;
        lowered.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved{};
    void (*previousHandler)(int) = SIG_DFL;
};

// While it lives, the calling thread meets file modes and owners as any user does: root's overrides
// of them (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) are out of its effective set, so that a file of
// mode 000, or another owner's of mode 600, cannot be read, also when the tests run as root. Other
// threads keep theirs.
class WithoutFileModeOverride {
public:
    WithoutFileModeOverride() {
        header.version = _LINUX_CAPABILITY_VERSION_3;
        header.pid = 0;
        if (::syscall(SYS_capget, &header, saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {saved[0], saved[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        dropped = ::syscall(SYS_capset, &header, lowered) == 0;
    }
    ~WithoutFileModeOverride() {
        if (dropped)
            ::syscall(SYS_capset, &header, saved);
    }
    WithoutFileModeOverride(const WithoutFileModeOverride&) = delete;
    WithoutFileModeOverride& operator=(const WithoutFileModeOverride&) = delete;

private:
    __user_cap_header_struct header{};
    __user_cap_data_struct saved[2]{};
    bool dropped = false;
};

// What the process writes to standard error while it lives, taken through a pipe, which a file size
// limit does not hold (gtest's capture goes through a file, which it does).
class ErrorStreamCapture {
public:
    ErrorStreamCapture() {
        int ends[2];
        if (::pipe(ends) != 0)
            return;
        std::fflush(stderr);
        saved = ::dup(2);
        ::dup2(ends[1], 2);
        ::close(ends[1]);
        std::promise<void> started;
        std::future<void> running = started.get_future();
        reader = std::thread([this, from = ends[0], &started] {
            started.set_value();
            text = ReadAll(from);
            ::close(from);
        });
        // The reader is under way before the test takes descriptors away: the sanitizers' check of
        // the thread's start needs a pipe of its own.
        running.wait();
    }
    ~ErrorStreamCapture() { Stop(); }
    ErrorStreamCapture(const ErrorStreamCapture&) = delete;
    ErrorStreamCapture& operator=(const ErrorStreamCapture&) = delete;

    // Ends the capture; what was written meanwhile.
    std::string Stop() {
        if (saved >= 0) {
            std::fflush(stderr);
            ::dup2(saved, 2);
            ::close(saved);
            saved = -1;
            reader.join();
        }
        return text;
    }

private:
    int saved = -1;
    std::string text;
    std::thread reader;
};

// The system calls RunWithFailingCall can fail.
enum class FailingCall {
    Flush,      // fsync and fdatasync
    FolderOpen, // an open of a folder (O_DIRECTORY)
};

// What the child of RunWithFailingCall did: the value its work returned, -1 when the kernel would
// not fail calls for it (the test skips then) or -2 when it did not end by itself; and what it wrote
// to standard error.
struct FailingCallRun {
    int exitCode = -1;
    std::string said;
};

// Runs work (returning 0 to 254) in a child process in which every call of the kind fails with
// error, through a seccomp filter: the code under test meets a disk that fails, not a stand-in.
inline FailingCallRun RunWithFailingCall(FailingCall call, int error, const std::function<int()>& work) {
    const uint32_t fail = SECCOMP_RET_ERRNO | (static_cast<uint32_t>(error) & SECCOMP_RET_DATA);
    // The low half of an argument, on a little-endian machine.
    auto argument = [](int n) { return static_cast<uint32_t>(offsetof(seccomp_data, args) + 8 * n); };
    std::vector<sock_filter> filter = {BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
    if (call == FailingCall::Flush) {
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fsync, 1, 0));
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fdatasync, 0, 1));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, fail));
    } else {
        // openat(folder, path, flags), which the C library's open calls: the flags are the third argument.
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3));
        filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, argument(2)));
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_DIRECTORY, 0, 1));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, fail));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog program = {static_cast<unsigned short>(filter.size()), filter.data()};

    FailingCallRun run;
    int ends[2];
    if (::pipe(ends) != 0)
        return run;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        ::dup2(ends[1], 2);
        ::close(ends[1]);
        if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
            ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
            ::_exit(255);
        const int result = work();
        std::fflush(stderr);
        ::_exit(result);
    }
    ::close(ends[1]);
    run.said = ReadAll(ends[0]);
    ::close(ends[0]);
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child)
        run.exitCode = !WIFEXITED(status) ? -2 : WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
    return run;
}
