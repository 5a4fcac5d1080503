// Saving: the error messages, and the atomic replace that keeps the old file whole on failure.

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <iterator>
#include <optional>
#include <regex>

#include "FileIO.h"
#include "SaveFaultForTests.h"
#include "TempFolder.h"
#include "UnprivilegedUser.h"
#include "myIniFiles.h"

namespace {

using kestrow::TMyIniFile;

using SaveTest = TempFolderTest;
using kestrow::test_seam::FailFromStep;
using kestrow::test_seam::FailSavesAfter;
using kestrow::test_seam::FailStep;
using kestrow::test_seam::TSaveStep;
using kestrow::test_seam::TScopedSaveHook;

template <class Error, class Action>
std::string MessageOf(Action action) {
    try {
        action();
    } catch (const Error& e) {
        const std::runtime_error& base = e;  // both errors are runtime errors
        return base.what();
    }
    return "no error";
}

mode_t PermissionsOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st.st_mode & 07777;
}

TEST_F(SaveTest, AFolderThatDoesNotExistFailsTheWriteAndKeepsTheChangeInMemory) {
    const std::string path = PathOf("no/such/settings.ini");
    TMyIniFile file(path);
    EXPECT_EQ(MessageOf<EFCreateError>([&] { file.WriteInteger("Option", "Width", 20); }),
              "Cannot create file \"" + path + "\". No such file or directory");
    EXPECT_EQ(file.ReadInteger("Option", "Width", 0), 20);
    EXPECT_TRUE(Entries().empty());

    // The next write that succeeds saves the earlier change too.
    std::filesystem::create_directories(PathOf("no/such"));
    file.WriteInteger("Option", "Height", 30);
    EXPECT_EQ(ReadBytes(path), "[Option]\r\nWidth=20\r\nHeight=30\r\n");
}

TEST_F(SaveTest, ANameThatIsAFolderCannotBeOpenedOrWritten) {
    const std::string path = PathOf("taken");
    std::filesystem::create_directory(path);
    EXPECT_EQ(MessageOf<EFOpenError>([&] { TMyIniFile file(path); }),
              "Cannot open file \"" + path + "\". Is a directory");

    const std::string later = PathOf("later");
    TMyIniFile file(later);
    std::filesystem::create_directory(later);
    EXPECT_EQ(MessageOf<EFCreateError>([&] { file.WriteString("A", "k", "v"); }),
              "Cannot create file \"" + later + "\". Is a directory");
    EXPECT_TRUE(std::filesystem::is_empty(later));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"later", "taken"}));
}

TEST_F(SaveTest, ASaveThatFailsAfterTheTemporaryFileIsWrittenLeavesTheOldFileWhole) {
    const std::string path = PathOf("settings.ini");
    const std::string old = "[Option]\nWidth=8\n; comment\n";
    WriteBytes(path, old);
    TMyIniFile file(path);

    std::string seenName, seenContent;
    {
        const TScopedSaveHook failing([&](TSaveStep step, const std::string& tempName) {
            if (step != TSaveStep::Rename) return 0;
            seenName = tempName;
            seenContent = ReadBytes(tempName);
            return EIO;
        });
        EXPECT_EQ(MessageOf<EFCreateError>([&] { file.WriteInteger("Option", "Width", 9); }),
                  "Cannot create file \"" + path + "\". Input/output error");
    }
    // The new content was complete beside the target, and is gone again.
    EXPECT_EQ(std::filesystem::path(seenName).parent_path(), folder);
    EXPECT_EQ(seenContent, "[Option]\r\nWidth=9\r\n; comment\r\n");
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(Entries(), std::vector<std::string>{"settings.ini"});

    // With the hook gone the change in memory reaches the file.
    file.WriteInteger("Option", "Height", 8);
    EXPECT_EQ(ReadBytes(path), "[Option]\r\nWidth=9\r\n; comment\r\nHeight=8\r\n");
}

TEST_F(SaveTest, FailSavesAfterLetsTheFirstSavesThrough) {
    const std::string path = PathOf("counted.ini");
    TMyIniFile file(path);
    const TScopedSaveHook failing(FailSavesAfter(2, ENOSPC));
    file.WriteInteger("A", "one", 1);
    file.WriteInteger("A", "two", 2);
    EXPECT_EQ(MessageOf<EFCreateError>([&] { file.WriteInteger("A", "three", 3); }),
              "Cannot create file \"" + path + "\". No space left on device");
    EXPECT_THROW(file.WriteInteger("A", "four", 4), EFCreateError);
    EXPECT_EQ(ReadBytes(path), "[A]\r\none=1\r\ntwo=2\r\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"counted.ini"});
}

// Several chunks of writing, so that a failure can land part-way through the content.
std::string LargeContent(char fill) { return std::string(200000, fill) + "\r\n"; }

// Runs `save` in a child process whose disk is slow: the child is killed once the first block of
// the file it writes is down. `file` picks the file whose writes count. False when the save
// ended before its second block.
template <class Save, class File>
bool KilledPartWay(Save save, File file, pid_t& child) {
    int told[2];
    if (::pipe(told) != 0) return false;
    std::fflush(nullptr);
    child = ::fork();
    if (child == 0) {
        ::close(told[0]);
        int writes = 0;
        const TScopedSaveHook slowed([&](TSaveStep step, const std::string& path) {
            if (step == TSaveStep::Write && file(path) && ++writes == 2) {
                [[maybe_unused]] const ssize_t n = ::write(told[1], "w", 1);
                ::pause();  // until killed
            }
            return 0;
        });
        save();
        ::_exit(0);
    }
    ::close(told[1]);
    char byte = 0;
    const ssize_t heard = ::read(told[0], &byte, 1);
    ::close(told[0]);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return heard == 1;
}

TEST_F(SaveTest, TheTemporaryFileOfAKilledSaveGoesAtTheNextSaveOfTheFile) {
    const std::string path = PathOf("out.xsb");
    WriteBytes(path, LargeContent('o'));
    pid_t killed = 0;
    ASSERT_TRUE(KilledPartWay([&] { kestrow::WriteFileText(path, LargeContent('n')); },
                              [&](const std::string& file) { return file != path; }, killed));
    const std::string left = "out.xsb.tmp-" + std::to_string(killed) + "-";
    ASSERT_EQ(Entries().size(), 2u);
    EXPECT_TRUE(std::regex_match(Entries()[1], std::regex(left + "[0-9a-z]{6}"))) << Entries()[1];
    EXPECT_EQ(ReadBytes(path), LargeContent('o'));

    // What stays: the files of live processes (this one, and the first process of all), another
    // file's, and names of other patterns.
    const std::vector<std::string> kept = {
        "other.xsb.tmp-" + std::to_string(killed) + "-abc123",
        "out.xsb",
        "out.xsb.tmp-1-abc123",
        "out.xsb.tmp-" + std::to_string(::getpid()) + "-abc123",
        "out.xsb.tmp-" + std::to_string(killed) + "-abc",
        "out.xsb.tmp-notes",
    };
    for (const std::string& name : kept)
        if (name != "out.xsb") WriteBytes(PathOf(name), "kept");
    WriteBytes(PathOf(left + "zz99zz"), "stale too");
    kestrow::WriteFileText(path, "new");
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(), expected);
    EXPECT_EQ(ReadBytes(path), "new");
}

TEST_F(SaveTest, AFailureAtAnyStepOfAReplaceLeavesTheOldFileAndNothingElse) {
    const std::string path = PathOf("level.xsb");
    const std::string old = LargeContent('o'), fresh = LargeContent('n') + "more";
    WriteBytes(path, old);
    int n = 1;
    for (;; ++n) {
        SCOPED_TRACE("failing step " + std::to_string(n));
        std::string error;
        {
            const TScopedSaveHook failing(FailStep(n));
            error = MessageOf<EFCreateError>([&] { kestrow::WriteFileText(path, fresh); });
        }
        EXPECT_EQ(Entries(), std::vector<std::string>{"level.xsb"});
        if (error == "no error") break;
        EXPECT_EQ(error, "Cannot create file \"" + path + "\". No space left on device");
        ASSERT_EQ(ReadBytes(path), old);
    }
    EXPECT_GT(n, 5);  // every chunk, the sync, the close and the rename could fail
    EXPECT_EQ(ReadBytes(path), fresh);
}

TEST_F(SaveTest, AReplacedFileKeepsItsPermissionsAndANewOneFollowsTheUmask) {
    const std::string existing = PathOf("existing.ini");
    WriteBytes(existing, "[A]\r\n");
    ::chmod(existing.c_str(), 0640);
    TMyIniFile(existing).WriteString("A", "k", "v");
    EXPECT_EQ(PermissionsOf(existing), 0640u);

    const mode_t previous = ::umask(027);
    TMyIniFile(PathOf("fresh.ini")).WriteString("A", "k", "v");
    ::umask(previous);
    EXPECT_EQ(PermissionsOf(PathOf("fresh.ini")), 0640u);
}

TEST_F(SaveTest, SavingThroughASymbolicLinkUpdatesTheFileItNames) {
    const std::string real = PathOf("real.ini");
    const std::string link = PathOf("link.ini");
    WriteBytes(real, "[A]\r\nk=1\r\n");
    std::filesystem::create_symlink(real, link);
    TMyIniFile(link).WriteString("A", "k", "2");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(real), "[A]\r\nk=2\r\n");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"link.ini", "real.ini"}));
}

TEST_F(SaveTest, SavingThroughALinkToAMissingFileCreatesThatFile) {
    std::filesystem::create_directory(PathOf("sub"));
    const std::string link = PathOf("link.ini");
    std::filesystem::create_symlink("sub/new.ini", link);  // relative to the link's folder
    TMyIniFile(link).WriteString("A", "k", "v");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(PathOf("sub/new.ini")), "[A]\r\nk=v\r\n");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"link.ini", "sub"}));
}

TEST_F(SaveTest, APipeIsWrittenInPlaceAndOneThatNoProgramReadsIsRefused) {
    const std::string pipe = PathOf("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // A reader is there: the content goes down the pipe.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    kestrow::WriteFileText(pipe, "[A]\r\n");
    char buffer[16] = {};
    const ssize_t n = ::read(reader, buffer, sizeof buffer);
    ::close(reader);
    EXPECT_EQ(std::string(buffer, size_t(std::max<ssize_t>(n, 0))), "[A]\r\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"pipe"});

    // With no reader it is refused at once.
    auto save = std::async(std::launch::async, [&] {
        return MessageOf<EFCreateError>([&] { kestrow::WriteFileText(pipe, "[A]\r\n"); });
    });
    if (save.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        const int late = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);  // lets the waiting save end
        save.wait();
        ::close(late);
        FAIL() << "the save waited for a reader";
    }
    EXPECT_EQ(save.get(), "Cannot create file \"" + pipe + "\". It is a pipe that no program reads");
}

}  // namespace

namespace {

// Saves as a user without root meets them: in folders and over files of given permissions.
class PlainUserSaveTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        if (!testuser::CanActUnprivileged()) GTEST_SKIP() << "root, and no unprivileged user to become";
        testuser::TIds nobody;
        if (::geteuid() == 0 && testuser::FindNobody(nobody)) plainUser = nobody;
        else plainUser = {::geteuid(), ::getegid()};
    }
    void TearDown() override {
        testuser::SetMode(folder.string(), 0700);  // so that it can be removed
        TempFolderTest::TearDown();
    }

    // The save's error message, empty when it succeeded.
    static std::string SaveAsPlainUser(const std::string& path, const std::string& content) {
        const testuser::TAsUnprivilegedUser plain;
        try {
            kestrow::WriteFileText(path, content);
        } catch (const EFCreateError& e) {
            return e.what();
        }
        return "";
    }
    static struct stat StatOf(const std::string& path) {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
        return st;
    }

    testuser::TIds plainUser;
};

struct PermissionCase {
    const char* what;
    mode_t folderMode;
    mode_t fileMode;       // 0: no file there before
    bool ownedByTheUser;   // else by the test's own user
    bool refused;          // "Permission denied", the file left as it was
    bool replaced;         // a new file took the old one's place (the atomic path)
    bool twoUsers = false; // meaningful only when the test's user is not the plain user (root)
};

TEST_F(PlainUserSaveTest, PermissionsDecideBetweenReplacingWritingInPlaceAndRefusing) {
    const PermissionCase cases[] = {
        {"read-only file, writable folder", 0777, 0444, false, true, false},
        {"own read-only file, writable folder", 0777, 0444, true, true, false},
        {"read-only file, read-only folder", 0555, 0444, false, true, false},
        {"new file, read-only folder", 0555, 0, false, true, false},
        {"writable file, read-only folder", 0555, 0666, false, false, false},
        {"someone else's writable file, writable folder", 0777, 0666, false, false, false, true},
        {"own file, writable folder", 0777, 0640, true, false, true},
        {"new file, writable folder", 0777, 0, false, false, true},
    };
    const std::string path = PathOf("settings.ini");
    const std::string old = "[A]\r\nk=1\r\n", fresh = "[A]\r\nk=2\r\n";
    for (const PermissionCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.twoUsers && plainUser.Uid == ::geteuid()) continue;
        testuser::SetMode(folder.string(), 0700);
        std::filesystem::remove(path);
        if (c.fileMode) {
            WriteBytes(path, old);
            testuser::SetMode(path, c.fileMode);
            if (c.ownedByTheUser) {
                ASSERT_EQ(::chown(path.c_str(), plainUser.Uid, plainUser.Gid), 0);
            }
        }
        testuser::SetMode(folder.string(), c.folderMode);
        const struct stat before = c.fileMode ? StatOf(path) : (struct stat){};

        const std::string error = SaveAsPlainUser(path, fresh);
        if (c.refused) {
            EXPECT_EQ(error, "Cannot create file \"" + path + "\". Permission denied");
            EXPECT_EQ(ReadBytes(path), c.fileMode ? old : "");
        } else {
            EXPECT_EQ(error, "");
            EXPECT_EQ(ReadBytes(path), fresh);
        }
        EXPECT_EQ(Entries(), c.fileMode || !c.refused ? std::vector<std::string>{"settings.ini"}
                                                      : std::vector<std::string>{});
        if (!c.fileMode) continue;
        const struct stat after = StatOf(path);
        EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_ino != before.st_ino, c.replaced);
    }
}

TEST_F(PlainUserSaveTest, ALinkIsFollowedToTheFileItNamesWhereverThatIs) {
    // The link in a writable folder, the file it names in one the user cannot write.
    testuser::SetMode(folder.string(), 0777);
    std::filesystem::create_directory(PathOf("locked"));
    const std::string real = PathOf("locked/real.ini"), link = PathOf("link.ini");
    WriteBytes(real, "[A]\r\nk=1\r\n");
    testuser::SetMode(real, 0666);
    testuser::SetMode(PathOf("locked"), 0555);
    std::filesystem::create_symlink(real, link);
    EXPECT_EQ(SaveAsPlainUser(link, "[A]\r\nk=2\r\n"), "");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(real), "[A]\r\nk=2\r\n");

    // Through a link to a read-only file: refused, and the link stays.
    testuser::SetMode(real, 0444);
    EXPECT_EQ(SaveAsPlainUser(link, "[A]\r\nk=3\r\n"), "Cannot create file \"" + link + "\". Permission denied");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(real), "[A]\r\nk=2\r\n");
    testuser::SetMode(PathOf("locked"), 0700);
}

// A writable file in a folder the user cannot write is written in place; whatever step fails,
// the file ends as it was, or the message names a full copy of its old content.
class InPlaceSaveTest : public PlainUserSaveTest {
protected:
    void SetUp() override {
        PlainUserSaveTest::SetUp();
        if (IsSkipped()) return;
        testuser::SetMode(folder.string(), 0777);
        std::filesystem::create_directories(PathOf("keep"));
        std::filesystem::create_directories(PathOf("locked"));
        testuser::SetMode(PathOf("keep"), 0777);
        path = PathOf("locked/out.xsb");
        ::setenv("TMPDIR", PathOf("keep").c_str(), 1);  // where a copy of the old content goes
        // The second place for a copy is none: a test's copies never reach the user's home.
        if (const char* home = std::getenv("HOME")) oldHome = home;
        ::setenv("HOME", PathOf("no-home").c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("TMPDIR");
        if (oldHome) ::setenv("HOME", oldHome->c_str(), 1);
        else ::unsetenv("HOME");
        testuser::SetMode(PathOf("locked"), 0700);
        PlainUserSaveTest::TearDown();
    }
    void PutOldFile() {
        testuser::SetMode(PathOf("locked"), 0700);
        WriteBytes(path, old);
        testuser::SetMode(path, 0666);
        testuser::SetMode(PathOf("locked"), 0555);
    }

    // The save refused because the copy of the old content, made first, failed.
    std::string CopyRefused(const std::string& reason) const {
        return "Cannot create file \"" + path + "\". It can only be written in place, and no copy of its old content "
               "could be kept first, in the temporary or the home folder: \"" + PathOf("keep") + "\": " + reason;
    }

    std::string path;
    const std::string old = LargeContent('o'), fresh = LargeContent('n') + "more";
    std::optional<std::string> oldHome;
};

TEST_F(InPlaceSaveTest, AFailureAtAnyStepLeavesTheOldContent) {
    int n = 1, copyFailures = 0;
    for (;; ++n) {
        SCOPED_TRACE("failing step " + std::to_string(n));
        PutOldFile();
        std::string error;
        {
            const TScopedSaveHook failing(FailStep(n));
            error = SaveAsPlainUser(path, fresh);
        }
        if (error.empty()) break;
        if (error == CopyRefused("No space left on device")) ++copyFailures;
        else EXPECT_EQ(error, "Cannot create file \"" + path + "\". No space left on device");
        ASSERT_EQ(ReadBytes(path), old);
        EXPECT_TRUE(std::filesystem::is_empty(PathOf("keep")));  // the copy goes once the file is whole
    }
    EXPECT_GT(copyFailures, 2);  // the copy's writes, its sync and its close
    EXPECT_GT(n, copyFailures + 5);
    EXPECT_EQ(ReadBytes(path), fresh);
    EXPECT_TRUE(std::filesystem::is_empty(PathOf("keep")));
}

TEST_F(InPlaceSaveTest, ASaveKilledPartWayLeavesAFullCopyOfTheOldContentInTheTemporaryFolder) {
    PutOldFile();
    pid_t killed = 0;
    ASSERT_TRUE(KilledPartWay([&] { SaveAsPlainUser(path, fresh); },
                              [&](const std::string& file) { return file == path; }, killed));

    // The file is the new content's first block on the old content's tail...
    const std::string now = ReadBytes(path);
    ASSERT_EQ(now.size(), old.size());
    EXPECT_EQ(now.substr(0, 1 << 16), fresh.substr(0, 1 << 16));
    EXPECT_EQ(now.substr(1 << 16), old.substr(1 << 16));
    // ...and the old content is whole where the user can find it.
    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(PathOf("keep"))) copies.push_back(entry.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].filename().string().rfind("out.xsb.kestrow-old-", 0), 0u) << copies[0];
    EXPECT_EQ(ReadBytes(copies[0].string()), old);
}

TEST_F(InPlaceSaveTest, WhenTheOldContentCannotBeWrittenBackEitherTheMessageNamesAFullCopy) {
    int copies = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE("disk full from step " + std::to_string(n));
        PutOldFile();
        std::string error;
        {
            const TScopedSaveHook failing(FailFromStep(n));
            error = SaveAsPlainUser(path, fresh);
        }
        if (error.empty()) break;
        const std::string reason = "Cannot create file \"" + path + "\". No space left on device";
        if (error == reason || error == CopyRefused("No space left on device")) {
            EXPECT_EQ(ReadBytes(path), old);  // refused before a byte changed
            EXPECT_TRUE(std::filesystem::is_empty(PathOf("keep")));
            continue;
        }
        ASSERT_EQ(error.rfind(reason, 0), 0u) << error;
        const std::string told = ". Its old content could not be written back either (No space left on device); "
                                 "a full copy of it is in \"";
        ASSERT_EQ(error.substr(reason.size(), told.size()), told) << error;
        const std::string copy = error.substr(reason.size() + told.size(), error.size() - reason.size() - told.size() - 1);
        EXPECT_EQ(std::filesystem::path(copy).parent_path(), PathOf("keep"));
        EXPECT_EQ(ReadBytes(copy), old);
        std::filesystem::remove(copy);
        ++copies;
    }
    EXPECT_GT(copies, 3);
}

TEST_F(InPlaceSaveTest, AFileWhoseOldContentCannotBeKeptIsNotWrittenInPlace) {
    PutOldFile();
    testuser::SetMode(path, 0222);  // the user may write it, not read it: a failed write could not be undone
    EXPECT_EQ(SaveAsPlainUser(path, fresh),
              "Cannot create file \"" + path + "\". It can only be written in place, and its old content "
              "could not be kept meanwhile: Cannot open file \"" + path + "\". Permission denied");
    EXPECT_EQ(ReadBytes(path), old);

    // Nowhere to put a copy of it first.
    testuser::SetMode(path, 0666);
    testuser::SetMode(PathOf("keep"), 0555);
    EXPECT_EQ(SaveAsPlainUser(path, fresh), CopyRefused("Permission denied"));
    EXPECT_EQ(ReadBytes(path), old);
}

// A disk that is really full: a small memory file system, where the test may mount one.
class FullDiskSaveTest : public PlainUserSaveTest {
protected:
    void SetUp() override {
        PlainUserSaveTest::SetUp();
        if (IsSkipped()) return;
        testuser::SetMode(folder.string(), 0755);
        disk = PathOf("full");
        std::filesystem::create_directory(disk);
        if (::mount("tmpfs", disk.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0777") != 0)
            GTEST_SKIP() << "no full disk to be had here: mounting a small file system needs root";
        mounted = true;
    }
    void TearDown() override {
        if (mounted) ::umount2(disk.c_str(), MNT_DETACH);
        PlainUserSaveTest::TearDown();
    }
    // Writes a file until the disk takes no more.
    void FillTheDisk() const {
        const int fd = ::open((disk + "/filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        std::string byte(1, 'f');
        while (::write(fd, byte.data(), 1) > 0) {
        }
        ::close(fd);
    }

    std::string disk;
    bool mounted = false;
};

TEST_F(FullDiskSaveTest, ASaveThatDoesNotFitLeavesTheOldFileInAWritableOrAReadOnlyFolder) {
    const std::string rodir = disk + "/rodir";
    std::filesystem::create_directory(rodir);
    const std::string out = rodir + "/out.xsb";
    const std::string old = std::string(4098, 'o') + "\r\n";  // 4,100 bytes
    WriteBytes(out, old);
    testuser::SetMode(out, 0666);
    FillTheDisk();
    const std::string level = LargeContent('n');
    for (const mode_t folderMode : {0777, 0555}) {  // replaced whole, else written in place
        SCOPED_TRACE(folderMode == 0777 ? "writable folder" : "read-only folder");
        testuser::SetMode(rodir, folderMode);
        EXPECT_EQ(SaveAsPlainUser(out, level), "Cannot create file \"" + out + "\". No space left on device");
        EXPECT_EQ(ReadBytes(out), old);
        EXPECT_EQ(std::filesystem::file_size(out), 4100u);
        testuser::SetMode(rodir, 0755);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(rodir), {}), 1);
    }
}

}  // namespace
