#include "FileIO.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <linux/falloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "SaveFaultForTests.h"

namespace kestrow {

namespace {

test_seam::TSaveHook& SaveHook() {
    static test_seam::TSaveHook hook;
    return hook;
}

[[noreturn]] void ThrowOpenError(const std::string& fileName, int errorCode) {
    throw EFOpenError("Cannot open file \"" + fileName + "\". " + std::strerror(errorCode));
}

[[noreturn]] void ThrowCreateError(const std::string& fileName, int errorCode) {
    throw EFCreateError("Cannot create file \"" + fileName + "\". " + std::strerror(errorCode));
}

[[noreturn]] void ThrowTooLarge(const std::string& fileName, const TReadRule& rule) {
    const std::string limit = rule.MaxBytes % kMiB == 0 ? std::to_string(rule.MaxBytes / kMiB) + " MiB"
                                                        : std::to_string(rule.MaxBytes) + " bytes";
    throw EFOpenError("Cannot open file \"" + fileName + "\". It is larger than " + limit + ", the limit for " + rule.What);
}

// What a name that is neither a file nor a folder stands for, for messages.
const char* KindOfFile(mode_t mode) {
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "something other than a file";
}

// Owns a file descriptor and closes it on every way out.
class TFileDescriptor {
public:
    explicit TFileDescriptor(int fd) : fd_(fd) {}
    ~TFileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;

    int Get() const { return fd_; }

    // Closes now and gives close's own error, 0 if none: a full disk may show first here.
    int Close() {
        const int fd = std::exchange(fd_, -1);
        return fd < 0 || ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// Removes the temporary file on every way out unless it has been renamed into place.
class TTemporaryFile {
public:
    explicit TTemporaryFile(std::string name) : name_(std::move(name)) {}
    ~TTemporaryFile() {
        if (!name_.empty()) ::unlink(name_.c_str());
    }
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;

    void Release() { name_.clear(); }

private:
    std::string name_;
};

// Asks the test seam, if one is installed, whether this step fails; 0 when it goes ahead.
int InjectedFault(test_seam::TSaveStep step, const std::string& path) {
    const test_seam::TSaveHook& hook = SaveHook();
    return hook ? hook(step, path) : 0;
}

// Each write() gets at most this much, so a failure part-way through a large file is a real case.
constexpr size_t kWriteChunk = size_t(1) << 16;

// 0 when every byte is written, else the errno value.
int WriteAll(int fd, std::string_view content, const std::string& path) {
    while (!content.empty()) {
        const size_t chunk = std::min(content.size(), kWriteChunk);
        if (const int fault = InjectedFault(test_seam::TSaveStep::Write, path)) {
            [[maybe_unused]] const ssize_t half = ::write(fd, content.data(), chunk / 2);
            return fault;
        }
        const ssize_t n = ::write(fd, content.data(), chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        content.remove_prefix(size_t(n));
    }
    return 0;
}

int SyncFile(int fd, const std::string& path) {
    if (const int fault = InjectedFault(test_seam::TSaveStep::Sync, path)) return fault;
    return ::fsync(fd) == 0 ? 0 : errno;
}

int TruncateFile(int fd, size_t size, const std::string& path) {
    if (const int fault = InjectedFault(test_seam::TSaveStep::Truncate, path)) return fault;
    return ::ftruncate(fd, off_t(size)) == 0 ? 0 : errno;
}

int CloseFile(TFileDescriptor& file, const std::string& path) {
    const int fault = InjectedFault(test_seam::TSaveStep::Close, path);
    const int error = file.Close();
    return fault ? fault : error;
}

// Makes sure the disk has room for size bytes before a byte of the file changes; the file's
// length stays as it is. A file system that cannot reserve space is no error: the old content
// kept in memory covers that case.
int ReserveSpace(int fd, size_t size, const std::string& path) {
    if (const int fault = InjectedFault(test_seam::TSaveStep::Reserve, path)) return fault;
    if (size == 0 || ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(size)) == 0) return 0;
    return errno == EOPNOTSUPP || errno == ENOSYS ? 0 : errno;
}

// Where a save through a chain of symbolic links lands: the file the last link names, which
// need not exist yet. A relative link is read from its own folder.
std::string ResolveLinks(const std::string& fileName) {
    std::filesystem::path path(fileName);
    for (int hops = 0; hops < 40; ++hops) {  // the system's own limit on a chain of links
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path.string();
        std::error_code error;
        const std::filesystem::path next = std::filesystem::read_symlink(path, error);
        if (error) return path.string();
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return path.string();
}

// Creates a fresh file named `stem` plus a random suffix in folder, with the given mode (the
// umask still applies). -1 with errno set when it cannot.
int OpenFreshFile(const std::filesystem::path& folder, const std::string& stem, mode_t mode, std::string& name) {
    static std::mt19937 random{std::random_device{}()};
    static constexpr char kLetters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix;
        for (int i = 0; i < 6; ++i) suffix += kLetters[random() % 36];
        name = (folder / (stem + suffix)).string();
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// The start of every temporary file's name beside target: "out.xsb.tmp-". A short stem keeps
// the whole name within the system's name limit.
std::string TemporaryPrefix(const std::filesystem::path& target) {
    return target.filename().string().substr(0, 200) + ".tmp-";
}

// Creates a fresh file beside target, named "out.xsb.tmp-<process id>-<6 letters>" so that a file
// left by a killed save can be told from one a running save still writes. Mode 0666 lets the
// umask decide, as for any new file.
int OpenTemporaryFile(const std::string& target, std::string& tempName) {
    const std::filesystem::path path(target);
    return OpenFreshFile(path.parent_path(), TemporaryPrefix(path) + std::to_string(::getpid()) + "-", 0666, tempName);
}

// The process id in a temporary file's name made by OpenTemporaryFile for target, or 0 when the
// name is not one of those.
pid_t TemporaryFileOwner(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return 0;
    name.remove_prefix(prefix.size());
    const size_t dash = name.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash > 9 || name.size() != dash + 7) return 0;
    pid_t pid = 0;
    for (const char c : name.substr(0, dash)) {
        if (c < '0' || c > '9') return 0;
        pid = pid * 10 + (c - '0');
    }
    for (const char c : name.substr(dash + 1))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return 0;
    return pid;
}

// Whether the process may still be writing its file: only a process the system says is gone
// (ESRCH) is taken for dead; one of another user (EPERM) lives.
bool ProcessLives(pid_t pid) { return pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH; }

// Makes the rename itself durable; a failure here cannot be undone, so it is not reported.
void SyncFolderOf(const std::string& target) {
    const std::filesystem::path parent = std::filesystem::path(target).parent_path();
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    TFileDescriptor guard(fd);
    ::fsync(fd);
}

// Writes text over an open file from its start, cuts it to that length and makes it durable.
// 0, or the first errno value met.
int OverwriteFile(TFileDescriptor& file, std::string_view text, const std::string& path) {
    if (::lseek(file.Get(), 0, SEEK_SET) < 0) return errno;
    if (const int error = WriteAll(file.Get(), text, path)) return error;
    if (const int error = TruncateFile(file.Get(), text.size(), path)) return error;
    return SyncFile(file.Get(), path);
}

// Puts the old content back after a failed write in place. 0, or why it could not.
int WriteBack(const std::string& target, std::string_view old) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    TFileDescriptor file(fd);
    if (const int error = OverwriteFile(file, old, target)) return error;
    return CloseFile(file, target);
}

// Keeps a full copy of the old content where the user may find it: the temporary folder, else
// the home folder. The copy's path, or "" with `why` saying what the first folder refused.
std::string KeepCopyElsewhere(const std::string& target, std::string_view old, std::string& why) {
    std::vector<std::filesystem::path> folders;
    std::error_code error;
    if (std::filesystem::path temp = std::filesystem::temp_directory_path(error); !error) folders.push_back(temp);
    if (const char* home = std::getenv("HOME"); home && *home) folders.emplace_back(home);
    const std::string stem = std::filesystem::path(target).filename().string().substr(0, 200) + ".kestrow-old-";
    why = std::strerror(ENOENT);  // neither folder is known
    for (size_t i = 0; i < folders.size(); ++i) {
        std::string copy;
        const int fd = OpenFreshFile(folders[i], stem, 0600, copy);  // the old content may be private
        int failure = fd < 0 ? errno : 0;
        if (fd >= 0) {
            TTemporaryFile unlessKept(copy);
            TFileDescriptor file(fd);
            failure = WriteAll(fd, old, copy);
            if (!failure) failure = SyncFile(fd, copy);
            if (!failure) failure = CloseFile(file, copy);
            if (!failure) {
                unlessKept.Release();
                return copy;
            }
        }
        if (i == 0) why = "\"" + folders[i].string() + "\": " + std::strerror(failure);
    }
    return "";
}

// A file that cannot be replaced whole (its folder takes no new file, or its owner could not be
// kept) is written in place. Before a byte of it changes, its old content is read and a full copy
// of it written to the temporary folder: a save killed part-way leaves the file half new, half
// old, and that copy is then the old content's only whole form. Without the copy the save is
// refused. The room for the new content is reserved first, so a full disk refuses the save up
// front; a write that fails later is undone by writing the old content back, and the copy goes
// again once the file is whole, old or new. Where even the write back fails, the message names
// the copy.
void WriteInPlaceKeepingOld(const std::string& fileName, const std::string& target, TFileDescriptor& file,
                            std::string_view content) {
    const std::string refused = "Cannot create file \"" + fileName + "\". It can only be written in place, and ";
    std::string old;
    try {
        ReadFileText(target, old, kKeptFileRead);
    } catch (const EFOpenError& e) {
        // Without the old content a failed write could not be undone.
        throw EFCreateError(refused + "its old content could not be kept meanwhile: " + e.what());
    }
    std::string why;
    const std::string copy = KeepCopyElsewhere(target, old, why);
    if (copy.empty())
        throw EFCreateError(refused + "no copy of its old content could be kept first, in the temporary or the "
                            "home folder: " + why);
    TTemporaryFile copyUnlessNeeded(copy);
    if (const int error = ReserveSpace(file.Get(), content.size(), target)) {
        ::ftruncate(file.Get(), off_t(old.size()));  // frees what was reserved; the content is untouched
        ThrowCreateError(fileName, error);
    }
    int error = OverwriteFile(file, content, target);
    if (!error) error = CloseFile(file, target);
    if (!error) return;

    const int writeBackError = WriteBack(target, old);
    if (!writeBackError) ThrowCreateError(fileName, error);
    copyUnlessNeeded.Release();
    throw EFCreateError("Cannot create file \"" + fileName + "\". " + std::strerror(error) +
                        ". Its old content could not be written back either (" + std::strerror(writeBackError) +
                        "); a full copy of it is in \"" + copy + "\"");
}

// A device or a pipe cannot be replaced, and has no old content to keep. Opened without waiting:
// a pipe that no program reads is refused at once rather than holding the program at the open.
void WriteStream(const std::string& fileName, std::string_view content, bool pipe) {
    const int fd = ::open(fileName.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0 && pipe && errno == ENXIO)
        throw EFCreateError("Cannot create file \"" + fileName + "\". It is a pipe that no program reads");
    if (fd < 0) ThrowCreateError(fileName, errno);
    TFileDescriptor file(fd);
    // Its reader is there: the content goes down as fast as the reader takes it.
    if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) ThrowCreateError(fileName, errno);
    if (const int error = WriteAll(fd, content, fileName)) ThrowCreateError(fileName, error);
    if (const int error = CloseFile(file, fileName)) ThrowCreateError(fileName, error);
}

// The atomic path: the content goes to a temporary file beside the target, which then takes
// the target's place; a failure at any point leaves the target as it was and no temporary file
// behind. False, with nothing changed, when the replacement could not keep what the old file
// had: the folder takes no new file, or the old file's owner cannot be given to the new one.
// Throws EFCreateError for any other failure.
bool ReplaceWhole(const std::string& fileName, const std::string& target, const struct stat* old,
                  std::string_view content) {
    std::string tempName;
    const int fd = OpenTemporaryFile(target, tempName);
    if (fd < 0) {
        // Creating the target itself would fail the same way, so only an old file goes on in place.
        if ((errno == EACCES || errno == EPERM) && old) return false;
        ThrowCreateError(fileName, errno);
    }
    TTemporaryFile temp(tempName);
    TFileDescriptor file(fd);
    if (old) {
        // Owner first: a change of owner clears the set-id bits that the mode then restores.
        struct stat made {};
        if (::fstat(fd, &made) != 0) ThrowCreateError(fileName, errno);
        if ((made.st_uid != old->st_uid || made.st_gid != old->st_gid) &&
            ::fchown(fd, old->st_uid, old->st_gid) != 0)
            return false;  // only root gives files away: the user may write this one, not own it
        if (::fchmod(fd, old->st_mode & 07777) != 0) ThrowCreateError(fileName, errno);
    }
    if (const int error = WriteAll(fd, content, tempName)) ThrowCreateError(fileName, error);
    if (const int error = SyncFile(fd, tempName)) ThrowCreateError(fileName, error);
    if (const int error = CloseFile(file, tempName)) ThrowCreateError(fileName, error);

    const int fault = InjectedFault(test_seam::TSaveStep::Rename, tempName);
    if (fault || ::rename(tempName.c_str(), target.c_str()) != 0) ThrowCreateError(fileName, fault ? fault : errno);
    temp.Release();
    SyncFolderOf(target);
    return true;
}

// How long a wait on a pipe goes before it looks at the stop again: well within the 100 ms in
// which a stop is to be seen.
constexpr int kPipeWaitMs = 10;

// Waits until the pipe has bytes to read or its writer has come and gone: the first wait is the
// one a blocking open would have made for a writer. With a stop flag the wait looks at it every
// few milliseconds and throws EReadStopped once it is set; without one it waits as long as it takes.
void WaitForPipe(int fd, const std::string& fileName, TStopFlag stop) {
    pollfd ready{fd, POLLIN, 0};
    for (;;) {
        if (StopAsked(stop)) throw EReadStopped();
        const int n = ::poll(&ready, 1, stop ? kPipeWaitMs : -1);
        if (n > 0) return;
        if (n < 0 && errno != EINTR) ThrowOpenError(fileName, errno);
    }
}

}  // namespace

bool ReadFileText(const std::string& fileName, std::string& text, const TReadRule& rule, TStopFlag stop) {
    text.clear();
    // Not blocking: a pipe without a writer, or a device, must not hold the program at the open.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return false;
        ThrowOpenError(fileName, errno);
    }
    TFileDescriptor file(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0) ThrowOpenError(fileName, errno);
    if (S_ISDIR(st.st_mode)) ThrowOpenError(fileName, EISDIR);
    const bool pipe = S_ISFIFO(st.st_mode);
    if (!S_ISREG(st.st_mode) && !(pipe && rule.Pipes))
        throw EFOpenError("Cannot open file \"" + fileName + "\". It is " + KindOfFile(st.st_mode) +
                          (rule.Pipes ? ", not a file or a pipe" : ", not a file"));
    if (S_ISREG(st.st_mode) && uint64_t(st.st_size) > rule.MaxBytes) ThrowTooLarge(fileName, rule);
    if (!pipe) text.reserve(size_t(st.st_size));

    char buffer[1 << 16];
    for (;;) {
        if (pipe) WaitForPipe(fd, fileName, stop);
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR || (pipe && errno == EAGAIN)) continue;
            ThrowOpenError(fileName, errno);
        }
        if (n == 0) break;
        if (StopAsked(stop)) throw EReadStopped();
        // A pipe, or a file that grows while it is read, stops at the limit.
        if (text.size() + size_t(n) > rule.MaxBytes) ThrowTooLarge(fileName, rule);
        text.append(buffer, size_t(n));
    }
    return true;
}

void CheckReadLimit(const std::string& fileName, uint64_t size, const TReadRule& rule) {
    if (size > rule.MaxBytes) ThrowTooLarge(fileName, rule);
}

void RemoveStaleTemporaryFiles(const std::string& fileName) {
    const std::filesystem::path target(ResolveLinks(fileName));
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const std::string prefix = TemporaryPrefix(target);
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const pid_t owner = TemporaryFileOwner(entry->path().filename().native(), prefix);
        if (owner > 0 && !ProcessLives(owner)) ::unlink(entry->path().c_str());  // another user's may stay
    }
}

void WriteFileText(const std::string& fileName, std::string_view content) {
    if (const int fault = InjectedFault(test_seam::TSaveStep::Begin, fileName)) ThrowCreateError(fileName, fault);
    struct stat old {};
    const bool exists = ::stat(fileName.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) ThrowCreateError(fileName, EISDIR);
    if (exists && !S_ISREG(old.st_mode)) return WriteStream(fileName, content, S_ISFIFO(old.st_mode));

    const std::string target = ResolveLinks(fileName);
    RemoveStaleTemporaryFiles(target);
    if (!exists) {
        ReplaceWhole(fileName, target, nullptr, content);
        return;
    }
    // A file the user may not write is refused, even where the folder would let it be
    // replaced: its mode is the user's word. Opening it without truncating changes nothing.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) ThrowCreateError(fileName, errno);
    TFileDescriptor file(fd);
    if (ReplaceWhole(fileName, target, &old, content)) return;
    WriteInPlaceKeepingOld(fileName, target, file, content);
}

namespace test_seam {

TScopedSaveHook::TScopedSaveHook(TSaveHook hook) : previous_(std::exchange(SaveHook(), std::move(hook))) {}

TScopedSaveHook::~TScopedSaveHook() { SaveHook() = std::move(previous_); }

TSaveHook FailSavesAfter(int savesToPass, int errorCode) {
    return [remaining = savesToPass, errorCode](TSaveStep step, const std::string&) mutable {
        if (step != TSaveStep::Begin) return 0;
        if (remaining > 0) {
            --remaining;
            return 0;
        }
        return errorCode;
    };
}

TSaveHook FailStep(int n, int errorCode) {
    return [count = 0, n, errorCode](TSaveStep step, const std::string&) mutable {
        if (step == TSaveStep::Begin) return 0;
        return ++count == n ? errorCode : 0;
    };
}

TSaveHook FailFromStep(int n, int errorCode) {
    return [count = 0, n, errorCode, full = std::string()](TSaveStep step, const std::string& path) mutable {
        if (step == TSaveStep::Begin) return 0;
        if (full.empty() && ++count == n) full = path;
        return !full.empty() && path == full ? errorCode : 0;
    };
}

}  // namespace test_seam

}  // namespace kestrow
