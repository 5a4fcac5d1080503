#pragma once
// The key file: a text file of [sections] and key=value lines, held in memory as lines
// and saved whole after every write.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FileIO.h"  // the file errors its reads and saves throw

namespace kestrow {

/// A section as a caller names it. The classic sections ("MapData", "Option") are found by the
/// first line that contains "[name]" anywhere, header or not, as files written for them expect;
/// a section this program added beside them is found only by a line that, without its blanks,
/// is exactly "[name]", so that a line of the user's that mentions it is never taken for it.
struct TSectionName {
    TSectionName(std::string name) : Name(std::move(name)) {}
    TSectionName(const char* name) : Name(name) {}
    static TSectionName HeaderLine(std::string name) {
        TSectionName section(std::move(name));
        section.HeaderLineOnly = true;
        return section;
    }

    std::string Name;
    bool HeaderLineOnly = false;
};

/// A key file of [sections] and key=value lines. Reads answer from the lines in memory;
/// every write saves the whole file (WriteFileText). The lines end at the file's first NUL
/// byte; what follows it is never read, and every save writes it back as it was, after the
/// lines, so that a stray NUL loses nothing of the file.
class TMyIniFile {
public:
    /// Loads the file if it exists; a missing file is no error. Throws EFOpenError, also for a
    /// name that is not a file and for a file over the key file's limits (kKeyFileRead, lines).
    explicit TMyIniFile(const std::string& FileName);
    /// The lines of a file's text already read, for a caller that reads each file once; a later
    /// write saves them to FileName. Throws EFOpenError for more lines than a key file holds.
    TMyIniFile(const std::string& FileName, std::string_view Text);
    /// Never saves.
    ~TMyIniFile();

    TMyIniFile(const TMyIniFile&) = delete;
    TMyIniFile& operator=(const TMyIniFile&) = delete;

    /// The trimmed value of the section's first line with this key; Default when it is missing or empty.
    std::string ReadString(const TSectionName& Section, const std::string& Key, const std::string& Default) const;
    /// The value as a decimal or hexadecimal integer; Default when it does not convert.
    int32_t ReadInteger(const TSectionName& Section, const std::string& Key, int32_t Default) const;
    /// Sets the key's line, then saves the whole file. Throws EFCreateError; the change stays in memory.
    void WriteString(const TSectionName& Section, const std::string& Key, const std::string& Value);
    /// WriteString of the value in decimal.
    void WriteInteger(const TSectionName& Section, const std::string& Key, int32_t Value);
    /// Sets each key's line in turn as WriteString does, then saves once, so that the keys
    /// reach the file together or not at all. Throws EFCreateError; the changes stay in memory.
    void WriteStrings(const TSectionName& Section, const std::vector<std::pair<std::string, std::string>>& KeyValues);
    /// One section's keys for WriteSections.
    struct TSectionKeys {
        TSectionName Section;
        std::vector<std::pair<std::string, std::string>> KeyValues;
    };
    /// Keys to take out of a section for WriteSections.
    struct TRemovedKeys {
        TSectionName Section;
        std::vector<std::string> Keys;
    };
    /// Takes out every line of the `removed` keys, and a section's header too when nothing but
    /// blank lines is left under it; then sets the keys of each section as WriteStrings does and
    /// saves once. Every other line stays as it was. Throws EFCreateError; the changes stay in memory.
    void WriteSections(const std::vector<TSectionKeys>& Sections, const std::vector<TRemovedKeys>& Removed = {});

    const std::string& FileName() const { return fileName_; }
    /// Whether the file existed, and was read, when the object was made.
    bool FileExisted() const { return fileExisted_; }

private:
    void LoadLines();
    void SetLine(const TSectionName& Section, const std::string& Key, const std::string& Value);
    void SaveLines() const;
    void RemoveKeys(const TRemovedKeys& Removed);
    int32_t FindSection(const TSectionName& Section) const;
    /// The index after the section's last line.
    size_t SectionEnd(int32_t Header) const;
    static bool IsSection(const std::string& Line);
    static std::string GetKey(const std::string& Line);
    static std::string GetValue(const std::string& Line);

    std::string fileName_;
    std::vector<std::string> lines_;
    std::string unreadTail_;  // from the first NUL on: kept unread and saved again unchanged
    bool fileExisted_ = false;
};

}  // namespace kestrow
