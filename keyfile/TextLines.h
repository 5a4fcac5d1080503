#pragma once
// Splitting a file's text into lines and joining lines back into a file's text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestrow {

/// The text without the leading and trailing characters of code 32 or less.
std::string_view TrimText(std::string_view text);

/// '0' to '9' only, whatever the locale.
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// Reads a file's text line by line without copying it: a line ends at CR LF, a lone CR or a
/// lone LF; the first NUL ends the text; a last line without a line end is still a line.
class TLineReader {
public:
    explicit TLineReader(std::string_view text);
    /// The next line, without its line end; false after the last one.
    bool Next(std::string_view& line);
    /// The number of the line Next gave last, from 1.
    int32_t LineNumber() const { return lineNumber_; }

private:
    std::string_view rest_;
    int32_t lineNumber_ = 0;
};

/// The lines of a file's text as TLineReader reads them, at most maxLines of them.
std::vector<std::string> SplitLines(std::string_view text, size_t maxLines = SIZE_MAX);

/// Every line followed by CR LF, the last one too.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

}  // namespace kestrow
