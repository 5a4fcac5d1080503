/*
 * Parses an octile grid benchmark map into a map record, reading it line by line. The first line
 * must be "type octile". Header lines set height and width in either order until a line "map".
 * Exactly Height rows then follow, and each character becomes 1 when free and 0 when a wall. Any
 * malformed part stops the parse through ThrowLineError at the reader's current line. The finished
 * record is padded to the minimum side.
 */
#include "GridBenchmarkMap.h"

#include <algorithm>
#include <optional>

#include "FileIO.h"
#include "ImportText.h"
#include "ImportedMapSize.h"
#include "TextLines.h"

namespace kestrow {

namespace {

// 'G' and 'S' count as free like '.', so each of them gives a 1 cell; every other character gives
// 0.
bool IsFree(char c) { return c == '.' || c == 'G' || c == 'S'; }

// "word value" with blanks between; the word compared exactly.
std::optional<std::string_view> ValueOf(std::string_view line, std::string_view word) {
    line = TrimText(line);
    // A line that is the word alone, such as "type", has no value and gives nullopt.
    if (!line.starts_with(word) || line.size() == word.size()) return std::nullopt;
    const std::string_view rest = line.substr(word.size());
    // The byte right after the word must be a blank or control byte: "height 512" gives "512",
    // while "heights 512" gives nullopt.
    if (static_cast<unsigned char>(rest.front()) > 32) return std::nullopt;  // "typed" is not "type"
    return TrimText(rest);
}

std::string_view FirstLine(std::string_view text) {
    text = WithoutByteOrderMark(text);
    // With no line end, find_first_of gives npos and the whole text is the first line.
    return text.substr(0, text.find_first_of("\r\n"));
}

}  // namespace

// Any "type" line counts, not only "octile", so the parser can report an unsupported type by name.
bool IsGridBenchmarkMap(std::string_view text) { return ValueOf(FirstLine(text), "type").has_value(); }

TMapData ParseGridBenchmarkMap(std::string_view text, const std::string& fileName) {
    // Line by line, never the whole file at once: lines after the map are not even looked at.
    TLineReader lines(WithoutByteOrderMark(text));
    std::string_view line;
    // A line number below 1 is raised to 1, so a file with no lines still gets a line in its
    // message.
    const auto fail = [&](const std::string& what) { ThrowLineError(fileName, std::max(lines.LineNumber(), 1), what); };

    const bool typed = lines.Next(line) && ValueOf(line, "type");
    if (!typed) fail("a grid benchmark map starts with \"type octile\"");
    // Reached only when the line has a type value, since fail never returns.
    if (*ValueOf(line, "type") != "octile")
        fail("map type \"" + Excerpt(*ValueOf(line, "type")) + "\" is not supported; only \"octile\" is");

    // The header: "height" and "width" in either order, then "map".
    std::optional<int32_t> width, height;
    bool mapLine = false;
    // Blank lines are skipped, and a repeated height or width line overwrites the earlier value.
    while (!mapLine && lines.Next(line)) {
        mapLine = TrimText(line) == "map";
        if (mapLine || TrimText(line).empty()) continue;
        // A negative or zero side passes here and is refused by CheckImportedSize below, whose
        // message names no line.
        const auto side = [&](std::string_view value) {
            const std::optional<int32_t> number = ParseDecimal(value);
            if (!number) fail("\"" + Excerpt(value) + "\" is not a whole number");
            return number;
        };
        if (const auto value = ValueOf(line, "height")) height = side(*value);
        else if (const auto value = ValueOf(line, "width")) width = side(*value);
        else fail("expected \"height H\", \"width W\" or \"map\", found \"" + Excerpt(TrimText(line)) + "\"");
    }
    if (!mapLine) fail("the file ends before the line \"map\"");
    if (!height) fail("the header gives no \"height\"");
    if (!width) fail("the header gives no \"width\"");
    // A side of 1 to 7 is checked as 8, so "width 5" passes and is padded later.
    CheckImportedSize(*width, *height, kMaxGridMapSide);

    TMapData map;
    map.Width = *width;
    map.Height = *height;
    map.Map.assign(size_t(map.Height), std::vector<int32_t>(size_t(map.Width)));
    for (int32_t r = 0; r < map.Height; ++r) {
        if (!lines.Next(line))
            fail("the map ends after " + std::to_string(r) + " of its " + std::to_string(map.Height) + " rows");
        std::string_view row = line;
        // Blanks are cut only past Width. A row "...  " on a map 3 wide becomes "...", but blanks
        // within the first Width characters are walls.
        if (row.size() > size_t(map.Width) && TrimText(row.substr(size_t(map.Width))).empty())
            row = row.substr(0, size_t(map.Width));  // blanks an editor left at the end
        if (row.size() != size_t(map.Width))
            fail("a row of " + std::to_string(row.size()) + " cells; the map is " + std::to_string(map.Width) + " wide");
        for (int32_t c = 0; c < map.Width; ++c) map.Map[size_t(r)][size_t(c)] = IsFree(row[size_t(c)]) ? 1 : 0;
    }
    // Padding runs after the rows are filled, so a 5 x 3 map keeps its cells in place and gains
    // wall cells to 8 x 8.
    PadToMinimumSize(map);
    return map;
}

}  // namespace kestrow
