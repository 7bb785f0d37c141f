#include "platform/Files.h"
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <strings.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <set>
#include <vector>
#include "platform/Folders.h"
#include "platform/Headless.h"

// The Linux field of a timer's target thread, under the name its manual gives it.
#ifndef sigev_notify_thread_id
#define sigev_notify_thread_id _sigev_un._tid
#endif

namespace plat {
namespace {

// Set by tests (headless::SetProgramFolder), so that each keeps its own files; empty: the folder
// of the program file.
std::mutex gFolderMutex;
std::string gProgramFolder;

bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// The entry of the folder whose name equals the component ignoring case, or the component as
// spelled when the folder holds it exactly or holds no such entry.
std::string MatchComponent(const std::string& folder, const std::string& component) {
    if (Exists(folder + "/" + component))
        return component;
    std::string found = component;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (dirent* entry = ::readdir(d)) {
            if (::strcasecmp(entry->d_name, component.c_str()) == 0) {
                found = entry->d_name;
                break;
            }
        }
        ::closedir(d);
    }
    return found;
}

ssize_t ReadSome(int fd, void* to, size_t n) {
    ssize_t got;
    do
        got = ::read(fd, to, n);
    while (got < 0 && errno == EINTR);
    return got;
}

// The writer of a temporary named by TemporaryName for the file name base: its pid; 0 when the
// name is not one of them.
long TemporaryWriter(const std::string& name, const std::string& base) {
    const std::string prefix = base + ".", suffix = ".tmp";
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    const std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    const size_t dash = middle.find('-');
    if (dash == std::string::npos)
        return 0;
    auto isNumber = [](const std::string& text) {
        return !text.empty() && text.size() <= 10 && text.find_first_not_of("0123456789") == std::string::npos;
    };
    const std::string pid = middle.substr(0, dash);
    if (!isNumber(pid) || !isNumber(middle.substr(dash + 1)))
        return 0;
    const long value = std::strtol(pid.c_str(), nullptr, 10);
    return value > 0 && value <= INT32_MAX ? value : 0;
}

// A process that exists, whoever runs it (one of another user answers EPERM).
bool IsRunning(long pid) {
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// The folder that holds path, with its trailing '/'; "." for a bare name.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

// A new temporary beside path under a name no other writer uses, created exclusively, so that two
// copies of the program writing the same file at once never write into one. The descriptor, or -1
// (errno set).
int CreateTemporary(const std::string& path, std::string& temporary) {
    static std::atomic<unsigned> count{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = TemporaryName(path, static_cast<long>(::getpid()), count++);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // A name taken (a temporary left by a copy that was killed) is passed over.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t put = ::write(fd, data, size);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            if (put == 0)
                errno = EIO;
            return false;
        }
        data += put;
        size -= static_cast<size_t>(put);
    }
    return true;
}

// Puts the entries of path's folder on the disk: 0, or the reason it failed. A file system that
// cannot flush a folder (EINVAL) has nothing of it to flush.
int FlushFolderOf(const std::string& path) {
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return error;
}

// The lock file holds two locks, one on each of its first two bytes: the turn and the table. A copy
// takes the turn, then the table, and then lets the turn go, so that a copy waiting for the table
// holds the turn, and one that lets the table go and asks for it again at once waits behind it: the
// kernel hands a lock that is let go to none of its waiters in turn, and a copy storing again and
// again could otherwise keep a waiting one out. They are open file description
// locks, which go with the descriptor: two holders exclude each other in one process as in two, and
// a killed holder's are let go with its descriptors.
constexpr off_t kTurnByte = 0;
constexpr off_t kTableByte = 1;

// Sets (F_WRLCK) or lets go (F_UNLCK) the lock on one byte of the file, waiting for it when wait:
// 0, or the reason it failed.
int LockByte(int file, off_t byte, short type, bool wait) {
    struct flock range = {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = byte;
    range.l_len = 1;
    return ::fcntl(file, wait ? F_OFD_SETLKW : F_OFD_SETLK, &range) == 0 ? 0 : errno;
}

timespec MonotonicNow() {
    timespec now;
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return now;
}

bool Passed(const timespec& end) {
    const timespec now = MonotonicNow();
    return now.tv_sec != end.tv_sec ? now.tv_sec > end.tv_sec : now.tv_nsec >= end.tv_nsec;
}

// The signal that ends a wait for a lock. Its handler does nothing; without SA_RESTART, the waiting
// request returns EINTR.
int WaitEndSignal() {
    static const int number = [] {
        const int chosen = SIGRTMIN + 5;
        struct sigaction action = {};
        action.sa_handler = [](int) {};
        sigemptyset(&action.sa_mask);
        ::sigaction(chosen, &action, nullptr);
        return chosen;
    }();
    return number;
}

// While it lives, the calling thread gets WaitEndSignal at end, and again every few milliseconds
// after it: a signal that comes just before a request starts to wait is followed by another.
class WaitTimer {
public:
    explicit WaitTimer(const timespec& end) {
        sigset_t ending;
        sigemptyset(&ending);
        sigaddset(&ending, WaitEndSignal());
        ::pthread_sigmask(SIG_UNBLOCK, &ending, &previousMask);
        sigevent event = {};
        event.sigev_notify = SIGEV_THREAD_ID;
        event.sigev_signo = WaitEndSignal();
        event.sigev_notify_thread_id = static_cast<pid_t>(::gettid());
        armed = ::timer_create(CLOCK_MONOTONIC, &event, &timer) == 0;
        itimerspec when = {};
        when.it_value = end;
        when.it_interval.tv_nsec = 5 * 1000 * 1000;
        if (armed && ::timer_settime(timer, TIMER_ABSTIME, &when, nullptr) != 0) {
            error = errno;
            ::timer_delete(timer);
            armed = false;
        } else if (!armed) {
            error = errno;
        }
        // Not the error of a lock held by another.
        if (error == EWOULDBLOCK)
            error = ENOLCK;
    }
    ~WaitTimer() {
        if (armed)
            ::timer_delete(timer);
        ::pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    }
    WaitTimer(const WaitTimer&) = delete;
    WaitTimer& operator=(const WaitTimer&) = delete;

    // Why there is no timer; 0 when there is one.
    int error = 0;

private:
    timer_t timer{};
    bool armed = false;
    sigset_t previousMask{};
};

// Takes the lock on one byte, waiting for it when wait until end: 0, EWOULDBLOCK when another
// holder kept it, or the reason it failed.
int TakeByte(int file, off_t byte, bool wait, const timespec& end) {
    for (;;) {
        const int error = LockByte(file, byte, F_WRLCK, wait);
        if (error == EAGAIN || error == EACCES)
            return EWOULDBLOCK;
        // Another signal goes on waiting; the timer's ends the wait at its end.
        if (error != EINTR || Passed(end))
            return error == EINTR ? EWOULDBLOCK : error;
    }
}

// The table's lock, had in turn within waitMs: 0, EWOULDBLOCK when the copies before this one kept
// it for the whole wait, or the reason it cannot be had.
int TakeInTurn(int file, int waitMs) {
    timespec end = MonotonicNow();
    end.tv_sec += waitMs / 1000;
    end.tv_nsec += static_cast<long>(waitMs % 1000) * 1000 * 1000;
    if (end.tv_nsec >= 1000 * 1000 * 1000) {
        end.tv_sec += 1;
        end.tv_nsec -= 1000 * 1000 * 1000;
    }
    const bool wait = waitMs > 0;
    std::optional<WaitTimer> timer;
    if (wait) {
        timer.emplace(end);
        if (timer->error != 0)
            return timer->error;
    }
    int error = TakeByte(file, kTurnByte, wait, end);
    if (error != 0)
        return error;
    error = TakeByte(file, kTableByte, wait, end);
    LockByte(file, kTurnByte, F_UNLCK, false);
    return error;
}

} // namespace

class RegularFileStream::Buffer : public std::streambuf {
public:
    explicit Buffer(int fd) : fd(fd) {}
    ~Buffer() override {
        if (fd >= 0)
            ::close(fd);
    }
    bool IsOpen() const { return fd >= 0; }

protected:
    int_type underflow() override {
        const ssize_t got = ReadSome(fd, bytes, sizeof bytes);
        if (got <= 0)
            return traits_type::eof();
        setg(bytes, bytes, bytes + got);
        return traits_type::to_int_type(bytes[0]);
    }
    pos_type seekoff(off_type offset, std::ios_base::seekdir dir, std::ios_base::openmode) override {
        // The file position is past the bytes read ahead but not yet taken.
        if (dir == std::ios_base::cur)
            offset -= egptr() - gptr();
        const int whence = dir == std::ios_base::beg ? SEEK_SET : dir == std::ios_base::cur ? SEEK_CUR : SEEK_END;
        const off_t at = ::lseek(fd, static_cast<off_t>(offset), whence);
        setg(bytes, bytes, bytes);
        return at < 0 ? pos_type(off_type(-1)) : pos_type(off_type(at));
    }
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override {
        return seekoff(off_type(position), std::ios_base::beg, which);
    }

private:
    int fd;
    char bytes[8192];
};

int OpenRegularFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat status;
    const int error = ::fstat(fd, &status) != 0 ? errno : S_ISREG(status.st_mode) ? 0 : EINVAL;
    if (error != 0) {
        ::close(fd);
        errno = error;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool ReadRegularFile(const std::string& path, std::vector<uint8_t>& bytes, size_t maxSize) {
    bytes.clear();
    const int fd = OpenRegularFile(path);
    if (fd < 0)
        return false;
    struct stat status;
    bool whole = ::fstat(fd, &status) == 0 && static_cast<uint64_t>(status.st_size) <= maxSize;
    if (whole)
        bytes.reserve(static_cast<size_t>(status.st_size));
    uint8_t piece[10240];
    ssize_t got = 0;
    // A file that grows while it is read is still read no further than the limit.
    while (whole && (got = ReadSome(fd, piece, sizeof piece)) > 0) {
        whole = bytes.size() + static_cast<size_t>(got) <= maxSize;
        if (whole)
            bytes.insert(bytes.end(), piece, piece + got);
    }
    const int error = got < 0 ? errno : whole ? 0 : EFBIG;
    ::close(fd);
    if (error != 0) {
        bytes.clear();
        errno = error;
        return false;
    }
    return true;
}

bool PathExists(const std::string& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0;
}

bool IsUnreadableFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    // A folder on the way that may not be searched hides whether the file is there at all.
    return errno == EACCES && PathExists(path);
}

void SayUnusableFile(const std::string& path, const std::string& line) {
    static std::mutex mutex;
    static std::set<std::string> said;
    // One name in two folders is two files.
    std::string file = path;
    if (file.empty() || file[0] != '/') {
        char* here = ::getcwd(nullptr, 0);
        file = std::string(here ? here : "") + "/" + file;
        std::free(here);
    }
    std::lock_guard<std::mutex> hold(mutex);
    if (said.insert(file).second)
        std::fprintf(stderr, "%s\n", line.c_str());
}

RegularFileStream::RegularFileStream(const std::string& path)
    : std::istream(nullptr), buffer(new Buffer(OpenRegularFile(path))) {
    init(buffer.get());
    if (!buffer->IsOpen())
        setstate(std::ios_base::failbit);
}

RegularFileStream::~RegularFileStream() = default;

std::string TemporaryName(const std::string& path, long pid, unsigned count) {
    return path + "." + std::to_string(pid) + "-" + std::to_string(count) + ".tmp";
}

FileReplacement ReplaceFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FileReplacement result;
    std::string temporary;
    const int fd = CreateTemporary(path, temporary);
    if (fd < 0) {
        result.error = errno;
        return result;
    }
    // The data goes to the disk before the move does: a file system may otherwise keep the move and
    // lose the data in a crash.
    bool written = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && ::rename(temporary.c_str(), path.c_str()) == 0) {
        // Replaced all the same when this fails: the old file is gone and readers see the new one.
        result.replaced = true;
        result.error = FlushFolderOf(path);
        return result;
    }
    if (written)
        error = errno;
    ::unlink(temporary.c_str());
    result.error = error;
    return result;
}

int CopyToNewFile(const std::string& from, const std::string& to) {
    const int in = OpenRegularFile(from);
    if (in < 0)
        return errno;
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return error;
    }
    uint8_t piece[10240];
    ssize_t got;
    bool copied = true;
    while (copied && (got = ReadSome(in, piece, sizeof piece)) != 0)
        copied = got > 0 && WriteAll(out, piece, static_cast<size_t>(got));
    // On the disk before the caller goes on: a crash must not leave the name without its data.
    copied = copied && ::fsync(out) == 0;
    int error = copied ? 0 : errno;
    if (::close(out) != 0 && copied)
        error = errno;
    ::close(in);
    if (error != 0)
        ::unlink(to.c_str());
    return error;
}

FileLock::FileLock(const std::string& path, int waitMs) {
    // Never through a link; created for this user alone, so that no one else can hold it; without
    // blocking, so that a named pipe in its place does not hold up the writer. Only a regular file of
    // this user's with no other name is the program's own: nothing is written into it, but a file
    // taken for it could be one that matters elsewhere.
    const int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (file < 0) {
        error = errno;
        return;
    }
    struct stat status;
    error = ::fstat(file, &status) != 0    ? errno
            : !S_ISREG(status.st_mode)     ? EINVAL
            : status.st_nlink != 1         ? EMLINK
            : status.st_uid != ::geteuid() ? EPERM
                                           : 0;
    // One that an earlier version made for others to open too.
    if (error == 0 && (status.st_mode & 077) != 0)
        ::fchmod(file, 0600);
    if (error == 0)
        error = TakeInTurn(file, waitMs);
    if (error != 0) {
        ::close(file);
        return;
    }
    fd = file;
}

FileLock::~FileLock() {
    if (fd < 0)
        return;
    // Let go at once, though a started program may still share the descriptor until its exec.
    LockByte(fd, kTableByte, F_UNLCK, false);
    ::close(fd);
}

void RemoveLeftoverTemporaries(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = FolderOf(path);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (base.empty())
        return;
    DIR* d = ::opendir(folder.c_str());
    if (d == nullptr)
        return;
    std::vector<std::string> leftovers;
    while (dirent* entry = ::readdir(d)) {
        const long writer = TemporaryWriter(entry->d_name, base);
        if (writer > 0 && !IsRunning(writer))
            leftovers.push_back(entry->d_name);
    }
    ::closedir(d);
    for (const std::string& name : leftovers)
        ::unlink((slash == std::string::npos ? name : folder + name).c_str());
}

std::string ProgramFile() {
    std::vector<char> buffer(4096);
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    return n > 0 ? std::string(buffer.data(), static_cast<size_t>(n)) : std::string();
}

std::string ProgramFolder() {
    {
        std::lock_guard<std::mutex> hold(gFolderMutex);
        if (!gProgramFolder.empty())
            return gProgramFolder;
    }
    const std::string file = ProgramFile();
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string("./") : file.substr(0, slash + 1);
}

std::string PlaceInFolder(const std::string& folder, const std::string& name) {
    if (name.size() < 2)
        return std::string();
    if (name.find(':') != std::string::npos || name.find("\\\\") != std::string::npos)
        return name;
    // Only the name is spelled the program's way; the folder is a path of this system as it stands.
    return ResolvePathIn(folder, name[0] == '\\' ? name.substr(1) : name);
}

std::string ProgramFilePath(const std::string& name) {
    return PlaceInFolder(AssetFolder(), name);
}

std::string ResolvePath(const std::string& name) {
    if (name.find(':') != std::string::npos || name.find("\\\\") != std::string::npos)
        return name;
    return ResolvePathIn(!name.empty() && name[0] == '/' ? "/" : "", name);
}

std::string ResolvePathIn(const std::string& folder, const std::string& name) {
    std::string resolved = folder;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("\\/", start);
        if (end == std::string::npos)
            end = name.size();
        const std::string component = name.substr(start, end - start);
        start = end + 1;
        if (component.empty())
            continue;
        const std::string match = component == "." || component == ".."
                                      ? component
                                      : MatchComponent(resolved.empty() ? "." : resolved, component);
        if (!resolved.empty() && resolved.back() != '/')
            resolved += '/';
        resolved += match;
    }
    return resolved;
}

namespace headless {

void SetProgramFolder(const std::string& folder) {
    std::lock_guard<std::mutex> hold(gFolderMutex);
    gProgramFolder = folder.empty() || folder.back() == '/' ? folder : folder + '/';
}

} // namespace headless
} // namespace plat
