// scripts/lib/xdrive.sh as the driving scripts use it: start_display gives a run an X server of its
// own, and takes a running one only where the caller names its number; PROGRAM_FAULTS finds the
// lines of a fault in the program's error stream, and no other.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include "tests/OnThePath.h"
#include "tests/WaitUntil.h"

namespace {

// Whether the process listens on the X socket of the display number: it is the server there.
bool ServesDisplay(const std::string& pid, const std::string& number) {
    if (pid.empty() || number.empty())
        return false;
    // The socket's inode, from the kernel's list of Unix sockets (a path, or an abstract name).
    std::ifstream sockets("/proc/net/unix");
    std::string line, inode;
    const std::string path = "/tmp/.X11-unix/X" + number;
    while (inode.empty() && std::getline(sockets, line)) {
        std::istringstream fields(line);
        std::string field, last, beforeLast;
        while (fields >> field) {
            beforeLast = last;
            last = field;
        }
        if (last == path || last == "@" + path)
            inode = beforeLast;
    }
    if (inode.empty())
        return false;
    const std::string socket = "socket:[" + inode + "]";
    const std::string fds = "/proc/" + pid + "/fd/";
    for (int fd = 0; fd < 256; ++fd) {
        char target[64] = "";
        const ssize_t length = ::readlink((fds + std::to_string(fd)).c_str(), target, sizeof target - 1);
        if (length > 0 && std::string(target, static_cast<size_t>(length)) == socket)
            return true;
    }
    return false;
}

// Whether the process runs: an ended one that nobody has reaped yet (the servers the scripts leave
// go to init, which may take seconds) does not.
bool Running(const std::string& pid) {
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string line;
    if (pid.empty() || !std::getline(stat, line))
        return false;
    const size_t name = line.rfind(')');
    return name != std::string::npos && name + 2 < line.size() && line[name + 2] != 'Z' && line[name + 2] != 'X';
}

class StartDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"bash", "Xvfb", "xwininfo", "mkfifo"})
            if (!OnThePath(tool))
                GTEST_SKIP() << "needs " << tool;
    }
    void TearDown() override {
        for (const std::string& pid : servers_)
            if (Running(pid)) {
                ::kill(std::stoi(pid), SIGTERM);
                WaitUntil([&] { return !Running(pid); }, std::chrono::seconds(5));
            }
    }

    // Runs the lines in bash with the library sourced; what they print as "name value" lines. A
    // value named server is a server to end with the test.
    std::map<std::string, std::string> Run(const std::string& lines) {
        {
            std::ofstream script("run.sh");
            script << "source '" ORBALON_SCRIPTS_FOLDER "/lib/xdrive.sh'\n" << lines << "\n";
        }
        std::map<std::string, std::string> said;
        FILE* out = ::popen("bash run.sh 2>/dev/null", "r");
        if (!out)
            return said;
        char line[256];
        while (std::fgets(line, sizeof line, out)) {
            std::istringstream words(line);
            std::string name, value;
            words >> name >> value;
            said[name] = value;
            if (name.rfind("server", 0) == 0 && !value.empty())
                servers_.push_back(value);
        }
        ::pclose(out);
        return said;
    }

private:
    std::vector<std::string> servers_;
};

// A run beside another server, even one that DISPLAY names, starts its own: the server on the
// number it takes is the one it started.
TEST_F(StartDisplay, AnUnnamedDisplayIsAServerOfItsOwn) {
    auto said = Run(R"sh(
        start_display >/dev/null && echo "server1 $display_server" && echo "number1 $display_number"
        DISPLAY=":$display_number" start_display >/dev/null && echo "server2 $display_server" &&
          echo "number2 $display_number")sh");
    ASSERT_FALSE(said["number1"].empty()) << "no first server";
    ASSERT_FALSE(said["number2"].empty()) << "no second server";
    EXPECT_NE(said["number2"], said["number1"]);
    EXPECT_TRUE(ServesDisplay(said["server1"], said["number1"]));
    EXPECT_TRUE(ServesDisplay(said["server2"], said["number2"]));
    EXPECT_TRUE(Running(said["server1"]));
}

// A named number is taken as it is where a server answers there (it is not the run's to end), and
// gets a new server where none does. That number is a high one that no server holds: a low one
// that a server of the run just left may go at once to another test's server (they count up from 0).
TEST_F(StartDisplay, ANamedDisplayIsTakenWhereAServerAnswersAndStartedWhereNone) {
    auto said = Run(R"sh(
        start_display >/dev/null && echo "server1 $display_server" && echo "number1 $display_number"
        n=$display_number
        display_number="" && start_display "$n" >printed && echo "taken $display_number" &&
          echo "printed $(cat printed)-" && echo "own ${display_server:--}"
        for free in $(seq 700 999); do [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ] || break; done
        echo "free $free"
        start_display "$free" >/dev/null && echo "server2 $display_server" && echo "number2 $display_number")sh");
    ASSERT_FALSE(said["number1"].empty()) << "no first server";
    EXPECT_EQ(said["taken"], said["number1"]);
    EXPECT_EQ(said["own"], "-") << "a server it did not start counted as its own";
    EXPECT_EQ(said["printed"], "-");
    EXPECT_EQ(said["number2"], said["free"]);
    ASSERT_FALSE(said["server2"].empty()) << "no server where none answered";
    EXPECT_TRUE(ServesDisplay(said["server2"], said["number2"]));
}

// Each line of an error stream as grep "$PROGRAM_FAULTS" takes it, as the scripts search the
// program's: a fault of each kind, and the program's own words on what it went on without.
TEST(ProgramFaults, AreTheLinesOfAFaultAndNoOthers) {
    if (!OnThePath("bash") || !OnThePath("grep"))
        GTEST_SKIP() << "needs bash and grep";
    const struct {
        const char* line;
        bool fault;
    } cases[] = {
        {"X Error of failed request:  BadWindow (invalid Window parameter)", true},
        {"terminate called after throwing an instance of 'std::bad_alloc'", true},
        {"window-thread call ShowWindow from a tick pass: it does nothing in the program", true},
        {"==4242==ERROR: AddressSanitizer: heap-use-after-free on address 0x602000000010", true},
        {"engine/OGraph.cpp:120:17: runtime error: signed integer overflow", true},
        {"Orbalon: X error survived: BadWindow (request 18.0, resource 0x400007)", false},
        {"Sound: no audio output could be opened (Connection refused); playing without sound until one opens.", false},
        {"Sound: an audio output is open again; playing with sound.", false},
    };
    char stream[] = "/tmp/orbalon-faults-XXXXXX";
    const int fd = ::mkstemp(stream);
    ASSERT_GE(fd, 0);
    ::close(fd);
    {
        std::ofstream lines(stream);
        for (const auto& c : cases)
            lines << c.line << "\n";
    }
    // One answer a line: 1 for a fault.
    const std::string command = "bash -c 'source \"" ORBALON_SCRIPTS_FOLDER "/lib/xdrive.sh\" && "
                                "while IFS= read -r line; do grep -c \"$PROGRAM_FAULTS\" <<<\"$line\"; done' <" +
                                std::string(stream);
    FILE* out = ::popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::vector<std::string> answers;
    char answer[16];
    while (std::fgets(answer, sizeof answer, out))
        answers.push_back(answer);
    ::pclose(out);
    std::remove(stream);
    ASSERT_EQ(answers.size(), std::size(cases));
    for (size_t i = 0; i < answers.size(); ++i)
        EXPECT_EQ(answers[i], cases[i].fault ? "1\n" : "0\n") << cases[i].line;
}

} // namespace
