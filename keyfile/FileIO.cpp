#include "FileIO.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <utility>

#include "SaveFaultForTests.h"
#include "myIniFiles.h"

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
    explicit TFileDescriptor(int fd) : FFd(fd) {}
    ~TFileDescriptor() {
        if (FFd >= 0) ::close(FFd);
    }
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;

    int Get() const { return FFd; }

    // Closes now and gives close's own error, 0 if none: a full disk may show first here.
    int Close() {
        const int fd = std::exchange(FFd, -1);
        return fd < 0 || ::close(fd) == 0 ? 0 : errno;
    }

private:
    int FFd;
};

// Removes the temporary file on every way out unless it has been renamed into place.
class TTemporaryFile {
public:
    explicit TTemporaryFile(std::string name) : FName(std::move(name)) {}
    ~TTemporaryFile() {
        if (!FName.empty()) ::unlink(FName.c_str());
    }
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;

    void Release() { FName.clear(); }

private:
    std::string FName;
};

// 0 when every byte is written, else the errno value.
int WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        content.remove_prefix(size_t(n));
    }
    return 0;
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

// Creates a fresh file beside target. Mode 0666 lets the umask decide, as for any new file.
int OpenTemporaryFile(const std::string& target, std::string& tempName) {
    static std::mt19937 random{std::random_device{}()};
    static constexpr char kLetters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    const std::filesystem::path path(target);
    // A short stem keeps the temporary name within the system's name limit.
    const std::string stem = path.filename().string().substr(0, 200);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix = ".tmp-";
        for (int i = 0; i < 6; ++i) suffix += kLetters[random() % 36];
        tempName = (path.parent_path() / (stem + suffix)).string();
        const int fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Makes the rename itself durable; a failure here cannot be undone, so it is not reported.
void SyncFolderOf(const std::string& target) {
    const std::filesystem::path parent = std::filesystem::path(target).parent_path();
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    TFileDescriptor guard(fd);
    ::fsync(fd);
}

// Overwrites an open file from its start and cuts it to the new length. Overwriting before
// cutting reuses the old blocks, so a nearly full disk fails less often half-way.
void WriteOpenFileInPlace(const std::string& fileName, TFileDescriptor& file, std::string_view content) {
    if (::lseek(file.Get(), 0, SEEK_SET) < 0) ThrowCreateError(fileName, errno);
    if (const int error = WriteAll(file.Get(), content)) ThrowCreateError(fileName, error);
    if (::ftruncate(file.Get(), off_t(content.size())) != 0) ThrowCreateError(fileName, errno);
    if (::fsync(file.Get()) != 0) ThrowCreateError(fileName, errno);
    if (const int error = file.Close()) ThrowCreateError(fileName, error);
}

// A device or a pipe cannot be replaced, and has no old content to keep.
void WriteStream(const std::string& fileName, std::string_view content) {
    const int fd = ::open(fileName.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) ThrowCreateError(fileName, errno);
    TFileDescriptor file(fd);
    if (const int error = WriteAll(fd, content)) ThrowCreateError(fileName, error);
    if (const int error = file.Close()) ThrowCreateError(fileName, error);
}

// The atomic path: the content goes to a temporary file beside the target, which then takes
// the target's place. False, with nothing changed or left behind, when the replacement could
// not keep what the old file had: no temporary file may be made in the folder, or the old
// file's owner cannot be given to the new one. Throws EFCreateError for any other failure.
bool ReplaceWhole(const std::string& fileName, const std::string& target, const struct stat* old,
                  std::string_view content) {
    std::string tempName;
    const int fd = OpenTemporaryFile(target, tempName);
    if (fd < 0) {
        if (errno == EACCES || errno == EPERM) return false;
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
    if (const int error = WriteAll(fd, content)) ThrowCreateError(fileName, error);
    if (::fsync(fd) != 0) ThrowCreateError(fileName, errno);
    if (const int error = file.Close()) ThrowCreateError(fileName, error);

    if (const test_seam::TSaveHook& hook = SaveHook()) {
        if (const int error = hook(tempName)) ThrowCreateError(fileName, error);
    }

    if (::rename(tempName.c_str(), target.c_str()) != 0) ThrowCreateError(fileName, errno);
    temp.Release();
    SyncFolderOf(target);
    return true;
}

}  // namespace

bool ReadFileText(const std::string& fileName, std::string& text, const TReadRule& rule) {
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
    if (pipe) {
        // Waits for the first data, or for a writer that came and went, as a blocking open would
        // have waited for the writer; then reads on, waiting while a writer is still there.
        pollfd ready{fd, POLLIN, 0};
        while (::poll(&ready, 1, -1) < 0)
            if (errno != EINTR) ThrowOpenError(fileName, errno);
        if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) ThrowOpenError(fileName, errno);
    } else {
        text.reserve(size_t(st.st_size));
    }

    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowOpenError(fileName, errno);
        }
        if (n == 0) break;
        // A pipe, or a file that grows while it is read, stops at the limit.
        if (text.size() + size_t(n) > rule.MaxBytes) ThrowTooLarge(fileName, rule);
        text.append(buffer, size_t(n));
    }
    return true;
}

void CheckReadLimit(const std::string& fileName, uint64_t size, const TReadRule& rule) {
    if (size > rule.MaxBytes) ThrowTooLarge(fileName, rule);
}

void WriteFileText(const std::string& fileName, std::string_view content) {
    struct stat old {};
    const bool exists = ::stat(fileName.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) ThrowCreateError(fileName, EISDIR);
    if (exists && !S_ISREG(old.st_mode)) return WriteStream(fileName, content);

    const std::string target = ResolveLinks(fileName);
    if (!exists) {
        if (ReplaceWhole(fileName, target, nullptr, content)) return;
        // The folder takes no temporary file; creating the target itself fails the same way.
        const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) ThrowCreateError(fileName, errno);
        TFileDescriptor file(fd);
        return WriteOpenFileInPlace(fileName, file, content);
    }

    // A file the user may not write is refused, even where the folder would let it be
    // replaced: its mode is the user's word. Opening it without truncating changes nothing.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) ThrowCreateError(fileName, errno);
    TFileDescriptor file(fd);
    if (ReplaceWhole(fileName, target, &old, content)) return;
    WriteOpenFileInPlace(fileName, file, content);
}

namespace test_seam {

TScopedSaveHook::TScopedSaveHook(TSaveHook hook) : FPrevious(std::exchange(SaveHook(), std::move(hook))) {}

TScopedSaveHook::~TScopedSaveHook() { SaveHook() = std::move(FPrevious); }

TSaveHook FailSavesAfter(int savesToPass, int errorCode) {
    return [remaining = savesToPass, errorCode](const std::string&) mutable {
        if (remaining > 0) {
            --remaining;
            return 0;
        }
        return errorCode;
    };
}

}  // namespace test_seam

}  // namespace kestrow
