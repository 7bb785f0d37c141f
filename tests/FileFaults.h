// Files that fail the program: a named pipe in place of a file, a disk that is full, and the
// temporary of a writer that has ended.
#pragma once
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <future>
#include <string>
#include <thread>

// Runs read on a thread of its own; true when it returned within ten seconds. A read still waiting
// on the pipe then is let go by opening and closing the pipe's writing end, so that the test fails
// instead of hanging.
inline bool ReturnsWithoutWaiting(const std::string& fifo, const std::function<void()>& read) {
    std::promise<void> done;
    std::future<void> returned = done.get_future();
    std::thread reader([&] {
        read();
        done.set_value();
    });
    const bool inTime = returned.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    while (returned.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0)
            ::close(writer);
    }
    reader.join();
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
            char piece[4096];
            ssize_t got;
            while ((got = ::read(from, piece, sizeof piece)) > 0)
                text.append(piece, static_cast<size_t>(got));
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
