#include "myIniFiles.h"

#include <algorithm>
#include <optional>

#include "FileIO.h"
#include "IntegerText.h"
#include "TextLines.h"

namespace kestrow {

namespace {

// The most lines a key file holds: a map file has ten, the settings a few dozen. The bound keeps
// a file of nothing but line ends from taking many times its size as a list of lines.
constexpr size_t kMaxKeyFileLines = 65536;

std::vector<std::string> KeyFileLines(const std::string& fileName, std::string_view text) {
    std::vector<std::string> lines = kestrow::SplitLines(text, kMaxKeyFileLines + 1);  // up to a NUL
    if (lines.size() > kMaxKeyFileLines)
        throw EFOpenError("Cannot open file \"" + fileName + "\". It has more than " +
                          std::to_string(kMaxKeyFileLines) + " lines, the limit for a key file");
    return lines;
}

// The text from its first NUL on, where the lines end; "" for a text without one.
std::string UnreadTail(std::string_view text) {
    const size_t nul = text.find('\0');
    return nul == std::string_view::npos ? std::string() : std::string(text.substr(nul));
}

}  // namespace

TMyIniFile::TMyIniFile(const std::string& FileName) : fileName_(FileName) { LoadLines(); }

TMyIniFile::TMyIniFile(const std::string& FileName, std::string_view Text)
    : fileName_(FileName), lines_(KeyFileLines(FileName, Text)), unreadTail_(UnreadTail(Text)), fileExisted_(true) {}

TMyIniFile::~TMyIniFile() = default;

void TMyIniFile::LoadLines() {
    std::string text;
    fileExisted_ = kestrow::ReadFileText(fileName_, text, kestrow::kKeyFileRead);
    lines_ = KeyFileLines(fileName_, text);
    unreadTail_ = UnreadTail(text);
}

void TMyIniFile::SaveLines() const {
    kestrow::WriteFileText(fileName_, kestrow::JoinLinesCrLf(lines_) + unreadTail_);
}

int32_t TMyIniFile::FindSection(const TSectionName& Section) const {
    const std::string pattern = "[" + Section.Name + "]";
    for (size_t i = 0; i < lines_.size(); ++i) {
        const bool found = Section.HeaderLineOnly ? kestrow::TrimText(lines_[i]) == pattern
                                                  : lines_[i].find(pattern) != std::string::npos;
        if (found) return int32_t(i);
    }
    return -1;
}

size_t TMyIniFile::SectionEnd(int32_t Header) const {
    size_t end = size_t(Header) + 1;
    while (end < lines_.size() && !IsSection(lines_[end])) ++end;
    return end;
}

bool TMyIniFile::IsSection(const std::string& Line) {
    const std::string_view text = kestrow::TrimText(Line);
    return !text.empty() && text.front() == '[' && text.back() == ']';
}

std::string TMyIniFile::GetKey(const std::string& Line) {
    const size_t equals = Line.find('=');
    if (equals == std::string::npos) return {};
    return std::string(kestrow::TrimText(std::string_view(Line).substr(0, equals)));
}

std::string TMyIniFile::GetValue(const std::string& Line) {
    const size_t equals = Line.find('=');
    if (equals == std::string::npos) return {};
    return std::string(kestrow::TrimText(std::string_view(Line).substr(equals + 1)));
}

std::string TMyIniFile::ReadString(const TSectionName& Section, const std::string& Key,
                                   const std::string& Default) const {
    // A line without "=" has the empty key, so the empty key would match text lines.
    if (Key.empty()) return Default;
    const int32_t header = FindSection(Section);
    if (header < 0) return Default;
    for (size_t i = size_t(header) + 1; i < lines_.size() && !IsSection(lines_[i]); ++i) {
        if (GetKey(lines_[i]) != Key) continue;
        // The first line of the key decides, even when its value is empty.
        std::string value = GetValue(lines_[i]);
        return value.empty() ? Default : value;
    }
    return Default;
}

int32_t TMyIniFile::ReadInteger(const TSectionName& Section, const std::string& Key, int32_t Default) const {
    const std::optional<int32_t> value = kestrow::ParseInteger(ReadString(Section, Key, ""));
    return value.value_or(Default);
}

void TMyIniFile::SetLine(const TSectionName& Section, const std::string& Key, const std::string& Value) {
    const int32_t header = FindSection(Section);
    if (header < 0) {
        lines_.push_back("[" + Section.Name + "]");
        if (!Key.empty()) lines_.push_back(Key + "=" + Value);
        return;
    }
    size_t i = size_t(header) + 1;
    bool keyFound = false;
    for (; i < lines_.size() && !IsSection(lines_[i]); ++i) {
        if (GetKey(lines_[i]) == Key) {
            keyFound = true;
            break;
        }
    }
    if (Key.empty()) return;
    if (keyFound) lines_[i] = Key + "=" + Value;
    else lines_.insert(lines_.begin() + std::ptrdiff_t(i), Key + "=" + Value);  // after the section's last line
}

void TMyIniFile::WriteString(const TSectionName& Section, const std::string& Key, const std::string& Value) {
    SetLine(Section, Key, Value);
    SaveLines();  // also when nothing changed
}

void TMyIniFile::WriteInteger(const TSectionName& Section, const std::string& Key, int32_t Value) {
    WriteString(Section, Key, std::to_string(Value));
}

void TMyIniFile::WriteStrings(const TSectionName& Section,
                              const std::vector<std::pair<std::string, std::string>>& KeyValues) {
    for (const auto& [key, value] : KeyValues) SetLine(Section, key, value);
    SaveLines();
}

void TMyIniFile::RemoveKeys(const TRemovedKeys& Removed) {
    const int32_t header = FindSection(Removed.Section);
    if (header < 0) return;
    const auto last = lines_.begin() + std::ptrdiff_t(SectionEnd(header));
    lines_.erase(std::remove_if(lines_.begin() + header + 1, last, [&](const std::string& line) {
                     return std::find(Removed.Keys.begin(), Removed.Keys.end(), GetKey(line)) != Removed.Keys.end();
                 }),
                 last);
    // A header over nothing of the user's goes with the keys; blank lines stay where they were.
    if (std::all_of(lines_.begin() + header + 1, lines_.begin() + std::ptrdiff_t(SectionEnd(header)), [](const std::string& line) { return kestrow::TrimText(line).empty(); }))
        lines_.erase(lines_.begin() + header);
}

void TMyIniFile::WriteSections(const std::vector<TSectionKeys>& Sections, const std::vector<TRemovedKeys>& Removed) {
    for (const TRemovedKeys& removed : Removed) RemoveKeys(removed);
    for (const TSectionKeys& section : Sections)
        for (const auto& [key, value] : section.KeyValues) SetLine(section.Section, key, value);
    SaveLines();
}

}  // namespace kestrow
