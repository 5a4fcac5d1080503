#pragma once
// Reading a whole file and replacing a file whole, with the key file's error messages.

#include <string>
#include <string_view>

namespace kestrow {

/// Reads the whole file into text. False when there is no such file (text left empty);
/// throws EFOpenError when the name exists but cannot be read, a folder for instance.
bool ReadFileText(const std::string& fileName, std::string& text);

/// Replaces the file's content whole, or creates the file. Where it can, the content goes to
/// a temporary file in the same folder that is then renamed over the target, so a failure at
/// any point leaves the old file as it was. Where the folder takes no new file, or the old
/// file's owner could not be kept, the file is written in place instead (truncated, written,
/// synced). A file the user may not write is refused. The file keeps its permission bits and
/// owner; a symbolic link stays and the file it names is saved; a device or pipe is written
/// in place; no temporary file is left behind on any way out. Throws EFCreateError naming
/// fileName, with the system's reason.
void WriteFileText(const std::string& fileName, std::string_view content);

}  // namespace kestrow
