#include "ImportText.h"

#include <cerrno>
#include <charconv>
#include <cstring>

#include "FileIO.h"
#include "MapFile.h"
#include "myIniFiles.h"

namespace kestrow {

std::string ReadImportFile(const std::string& fileName, const TReadRule& rule, TStopFlag stop) {
    std::string text;
    if (!ReadFileText(fileName, text, rule, stop))
        throw EFOpenError("Cannot open file \"" + fileName + "\". " + std::strerror(ENOENT));
    return text;
}

std::string Excerpt(std::string_view text) {
    constexpr size_t kMost = 80;
    constexpr std::string_view kEllipsis = "...";
    if (text.size() <= kMost) return std::string(text);
    // An excerpt stays as it is, so that a title written back to a file reads back the same.
    if (text.size() <= kMost + kEllipsis.size() && text.ends_with(kEllipsis)) return std::string(text);
    size_t cut = kMost;
    // Not inside a UTF-8 character: back up over its continuation bytes.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + std::string(kEllipsis);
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
