// The SDL backend on an X display of the test's own: what the program leaves when it is killed
// while a message box is up, and how it ends when the display goes.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include "PrivateDisplay.h"
#include "platform/MessageQueue.h"
#include "platform/Platform.h"
#include "platform/Shell.h"
#include "platform/Window.h"
#include "platform/internal/ChildrenEndWithThread.h"
#include "platform/internal/WindowState.h"
#include "tests/ReadAll.h"

namespace {

// Seconds any one wait of these tests may take on a loaded machine.
constexpr int kBound = 30;
// Seconds a process killed already may take to end: it has only to be run once.
constexpr int kEnding = 5;

std::string StatusText(int status) {
    if (status < 0)
        return "still running";
    if (WIFSIGNALED(status))
        return "killed by signal " + std::to_string(WTERMSIG(status));
    return "exit " + std::to_string(WEXITSTATUS(status));
}

bool KilledBy(int status, int signal) {
    return status >= 0 && WIFSIGNALED(status) && WTERMSIG(status) == signal;
}

// The layer on the display with one window shown; false when it could not start.
bool StartWithAWindow() {
    if (!plat::Init(plat::Backend::Sdl))
        return false;
    plat::WindowDesc desc;
    desc.title = "Orbalon";
    desc.clientWidth = 200;
    desc.clientHeight = 100;
    const plat::Hwnd window = plat::CreateWindow(desc);
    return window != 0 && plat::ShowWindow(window, plat::SW_SHOW);
}

class OnAPrivateDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XvfbInstalled())
            GTEST_SKIP() << "needs Xvfb (the package xvfb)";
        ASSERT_TRUE(server.Running()) << "Xvfb did not start";
    }

    PrivateXServer server;
};

// The box is shown by a process that SDL forks; killed, the program takes it along.
TEST_F(OnAPrivateDisplay, AMessageBoxEndsWithTheProgramKilledWhileItIsUp) {
    for (const int signal : {SIGTERM, SIGKILL}) {
        OrphansComeBack orphans;
        // A caption of its own: the box of the case before may not have gone from the screen yet.
        const std::string caption = "ERROR " + std::to_string(signal);
        const pid_t program = StartOnDisplay(server.Name(), "program.err", [&] {
            if (!StartWithAWindow())
                return 3;
            plat::MessageBox(0, "Could not read clip: clp\\Balls\\ball0.clp", caption);
            return 0;
        });
        ASSERT_GT(program, 0);
        orphans.Track(program);
        const pid_t box = WaitForChildOf(program, kBound);
        ASSERT_GT(box, 0) << "no box process; " << ReadAll("program.err");
        orphans.Track(box);
        ASSERT_TRUE(WaitForShownWindow(server.Name(), caption, kBound)) << ReadAll("program.err");
        ::kill(program, signal);
        ASSERT_TRUE(KilledBy(WaitForChild(program, kBound), signal));
        // The box's death signal went as the program's window thread ended, before the program
        // could be reaped: the box has only to end.
        const int boxStatus = WaitForChild(box, kEnding);
        ASSERT_TRUE(KilledBy(boxStatus, SIGKILL)) << "signal " << signal << ": the box " << StatusText(boxStatus);
    }
}

// What the guard does for the box, seen without a display: the child it covers is killed with its
// parent, also after it became another program (as zenity is started).
TEST(ChildrenEndWithThread, AChildThatStartedAnotherProgramEndsWithItsKilledParent) {
    OrphansComeBack orphans;
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const pid_t parent = ::fork();
    if (parent == 0) {
        plat::ChildrenEndWithThread guard;
        const pid_t child = ::fork();
        if (child == 0) {
            ::execlp("sleep", "sleep", "600", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (::write(ends[1], &child, sizeof child) != sizeof child)
            ::_exit(1);
        for (;;)
            ::pause();
    }
    ASSERT_GT(parent, 0);
    ::close(ends[1]);
    orphans.Track(parent);
    pid_t child = -1;
    ASSERT_TRUE(WaitForByte(ends[0], kBound));
    ASSERT_EQ(::read(ends[0], &child, sizeof child), static_cast<ssize_t>(sizeof child));
    ::close(ends[0]);
    orphans.Track(child);
    ASSERT_TRUE(WaitForProgram(child, "sleep", kBound));
    ::kill(parent, SIGKILL);
    EXPECT_TRUE(KilledBy(WaitForChild(parent, kBound), SIGKILL));
    const int status = WaitForChild(child, kBound);
    EXPECT_TRUE(KilledBy(status, SIGKILL)) << "the child " << StatusText(status);
}

// Xlib's own handler would end the program with its line and exit(), whose handlers destroy what
// other threads still use; ours says which display went, in one line, and ends at once.
TEST_F(OnAPrivateDisplay, TheServerGoingEndsTheProgramWithItsOwnLine) {
    OrphansComeBack orphans;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t program = StartOnDisplay(server.Name(), "program.err", [&] {
        if (!StartWithAWindow())
            return 3;
        if (::write(ready[1], "!", 1) != 1)
            return 4;
        plat::Msg msg;
        while (plat::GetMessage(msg))
            plat::DispatchMessage(msg);
        return 0;
    });
    ASSERT_GT(program, 0);
    orphans.Track(program);
    ::close(ready[1]);
    ASSERT_TRUE(WaitForByte(ready[0], kBound)) << ReadAll("program.err");
    ::close(ready[0]);
    const std::string display = server.Name();
    server.Kill();
    const int status = WaitForChild(program, kBound);
    ASSERT_TRUE(status >= 0 && WIFEXITED(status)) << StatusText(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(ReadAll("program.err"), "Orbalon: the display " + display + " went away\n");
}

// The program's own end: every window gone, the layer closing SDL's video, when the server goes.
// Xlib's handler, put back too early, would end the program with its own line instead.
TEST_F(OnAPrivateDisplay, TheServerGoingWhileTheLayerEndsEndsTheProgramWithItsOwnLine) {
    OrphansComeBack orphans;
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t program = StartOnDisplay(server.Name(), "program.err", [&] {
        if (!StartWithAWindow())
            return 3;
        plat::DestroyAllWindows();
        if (::write(ready[1], "!", 1) != 1 || ReadByte(go[0], kBound) == 0)
            return 4;
        plat::Shutdown();
        return 0;
    });
    ASSERT_GT(program, 0);
    orphans.Track(program);
    ::close(ready[1]);
    ::close(go[0]);
    ASSERT_EQ(ReadByte(ready[0], kBound), '!') << ReadAll("program.err");
    ::close(ready[0]);
    const std::string display = server.Name();
    server.Kill();
    ASSERT_EQ(::write(go[1], "!", 1), 1);
    ::close(go[1]);
    const int status = WaitForChild(program, kBound);
    ASSERT_TRUE(status >= 0 && WIFEXITED(status)) << StatusText(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(ReadAll("program.err"), "Orbalon: the display " + display + " went away\n");
}

} // namespace
