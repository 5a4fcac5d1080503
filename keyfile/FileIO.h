#pragma once
// Reading a whole file within a limit and replacing a file whole, with the key file's error messages.

#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

/// A file that exists but cannot be read: "Cannot open file "<name>". <reason>".
class EFOpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A file that cannot be written: "Cannot create file "<name>". <reason>".
class EFCreateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace kestrow {

/// What a read accepts: a file up to a size and, where the rule says so, a pipe read once to its end.
struct TReadRule {
    uint64_t MaxBytes = 0;
    bool Pipes = false;
    const char* What = "";  ///< what the limit is for, in the message: "a map file"
};

inline constexpr uint64_t kMiB = uint64_t(1) << 20;

/// A flag another thread sets to stop a long read or parse (the window's Esc); null for none.
/// Readers look at it every 64 KiB or few thousand lines, a few milliseconds apart at most.
using TStopFlag = const std::atomic<bool>*;

/// Thrown by a read or parse that saw its stop flag set.
class EReadStopped : public std::runtime_error {
public:
    EReadStopped() : std::runtime_error("Reading stopped") {}
};

/// Whether the flag is there and set.
inline bool StopAsked(TStopFlag stop) { return stop && stop->load(std::memory_order_relaxed); }

/// A map file, the program's own or a grid benchmark map: a 1000 x 1000 map is 1 MB of cells,
/// and the rest is room for line ends, blanks and lines of the user's own.
inline constexpr TReadRule kMapFileRead{8 * kMiB, true, "a map file"};
/// A grid benchmark map, up to 4096 a side: 16 MB of cells and their line ends.
inline constexpr TReadRule kGridMapFileRead{24 * kMiB, true, "a grid benchmark map"};
/// A file of many levels or problems: an XSB level collection, a scenario file; also a map file
/// of a format not yet known, until its content tells which.
inline constexpr TReadRule kCollectionFileRead{64 * kMiB, true, "a level collection or a scenario file"};
/// A key file opened by name (the settings, a map file a save keeps the other lines of): as large
/// as a map file, and a file only, since it is written back.
inline constexpr TReadRule kKeyFileRead{8 * kMiB, false, "a key file"};
/// The old content of a file that a save writes over in place, kept to undo a failed write.
inline constexpr TReadRule kKeptFileRead{64 * kMiB, false, "a file written over in place"};

/// Reads the whole file into text. False when there is no such file (text left empty). Throws
/// EFOpenError naming the file when it exists but cannot be read, is a folder, a device, a socket
/// or a pipe the rule does not take, or is larger than the rule's limit; memory never grows past
/// the limit. Opening never waits. A pipe is read until its writer is done, and a writer waited
/// for until one comes; nothing else is ever waited for. Throws EReadStopped when `stop` is set
/// between two blocks, or within milliseconds while a pipe is waited for; without a stop a pipe
/// is waited for as long as it takes (a caller whose user can stop it passes one).
bool ReadFileText(const std::string& fileName, std::string& text, const TReadRule& rule, TStopFlag stop = nullptr);

/// Throws the read's EFOpenError for a file of `size` bytes when that is over the rule's limit: for
/// a text read under a larger rule before its kind was known.
void CheckReadLimit(const std::string& fileName, uint64_t size, const TReadRule& rule);

/// Replaces the file's content whole, or creates the file. Where it can, the content goes to
/// a temporary file in the same folder that is then renamed over the target, so a failure at
/// any point leaves the old file as it was. Where the folder takes no new file, or the old
/// file's owner could not be kept, the file is written in place instead: the room for the new
/// content is reserved first, and a write that fails after all is undone by writing the old
/// content back; should that fail too, the message says so and names a full copy of the old
/// content kept in the temporary or the home folder. A file the user may not write is refused.
/// The file keeps its permission bits and owner; a symbolic link stays and the file it names is
/// saved; a device or pipe is written as it is (a pipe that no program reads is refused at once, not
/// waited on); no temporary file is left behind on any way out.
/// Written in place, a full copy of the old content goes to the temporary (else the home) folder
/// first and is removed once the save is over, so that a process killed part-way leaves it there
/// ("out.xsb.kestrow-old-XXXXXX"); where no copy can be made the save is refused. Every save first
/// removes what saves of the same file killed before had left (RemoveStaleTemporaryFiles).
/// Throws EFCreateError naming fileName, with the system's reason.
void WriteFileText(const std::string& fileName, std::string_view content);

/// Removes the temporary files that saves of fileName left beside it when they were killed:
/// named "<file>.tmp-<process id>-XXXXXX", of a process that no longer runs. A running process's
/// file (this one's included) and another user's that cannot be removed stay. Never throws.
void RemoveStaleTemporaryFiles(const std::string& fileName);

}  // namespace kestrow
