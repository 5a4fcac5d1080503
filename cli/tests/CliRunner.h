#pragma once
// Runs the built kestrow-cli with arguments and collects its exit status and both streams.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "UnprivilegedUser.h"

namespace clitest {

struct TCliResult {
    int Status = -1;  // the exit status, or -1 when the program did not exit normally
    std::string Out;
    std::string Err;
    long MaxRssKb = 0;  // the most memory the program held at once
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Who runs the program: the test's own user, or a user without root (nobody, when the test is root).
enum class TRunAs { TestUser, PlainUser };

/// The program as the plain user runs it: a copy in a folder of its own that anyone may enter,
/// since the build may sit where only its owner can reach (a checkout in root's home). Made once
/// per test program and removed at its end; "" when no copy the plain user can run could be made.
inline const std::string& PlainUsersProgram() {
    struct TCopy {
        std::string Folder, Program;
        TCopy() {
            std::string pattern = (std::filesystem::temp_directory_path() / "kestrow-cli-XXXXXX").string();
            if (!::mkdtemp(pattern.data())) return;
            Folder = pattern;
            const std::string copy = Folder + "/kestrow-cli";
            std::error_code error;
            std::filesystem::copy_file(KESTROW_CLI_PATH, copy, error);
            if (error || ::chmod(Folder.c_str(), 0755) != 0 || ::chmod(copy.c_str(), 0755) != 0) return;
            const testuser::TAsUnprivilegedUser plain;
            if (plain.Active() && ::faccessat(AT_FDCWD, copy.c_str(), X_OK, AT_EACCESS) == 0) Program = copy;
        }
        ~TCopy() {
            std::error_code ignored;
            if (!Folder.empty()) std::filesystem::remove_all(Folder, ignored);
        }
    };
    static const TCopy copy;
    return copy.Program;
}

/// The program, as `user` runs it, then `args`.
inline std::vector<std::string> ProgramAndArguments(const std::vector<std::string>& args, TRunAs user = TRunAs::TestUser) {
    std::vector<std::string> argv{user == TRunAs::PlainUser ? PlainUsersProgram() : std::string(KESTROW_CLI_PATH)};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

/// The null-ended pointers execv takes, into `strings`.
inline std::vector<char*> ExecPointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& text : strings) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

/// Runs the program with these arguments, its streams going to two files in scratchFolder.
inline TCliResult RunCli(const std::vector<std::string>& args, const std::string& scratchFolder,
                         TRunAs user = TRunAs::TestUser) {
    const std::string outPath = scratchFolder + "/stdout.txt", errPath = scratchFolder + "/stderr.txt";
    std::vector<std::string> argv = ProgramAndArguments(args, user);
    const std::vector<char*> pointers = ExecPointers(argv);

    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(127);
        if (user == TRunAs::PlainUser && !testuser::BecomeUnprivilegedForGood()) ::_exit(126);
        ::execv(pointers[0], pointers.data());
        ::_exit(127);
    }
    TCliResult result;
    int wait = 0;
    rusage usage{};
    if (child > 0 && ::wait4(child, &wait, 0, &usage) == child && WIFEXITED(wait)) result.Status = WEXITSTATUS(wait);
    result.MaxRssKb = usage.ru_maxrss;
    result.Out = ReadBytes(outPath);
    result.Err = ReadBytes(errPath);
    return result;
}

}  // namespace clitest
