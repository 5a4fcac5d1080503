#include "TextLines.h"

#include <algorithm>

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

TLineReader::TLineReader(std::string_view text) : rest_(text.substr(0, text.find('\0'))) {}

bool TLineReader::Next(std::string_view& line) {
    if (rest_.empty()) return false;
    ++lineNumber_;
    // One pass over the line's characters: find_first_of searches the pair of ends again for
    // every character, and a 50 MiB collection spent most of its reading there.
    const auto isEnd = [](char c) { return c == '\n' || c == '\r'; };
    const auto found = std::find_if(rest_.begin(), rest_.end(), isEnd);
    const size_t end = found == rest_.end() ? std::string_view::npos : size_t(found - rest_.begin());
    if (end == std::string_view::npos) {
        line = rest_;
        rest_ = {};
        return true;
    }
    line = rest_.substr(0, end);
    const bool crLf = rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
    rest_.remove_prefix(end + (crLf ? 2 : 1));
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
