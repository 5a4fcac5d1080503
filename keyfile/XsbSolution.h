#pragma once
// A level's solution in XSB text: after the level, a "Solution" line and the moves in LURD
// letters (l u r d walk the man, L U R D push a box), over as many lines as they take.

#include <cstddef>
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

/// The most moves one solution may stand for once its counts are expanded: a solution of a
/// 1000 x 1000 level many times over, and a bound on what a line of large counts costs.
inline constexpr size_t kMaxSolutionMoves = size_t(16) << 20;
/// The most moves the solutions of one collection may stand for together: a file of nothing
/// but counts costs no more than the largest collection file.
inline constexpr size_t kMaxCollectionMoves = size_t(64) << 20;

/// Whether a line (without its leading and trailing blanks) opens a solution: the word
/// "Solution" in any case, alone or followed by a colon, a blank or "(": "Solution",
/// "solution:", "Solution (moves 58, pushes 14)". A note in parentheses may follow the word, and
/// text that does not begin as moves do (a move letter, a count or a group) is a note too:
/// "Solution: found by hand". Nothing when the line opens no solution; else the text of the
/// moves that begin on the line, often "".
std::optional<std::string_view> SolutionOpening(std::string_view trimmed);

/// Why the text of a solution was not read.
enum class TMovesError { None, NotMoves, TooMany };

/// Appends the moves the text stands for to `moves`: the letters l u r d, L U R D, blanks left
/// out, and a count before a letter or a parenthesised group that repeats it, as level sites
/// publish solutions ("3r2U" is "rrrUU", "2(lU)r" is "lUlUr"). `most` bounds the letters
/// `moves` may hold. On an error `moves` is as it was: NotMoves for any other character, a count
/// of 0 or with nothing to repeat, or a parenthesis without its pair; TooMany past `most`.
TMovesError AppendMoves(std::string_view text, std::string& moves, size_t most = kMaxSolutionMoves);

/// A byte of a LURD text as a message shows it: a printable ASCII character as it is, any other
/// byte as \xNN, so that no message holds a broken character.
std::string ShownLetter(char c);

/// The moves of a solution as a file writes them: a "Solution" line, then the moves without
/// blanks in lines of at most kSolutionLineWidth letters. Throws EMapFileError when the text
/// holds anything but LURD letters and blanks.
std::vector<std::string> XsbSolutionLines(std::string_view lurd);

/// Writes the map as a level (XsbLines) followed by its solution, CR LF after each line,
/// replacing the file whole. Throws as XsbSolutionLines, and EFCreateError.
void SaveXsbSolutionFile(const std::string& fileName, const TMapData& map, std::string_view lurd);

}  // namespace kestrow
