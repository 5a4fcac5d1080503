#include "XsbSolution.h"

#include <cctype>

#include "FileIO.h"
#include "MapFile.h"
#include "TextLines.h"

namespace kestrow {

namespace {

constexpr std::string_view kSolutionWord = "solution";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool OnlyMovesAndBlanks(std::string_view text) {
    for (const char c : text)
        if (!IsLurdLetter(c) && !IsBlank(c)) return false;
    return true;
}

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
    if (rest.front() != ':' && rest.front() != '(' && !IsBlank(rest.front())) return std::nullopt;  // "Solutions"
    if (rest.front() == ':') rest.remove_prefix(1);
    rest = TrimText(rest);
    return OnlyMovesAndBlanks(rest) ? rest : std::string_view();
}

bool AppendSolutionLine(std::string_view line, std::string& moves) {
    if (!OnlyMovesAndBlanks(line)) return false;
    for (const char c : line)
        if (!IsBlank(c)) moves += c;
    return true;
}

std::vector<std::string> XsbSolutionLines(std::string_view lurd) {
    std::string moves;
    moves.reserve(lurd.size());
    for (const char c : lurd) {
        if (IsLurdLetter(c)) moves += c;
        else if (!IsBlank(c) && c != '\r' && c != '\n')
            throw EMapFileError(std::string("A solution holds only the moves l, u, r, d, the pushes L, U, R, D and blanks, not '") +
                                c + "'");
    }
    std::vector<std::string> lines{"Solution"};
    for (size_t start = 0; start < moves.size(); start += kSolutionLineWidth)
        lines.push_back(moves.substr(start, kSolutionLineWidth));
    return lines;
}

void SaveXsbSolutionFile(const std::string& fileName, const TMapData& map, std::string_view lurd) {
    std::vector<std::string> lines = XsbLines(map);
    const std::vector<std::string> solution = XsbSolutionLines(lurd);
    lines.insert(lines.end(), solution.begin(), solution.end());
    WriteFileText(fileName, JoinLinesCrLf(lines));
}

}  // namespace kestrow
