/*
 * Reads and writes the LURD moves of a level's solution. SolutionOpening finds where a solution
 * begins on a line and hands back the text after the word and any note. AppendMoves expands the
 * counts and groups of that text into plain letters under a bound, and restores the string it was
 * given on every error, so a caller can add solutions one after another and drop a bad one whole.
 * XsbSolutionLines and SaveXsbSolutionFile write moves back, wrapped, after the level's rows.
 */
#include "XsbSolution.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <utility>

#include "FileIO.h"
#include "MapFile.h"
#include "TextLines.h"

namespace kestrow {

namespace {

constexpr std::string_view kSolutionWord = "solution";

bool IsSpaceOrTab(char c) { return c == ' ' || c == '\t'; }

// How the text of moves begins: a move, a count or a group.
bool BeginsMoves(std::string_view text) {
    return !text.empty() && (IsLurdLetter(text.front()) || IsDigit(text.front()) || text.front() == '(');
}

// A parenthesised note, not a group of moves: "(moves 58, pushes 14)".
bool IsNote(std::string_view text) {
    if (!text.starts_with('(')) return false;
    // Without a ')' find gives npos, and npos - 1 still reaches the end, so the whole rest is
    // looked at; '(' is allowed so that nested groups are not taken for notes.
    const std::string_view inside = text.substr(1, text.find(')') - 1);
    return std::any_of(inside.begin(), inside.end(),
                       [](char c) { return !IsLurdLetter(c) && !IsDigit(c) && !IsSpaceOrTab(c) && c != '('; });
}

std::string_view AfterColon(std::string_view text) { return text.starts_with(':') ? TrimText(text.substr(1)) : text; }

}  // namespace

bool IsLurdLetter(char c) {
    switch (c) {
        case 'l': case 'u': case 'r': case 'd': case 'L': case 'U': case 'R': case 'D': return true;
        default: return false;
    }
}

std::optional<std::string_view> SolutionOpening(std::string_view trimmed) {
    if (trimmed.size() < kSolutionWord.size()) return std::nullopt;
    for (size_t i = 0; i < kSolutionWord.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(trimmed[i])) != kSolutionWord[i]) return std::nullopt;
    std::string_view rest = trimmed.substr(kSolutionWord.size());
    if (rest.empty()) return rest;
    // The word must end here, so "Solutions" or "Solutionfoo" opens nothing.
    if (rest.front() != ':' && rest.front() != '(' && !IsSpaceOrTab(rest.front())) return std::nullopt;  // "Solutions"
    rest = AfterColon(TrimText(rest));
    // A note in parentheses, before the colon or after it: "Solution (moves 58, pushes 14):".
    if (IsNote(rest)) {
        const size_t close = rest.find(')');
        // A note with no ')' runs to the end of the line, leaving no moves on it.
        rest = close == std::string_view::npos ? std::string_view() : AfterColon(TrimText(rest.substr(close + 1)));
    }
    // An empty view rather than nullopt: the line still opens a solution, only its text is a note.
    return BeginsMoves(rest) ? rest : std::string_view();
}

TMovesError AppendMoves(std::string_view text, std::string& moves, size_t most) {
    const size_t start = moves.size();
    const auto fail = [&](TMovesError error) {
        moves.resize(start);
        return error;
    };
    // Raising `most` to what `moves` already holds keeps most - moves.size() from wrapping below
    // zero.
    most = std::max(most, start);
    // A count saturates past `most`, so that a huge one is too many moves, not an overflow.
    const size_t saturated = std::min(most, SIZE_MAX / 20) + 1;
    std::optional<size_t> count;
    std::vector<std::pair<size_t, size_t>> groups;  // of each group open: where its moves start, its count
    for (const char c : text) {
        if (IsDigit(c)) {
            count = std::min(count.value_or(0) * 10 + size_t(c - '0'), saturated);
            continue;
        }
        // Only an explicit 0 fails here: "0r" and "0(" are NotMoves, while no count means once.
        if (count == size_t(0)) return fail(TMovesError::NotMoves);
        const size_t times = count.value_or(1);
        if (IsLurdLetter(c)) {
            // Checked before appending, so `moves` never grows past `most`, even for a moment.
            if (times > most - moves.size()) return fail(TMovesError::TooMany);
            moves.append(times, c);
        } else if (c == '(') {
            groups.emplace_back(moves.size(), times);
        } else if (c == ')' && !count && !groups.empty()) {
            const auto [from, repeats] = groups.back();
            groups.pop_back();
            const size_t length = moves.size() - from;
            // Example "2(lU)r": from 0, length 2, repeats 2, one more copy makes "lUlU". An empty
            // group appends nothing and skips the check.
            if (length > 0 && repeats - 1 > (most - moves.size()) / length) return fail(TMovesError::TooMany);
            // Appending from moves.data() while the string grows would otherwise read storage that
            // was just freed.
            moves.reserve(moves.size() + length * (repeats - 1));  // the group's moves stay where they are
            for (size_t i = 1; i < repeats; ++i) moves.append(moves.data() + from, length);
        } else if (!(IsSpaceOrTab(c) && !count)) {
            return fail(TMovesError::NotMoves);
        }
        count.reset();
    }
    // A count with nothing after it, or a group still open, fails the whole text.
    return count || !groups.empty() ? fail(TMovesError::NotMoves) : TMovesError::None;
}

std::string ShownLetter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) return std::string(1, c);
    constexpr char kHex[] = "0123456789ABCDEF";
    // Byte 0xE9 shows as "\xE9".
    return std::string("\\x") + kHex[byte >> 4] + kHex[byte & 0xF];
}

std::vector<std::string> XsbSolutionLines(std::string_view lurd) {
    std::string moves;
    moves.reserve(lurd.size());
    for (const char c : lurd) {
        if (IsLurdLetter(c)) moves += c;
        else if (!IsSpaceOrTab(c) && c != '\r' && c != '\n')
            throw EMapFileError("A solution holds only the moves l, u, r, d, the pushes L, U, R, D and blanks, not '" +
                                ShownLetter(c) + "'");
    }
    std::vector<std::string> lines{"Solution"};
    // 150 moves give three lines of 70, 70 and 10 after "Solution"; no moves give "Solution"
    // alone.
    for (size_t start = 0; start < moves.size(); start += kSolutionLineWidth)
        lines.push_back(moves.substr(start, kSolutionLineWidth));
    return lines;
}

void SaveXsbSolutionFile(const std::string& fileName, const TMapData& map, std::string_view lurd) {
    std::vector<std::string> lines = XsbLines(map);
    // A bad letter throws here, before WriteFileText, so the file is left as it was.
    const std::vector<std::string> solution = XsbSolutionLines(lurd);
    lines.insert(lines.end(), solution.begin(), solution.end());
    WriteFileText(fileName, JoinLinesCrLf(lines));
}

}  // namespace kestrow
