// File names as the program spells them (Windows style), the program's folder, and the way the
// program opens the files it reads and replaces the files it writes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// Full path of the program file, from /proc/self/exe.
std::string ProgramFile();
// Its folder, with a trailing '/' (unless a test set another: headless::SetProgramFolder).
std::string ProgramFolder();
// The program's rule for the names of its own files: a name shorter than two characters gives the
// empty path; a name holding a colon or two consecutive backslashes is used as given; any other
// name is placed in the folder (one leading backslash dropped).
std::string PlaceInFolder(const std::string& folder, const std::string& name);
// A name of the program's pictures and sounds placed by that rule in their folder (AssetFolder in
// platform/Folders.h: the program's own, unless it runs installed).
std::string ProgramFilePath(const std::string& name);

// Turns a Windows-style name ("clp\Balls\ball0.clp", relative to the current directory unless it
// starts with '/') into a path to open: backslashes separate components, and each existing
// component is matched exactly first, then case-insensitively. Components that do not exist are
// kept as spelled (new files are created so). Names holding a colon or two consecutive backslashes
// are returned unchanged.
std::string ResolvePath(const std::string& name);
// The same matching for a name below folder, a path of this system taken as it stands: a colon or
// a backslash in the folder is part of a folder name there, not a drive or a separator.
std::string ResolvePathIn(const std::string& folder, const std::string& name);

// Every file the program reads is opened here: without blocking, so that a named pipe, a device or
// a folder in its place never holds up the thread that reads it, and only when it is a regular
// file. The descriptor (blocking again, closed on exec), or -1 with errno set (EINVAL for a file
// that is not a regular one).
int OpenRegularFile(const std::string& path);
// The whole of a regular file of at most maxSize bytes, opened as above. False (bytes empty) when
// it cannot be opened so, is larger, or a read fails, with errno set: as OpenRegularFile sets it,
// EFBIG, or the read's.
bool ReadRegularFile(const std::string& path, std::vector<uint8_t>& bytes, size_t maxSize);

// Something is at path (a link is followed: one that leads nowhere is nothing).
bool PathExists(const std::string& path);
// A file is at path that this process may not read: its mode or its owner refuse it.
bool IsUnreadableFile(const std::string& path);
// Says on standard error, in the line given, that the file at path is there but cannot be used;
// once per file for the whole run (a relative path names one in the current folder), however often
// the file is asked for again.
void SayUnusableFile(const std::string& path, const std::string& line);

// A regular file opened as above, read as a stream that can seek; failed when it could not be
// opened so.
class RegularFileStream : public std::istream {
public:
    explicit RegularFileStream(const std::string& path);
    ~RegularFileStream() override;

private:
    class Buffer;
    std::unique_ptr<Buffer> buffer;
};

// A file is written under a temporary name beside it and then moved over it: "<path>.<pid>-<n>.tmp",
// the writing process and a count, so that two copies of the program never share one.
std::string TemporaryName(const std::string& path, long pid, unsigned count);

// What ReplaceFile did. Not replaced: path is as it was, and error says why. Replaced with an error:
// the new file is in place and every reader sees it, but its folder could not be flushed, so it may
// not survive a crash of the machine.
struct FileReplacement {
    bool replaced = false;
    int error = 0;
};
// Writes bytes to a temporary of this process beside path (created exclusively; a name left by a
// writer that was killed is passed over) and moves it over path, so that a reader sees the whole old
// or the whole new file. The temporary is flushed to the disk before the move and the folder after
// it: after a crash of the machine path holds the old or the new bytes, never a name without its
// data. A temporary that cannot be written whole, flushed or moved is removed.
FileReplacement ReplaceFile(const std::string& path, const std::vector<uint8_t>& bytes);

// Copies the regular file from, whole, to a new file to, created exclusively (never over anything
// already there) and flushed to the disk: 0, or the reason it failed (EEXIST when to is taken); a
// copy that failed is removed.
int CopyToNewFile(const std::string& from, const std::string& to);

// An advisory lock on the file at path (created when missing, never removed), which a writer holds
// across the read, the change and the write of a file that several copies of the program change,
// so that none writes over what another wrote meanwhile. Two holders exclude each other, in two
// processes or in one. The lock goes with the process that held it: a copy killed while it held
// one never blocks the next. The file is never followed through a link and nothing is written
// into it; anything but a regular file of this user's with no other name is refused, and one made
// is this user's alone.
class FileLock {
public:
    // Waits at most waitMs, whatever the holders do meanwhile, and in turn: a copy that lets the
    // lock go and asks for it again at once waits behind the one that was waiting.
    FileLock(const std::string& path, int waitMs);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Held() const { return fd >= 0; }
    // Why it is not held: EWOULDBLOCK when others held it for the whole wait; otherwise why it cannot
    // be had: the open's reason (ELOOP for a link), EINVAL for a file that is not a regular one,
    // EMLINK for one with another name, EPERM for another user's.
    int error = 0;

private:
    int fd = -1;
};

// Removes the temporaries of path left by writers that are no longer running (killed between the
// write and the move); one of a running process, this one included, stays, as do all other files.
void RemoveLeftoverTemporaries(const std::string& path);

} // namespace plat
