// The programs a test starts as its child processes (a server, a window manager, the program under
// test): started with their output where the test wants it, waited for with a bound, and ended, by
// SIGKILL when they do not end in time, so that no test waits longer than its bound for one.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <functional>
#include "tests/WaitUntil.h"

// Runs body in a child process, which ends with its value (a body that execs returns 127 when the
// exec fails); the child's pid, or -1. Its standard output and error go to the files named, made
// anew ("/dev/null" silences them, nullptr keeps the test's); where one cannot be opened the child
// ends with 127 before body runs. In the child of a process with threads body may only exec, with
// all it needs made before.
inline pid_t StartChild(const std::function<int()>& body, const char* output = "/dev/null",
                        const char* errors = "/dev/null") {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    const char* paths[] = {output, errors};
    for (int stream = 1; stream <= 2; ++stream) {
        const char* path = paths[stream - 1];
        if (path == nullptr)
            continue;
        const int file = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (file < 0 || (file != stream && ::dup2(file, stream) != stream))
            ::_exit(127);
        if (file != stream)
            ::close(file);
    }
    ::_exit(body());
}

// Waits for the child, at most seconds; its wait status, or -1 when it still runs.
inline int WaitForChild(pid_t pid, int seconds) {
    int status = 0;
    pid_t ended = 0;
    WaitUntil([&] { return (ended = ::waitpid(pid, &status, WNOHANG)) != 0; }, std::chrono::seconds(seconds));
    return ended == pid ? status : -1;
}

// Ends the child: the signal first, and SIGKILL when it has not ended within 10 s.
inline void EndChild(pid_t pid, int signal = SIGTERM) {
    ::kill(pid, signal);
    if (WaitForChild(pid, 10) < 0) {
        ::kill(pid, SIGKILL);
        WaitForChild(pid, 10);
    }
}

// Waits for the child to be ready, at most the timeout: its pid; -1 when it ended first (its wait
// status then in *status) or was not ready in time (it is killed then), or pid was none.
inline pid_t AwaitReady(pid_t pid, const std::function<bool()>& ready, std::chrono::milliseconds timeout,
                        int* status = nullptr) {
    if (pid <= 0)
        return -1;
    int endedWith = 0;
    bool ended = false;
    if (WaitUntil([&] { return ready() || (ended = ::waitpid(pid, &endedWith, WNOHANG) == pid); }, timeout) && !ended)
        return pid;
    if (ended && status)
        *status = endedWith;
    if (!ended)
        EndChild(pid, SIGKILL);
    return -1;
}
