#include "ImportText.h"

#include <cerrno>
#include <charconv>
#include <cstring>

#include "FileIO.h"
#include "MapFile.h"
#include "myIniFiles.h"

namespace kestrow {

std::string ReadImportFile(const std::string& fileName) {
    std::string text;
    if (!ReadFileText(fileName, text))
        throw EFOpenError("Cannot open file \"" + fileName + "\". " + std::strerror(ENOENT));
    return text;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    if (text.starts_with(kMark)) text.remove_prefix(kMark.size());
    return text;
}

std::optional<int32_t> ParseDecimal(std::string_view text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

void ThrowLineError(const std::string& fileName, int32_t line, const std::string& what) {
    throw EMapFileError("Line " + std::to_string(line) + " of \"" + fileName + "\": " + what);
}

}  // namespace kestrow
