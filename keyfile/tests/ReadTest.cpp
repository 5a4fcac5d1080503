// Reading: what a read takes (files, and pipes where the rule says so), its limits, and that
// nothing but a pipe's writer is ever waited for.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <thread>

#include "FileIO.h"
#include "TempFolder.h"
#include "myIniFiles.h"

namespace {

using kestrow::TMyIniFile;

using kestrow::ReadFileText;
using kestrow::TReadRule;
using ReadTest = TempFolderTest;

// The read's error message, "" when it read the file.
std::string ReadError(const std::string& path, const TReadRule& rule) {
    std::string text;
    try {
        ReadFileText(path, text, rule);
    } catch (const EFOpenError& e) {
        return e.what();
    }
    return "";
}

// Runs the action on a thread of its own and gives its result, or "blocked" when it has not
// ended within a few seconds: a read that waits for nothing must never hang the test.
std::string WithinSeconds(std::function<std::string()> action) {
    auto result = std::make_shared<std::promise<std::string>>();
    std::future<std::string> done = result->get_future();
    std::thread([result, action = std::move(action)] { result->set_value(action()); }).detach();
    return done.wait_for(std::chrono::seconds(5)) == std::future_status::ready ? done.get() : "blocked";
}

// A pipe whose writer has put its bytes in and gone, named as a shell names one ("/dev/fd/N").
class TFilledPipe {
public:
    explicit TFilledPipe(const std::string& bytes) {
        int ends[2];
        EXPECT_EQ(::pipe(ends), 0);
        readEnd_ = ends[0];
        EXPECT_EQ(::write(ends[1], bytes.data(), bytes.size()), ssize_t(bytes.size()));  // within the pipe's buffer
        ::close(ends[1]);
    }
    ~TFilledPipe() { ::close(readEnd_); }
    std::string Name() const { return "/dev/fd/" + std::to_string(readEnd_); }

private:
    int readEnd_ = -1;
};

TEST_F(ReadTest, OnlyAFileOrWhereTheRuleTakesOneAPipeIsRead) {
    const std::string fifo = PathOf("kestrow.ini"), link = PathOf("zero.map"), sub = PathOf("sub");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // no writer: opening it to read would wait for ever
    std::filesystem::create_symlink("/dev/zero", link);
    std::filesystem::create_directory(sub);
    const struct {
        std::string path;
        TReadRule rule;
        std::string reason;
    } cases[] = {
        {"/dev/zero", kestrow::kCollectionFileRead, "It is a character device, not a file or a pipe"},
        {"/dev/zero", kestrow::kKeyFileRead, "It is a character device, not a file"},
        {link, kestrow::kMapFileRead, "It is a character device, not a file or a pipe"},
        {fifo, kestrow::kKeyFileRead, "It is a pipe, not a file"},
        {sub, kestrow::kMapFileRead, "Is a directory"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WithinSeconds([path = c.path, rule = c.rule] { return ReadError(path, rule); }),
                  "Cannot open file \"" + c.path + "\". " + c.reason);
    }
}

TEST_F(ReadTest, APipeIsReadOnceToItsEndAndAFileThatWasNeverThereIsNoError) {
    const TFilledPipe pipe("[MapData]\r\nMapWidth=8\r\n");
    std::string text;
    EXPECT_TRUE(ReadFileText(pipe.Name(), text, kestrow::kMapFileRead));
    EXPECT_EQ(text, "[MapData]\r\nMapWidth=8\r\n");

    // A named pipe whose writer comes later is waited for.
    const std::string fifo = PathOf("fed.map");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        EXPECT_EQ(::write(fd, "abc", 3), 3);
        ::close(fd);
    });
    EXPECT_TRUE(ReadFileText(fifo, text, kestrow::kMapFileRead));
    writer.join();
    EXPECT_EQ(text, "abc");

    EXPECT_FALSE(ReadFileText(PathOf("missing.map"), text, kestrow::kMapFileRead));
    EXPECT_EQ(text, "");
}

TEST_F(ReadTest, NoReadGrowsPastItsLimit) {
    const TReadRule small{1024, true, "a small file"};
    const std::string limit = "It is larger than 1024 bytes, the limit for a small file";
    const std::string exact = PathOf("exact"), over = PathOf("over");
    WriteBytes(exact, std::string(1024, 'x'));
    WriteBytes(over, std::string(1025, 'x'));
    EXPECT_EQ(ReadError(exact, small), "");
    EXPECT_EQ(ReadError(over, small), "Cannot open file \"" + over + "\". " + limit);
    const TFilledPipe pipe(std::string(4096, 'x'));  // a pipe tells no size: it is cut off as it is read
    EXPECT_EQ(ReadError(pipe.Name(), small), "Cannot open file \"" + pipe.Name() + "\". " + limit);
}

TEST_F(ReadTest, AStopFlagEndsTheReadBetweenTwoBlocks) {
    WriteBytes(PathOf("big"), std::string(200000, 'x'));
    std::atomic<bool> stop{false};
    std::string text;
    EXPECT_TRUE(ReadFileText(PathOf("big"), text, kestrow::kCollectionFileRead, &stop));
    EXPECT_EQ(text.size(), 200000u);
    stop = true;
    EXPECT_THROW(ReadFileText(PathOf("big"), text, kestrow::kCollectionFileRead, &stop), kestrow::EReadStopped);
}

TEST_F(ReadTest, AStopEndsTheWaitForAPipeWhateverItsWriterDoes) {
    const std::string fifo = PathOf("waiting.map");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        const char* what;
        const char* written;  // nullptr: no writer ever opens the pipe
    } cases[] = {
        {"no writer comes", nullptr},
        {"a writer holds it open and writes nothing", ""},
        {"a writer writes a little, then nothing more", "[MapData]\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int writer = -1;
        if (c.written) {
            writer = ::open(fifo.c_str(), O_RDWR);  // a writer that never ends
            ASSERT_GE(writer, 0);
            ASSERT_EQ(::write(writer, c.written, std::strlen(c.written)), ssize_t(std::strlen(c.written)));
        }
        auto stop = std::make_shared<std::atomic<bool>>(false);
        std::thread stopper([stop] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            *stop = true;
        });
        EXPECT_EQ(WithinSeconds([fifo, stop] {
                      std::string text;
                      try {
                          ReadFileText(fifo, text, kestrow::kMapFileRead, stop.get());
                      } catch (const kestrow::EReadStopped& e) {
                          return std::string(e.what());
                      }
                      return "read \"" + text + "\"";
                  }),
                  "Reading stopped");
        stopper.join();
        if (writer >= 0) ::close(writer);
    }
}

TEST_F(ReadTest, AKeyFileIsAFileOfAtMost65536Lines) {
    const std::string fifo = PathOf("kestrow.ini");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(WithinSeconds([fifo] {
                  try {
                      TMyIniFile settings(fifo);
                  } catch (const EFOpenError& e) {
                      return std::string(e.what());
                  }
                  return std::string("opened");
              }),
              "Cannot open file \"" + fifo + "\". It is a pipe, not a file");

    const std::string lines = PathOf("lines.ini");
    WriteBytes(lines, "[A]\r\nk=v\r\n" + std::string(65534, '\n'));
    EXPECT_EQ(TMyIniFile(lines).ReadString("A", "k", ""), "v");
    WriteBytes(lines, "[A]\r\nk=v\r\n" + std::string(65535, '\n'));
    EXPECT_THROW(TMyIniFile{lines}, EFOpenError);
    EXPECT_THROW(TMyIniFile(lines, std::string(70000, '\n')), EFOpenError);
}

}  // namespace
