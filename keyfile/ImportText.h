#pragma once
// What the readers of other programs' map formats share: reading the file, numbers in plain
// decimal, and error messages that name the file and the line.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FileIO.h"

namespace kestrow {

/// The whole file as text, within the rule's limits. Throws EFOpenError "Cannot open file "<name>".
/// <reason>", a missing file included; EReadStopped as ReadFileText.
std::string ReadImportFile(const std::string& fileName, const TReadRule& rule, TStopFlag stop = nullptr);

/// A piece of a file quoted in a message: the text itself up to about 80 characters, else its
/// first 80 followed by "...", so that a huge line never makes a huge message; an excerpt comes
/// back as it is.
std::string Excerpt(std::string_view text);

/// The text without a UTF-8 byte order mark at its start, which some editors write.
std::string_view WithoutByteOrderMark(std::string_view text);

/// A signed decimal integer that fits 32 bits, nothing before or after it.
std::optional<int32_t> ParseDecimal(std::string_view text);

/// Throws EMapFileError "Line <line> of "<file>": <what>".
[[noreturn]] void ThrowLineError(const std::string& fileName, int32_t line, const std::string& what);

}  // namespace kestrow
