#include "TextLines.h"

namespace kestrow {

namespace {
// Compared as unsigned so that bytes 128 to 255 are never taken for blanks.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }
}  // namespace

std::string_view TrimText(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

TLineReader::TLineReader(std::string_view text) : FRest(text.substr(0, text.find('\0'))) {}

bool TLineReader::Next(std::string_view& line) {
    if (FRest.empty()) return false;
    ++FLineNumber;
    const size_t end = FRest.find_first_of("\r\n");
    if (end == std::string_view::npos) {
        line = FRest;
        FRest = {};
        return true;
    }
    line = FRest.substr(0, end);
    const bool crLf = FRest[end] == '\r' && end + 1 < FRest.size() && FRest[end + 1] == '\n';
    FRest.remove_prefix(end + (crLf ? 2 : 1));
    return true;
}

std::vector<std::string> SplitLines(std::string_view text, size_t maxLines) {
    std::vector<std::string> lines;
    TLineReader reader(text);
    std::string_view line;
    while (lines.size() < maxLines && reader.Next(line)) lines.emplace_back(line);
    return lines;
}

std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
    size_t size = 0;
    for (const std::string& line : lines) size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

}  // namespace kestrow
