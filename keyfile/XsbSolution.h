#pragma once
// A level's solution in XSB text: after the level, a "Solution" line and the moves in LURD
// letters (l u r d walk the man, L U R D push a box), over as many lines as they take.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "MapRecords.h"

namespace kestrow {

/// The width the moves are wrapped at when a solution is written: as wide as the rows of the
/// common collections, and short enough for any text editor or mail.
inline constexpr size_t kSolutionLineWidth = 70;

/// l u r d, L U R D.
bool IsLurdLetter(char c);

/// Whether a line (without its leading and trailing blanks) opens a solution: the word
/// "Solution" in any case, alone or followed by a colon, a blank or "(": "Solution",
/// "solution:", "Solution (moves 58, pushes 14)". What follows on the line is the first of the
/// moves when it is nothing but LURD letters and blanks (after the colon, if any), else a note
/// that is ignored. Nothing when the line opens no solution; else the moves on it, often "".
std::optional<std::string_view> SolutionOpening(std::string_view trimmed);

/// Appends the LURD letters of a line to `moves`, leaving out its blanks; false, with `moves`
/// as it was, when the line holds any other character.
bool AppendSolutionLine(std::string_view line, std::string& moves);

/// The moves of a solution as a file writes them: a "Solution" line, then the moves without
/// blanks in lines of at most kSolutionLineWidth letters. Throws EMapFileError when the text
/// holds anything but LURD letters and blanks.
std::vector<std::string> XsbSolutionLines(std::string_view lurd);

/// Writes the map as a level (XsbLines) followed by its solution, CR LF after each line,
/// replacing the file whole. Throws as XsbSolutionLines, and EFCreateError.
void SaveXsbSolutionFile(const std::string& fileName, const TMapData& map, std::string_view lurd);

}  // namespace kestrow
