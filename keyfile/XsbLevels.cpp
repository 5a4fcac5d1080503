#include "XsbLevels.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <limits>

#include "FileIO.h"
#include "ImportText.h"
#include "ImportedMapSize.h"
#include "MapFile.h"
#include "RecordChecks.h"
#include "TextLines.h"
#include "XsbSolution.h"

namespace kestrow {

namespace {

constexpr std::string_view kCellCharacters = "#@+$*.-_ ";
constexpr int32_t kLinesBetweenStopChecks = 4096;  // a power of 2

bool IsCell(char c) { return kCellCharacters.find(c) != std::string_view::npos; }

// The rows a line draws, measured without drawing them.
struct TRowsShape {
    int32_t Rows = 1;
    int64_t Widest = 0;  // saturates, so that a huge count stays huge
};

// Run-length coding: a count is digits before the cell it repeats; '|' starts a new row. Nothing
// when the line is not a level row: a row holds only cell characters, counts and '|', and at
// least one wall.
std::optional<TRowsShape> MeasureRows(std::string_view line) {
    if (line.find('#') == std::string_view::npos) return std::nullopt;
    TRowsShape shape;
    int64_t length = 0;
    std::optional<int64_t> count;
    constexpr int64_t kHuge = std::numeric_limits<int32_t>::max();
    for (const char c : line) {
        if (IsDigit(c)) {
            count = std::min<int64_t>(count.value_or(0) * 10 + (c - '0'), kHuge);
        } else if (IsCell(c)) {
            length = std::min<int64_t>(length + count.value_or(1), kHuge);
            count.reset();
        } else if (c == '|' && !count) {
            shape.Widest = std::max(shape.Widest, length);
            length = 0;
            shape.Rows = std::min<int32_t>(shape.Rows, int32_t(kHuge) - 1) + 1;
        } else {
            return std::nullopt;
        }
    }
    if (count) return std::nullopt;  // a count with nothing to repeat
    shape.Widest = std::max(shape.Widest, length);
    return shape;
}

// Draws the rows of a line that MeasureRows took for level rows, floors as ' '.
void DrawRows(std::string_view line, std::vector<std::string>& rows) {
    rows.emplace_back();
    std::optional<size_t> count;
    for (const char c : line) {
        if (IsDigit(c)) {
            count = count.value_or(0) * 10 + size_t(c - '0');
        } else if (c == '|') {
            rows.emplace_back();
        } else {
            rows.back().append(count.value_or(1), c == '-' || c == '_' ? ' ' : c);
            count.reset();
        }
    }
}

// Makes every row as wide as the widest with walls, then turns each floor cell that the outside
// reaches without crossing a wall into a wall: a flood fill from the border, through every cell
// that is not a wall.
void CloseLevel(TXsbLevelCells& level) {
    size_t width = 0;
    for (const std::string& row : level.Rows) width = std::max(width, row.size());
    level.Outside.assign(width * level.Rows.size(), false);
    for (size_t r = 0; r < level.Rows.size(); ++r) {
        std::fill(level.Outside.begin() + std::ptrdiff_t(r * width + level.Rows[r].size()),
                  level.Outside.begin() + std::ptrdiff_t((r + 1) * width), true);
        level.Rows[r].resize(width, '#');
    }

    const auto w = int32_t(width), h = int32_t(level.Rows.size());
    std::vector<bool> reached(size_t(w) * size_t(h), false);
    std::deque<TPoint> open;
    const auto enter = [&](int32_t r, int32_t c) {
        if (!InGrid({r, c}, w, h) || level.Rows[size_t(r)][size_t(c)] == '#' || reached[size_t(r) * w + c]) return;
        reached[size_t(r) * w + c] = true;
        open.push_back({r, c});
    };
    for (int32_t r = 0; r < h; ++r) {
        enter(r, 0);
        enter(r, w - 1);
    }
    for (int32_t c = 0; c < w; ++c) {
        enter(0, c);
        enter(h - 1, c);
    }
    while (!open.empty()) {
        const TPoint p = open.front();
        open.pop_front();
        char& cell = level.Rows[size_t(p.X)][size_t(p.Y)];
        if (cell == ' ') {
            cell = '#';
            level.Outside[size_t(p.X) * width + size_t(p.Y)] = true;
        }
        enter(p.X - 1, p.Y);
        enter(p.X + 1, p.Y);
        enter(p.X, p.Y - 1);
        enter(p.X, p.Y + 1);
    }

    // Counted first, so that a level of a million boxes fills its lists without growing them.
    size_t men = 0, boxes = 0, goals = 0;
    for (const std::string& row : level.Rows)
        for (const char cell : row) {
            men += cell == '@' || cell == '+';
            boxes += cell == '$' || cell == '*';
            goals += cell == '.' || cell == '*' || cell == '+';
        }
    level.Men.reserve(men);
    level.Boxes.reserve(boxes);
    level.Goals.reserve(goals);
    for (int32_t r = 0; r < h; ++r)
        for (int32_t c = 0; c < w; ++c) {
            const char cell = level.Rows[size_t(r)][size_t(c)];
            if (cell == '@' || cell == '+') level.Men.push_back({r, c});
            if (cell == '$' || cell == '*') level.Boxes.push_back({r, c});
            if (cell == '.' || cell == '*' || cell == '+') level.Goals.push_back({r, c});
        }
}

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// A "Key: value" line: one word, then a colon. The key comes back in lower case.
std::optional<std::string> KeyOf(std::string_view line) {
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    const std::string_view key = line.substr(0, colon);
    const bool oneWord = std::all_of(key.begin(), key.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
    if (!oneWord) return std::nullopt;
    return Lowercase(key);
}

// What the lines between two levels say about titles.
struct TGap {
    std::vector<std::string> TitleTags;  // values of "Title:" lines, in order
    std::string LastPlainLine;
};

// A "Title:" line after a level's rows names that level: the first one in the gap after it
// goes to it. Returns how many of the gap's "Title:" lines it took.
size_t GiveTitleAfter(const TGap& gap, std::vector<TXsbLevel>& levels) {
    if (levels.empty() || gap.TitleTags.empty()) return 0;
    levels.back().Title = gap.TitleTags.front();
    return 1;
}

// The title of a level from the gap before it: its last plain line, else a "Title:" line that
// the level before did not take.
std::string TitleBefore(const TGap& gap, size_t taken) {
    if (!gap.LastPlainLine.empty()) return gap.LastPlainLine;
    return taken < gap.TitleTags.size() ? gap.TitleTags[taken] : std::string();
}

// What the drawn level holds on a cell, read from its character: a look-up by cell, so that
// a pass over every box or goal costs one read each.
char CellOf(const TXsbLevelCells& level, TPoint p) { return level.Rows[size_t(p.X)][size_t(p.Y)]; }
bool BoxOn(char cell) { return cell == '$' || cell == '*'; }
bool GoalOn(char cell) { return cell == '.' || cell == '*' || cell == '+'; }

// A box already on a goal needs no push: the first box that is not on one, else the first box.
TPoint FirstBoxToPush(const TXsbLevelCells& level) {
    for (const TPoint box : level.Boxes)
        if (!GoalOn(CellOf(level, box))) return box;
    return level.Boxes.empty() ? TPoint{-1, -1} : level.Boxes.front();
}

// The first goal that no box stands on, else the first goal.
TPoint FirstFreeGoal(const TXsbLevelCells& level) {
    for (const TPoint goal : level.Goals)
        if (!BoxOn(CellOf(level, goal))) return goal;
    return level.Goals.empty() ? TPoint{-1, -1} : level.Goals.front();
}

// Why a solution was ignored, its first words saying so: the hint line is narrow.
std::string UnreadSolution(int32_t level, int32_t line, TMovesError error, std::string_view text, size_t most) {
    const std::string why = "level " + std::to_string(level) + ", line " + std::to_string(line) + ": solution ignored: ";
    if (error == TMovesError::TooMany && most < kMaxSolutionMoves)
        return why + "the file's solutions pass " + std::to_string(kMaxCollectionMoves) + " moves";
    if (error == TMovesError::TooMany) return why + "over " + std::to_string(most) + " moves";
    std::string shown;
    for (const char c : Excerpt(text)) shown += ShownLetter(c);
    return why + "\"" + shown + "\" cannot be read";
}

const TXsbLevel& LevelOf(const TXsbCollection& collection, int32_t number) {
    const auto count = int32_t(collection.Levels.size());
    if (number < 1 || number > count)
        throw EMapFileError("There is no level " + std::to_string(number) + " in \"" + collection.FileName +
                            "\"; it holds " + std::to_string(count) + (count == 1 ? " level" : " levels"));
    return collection.Levels[size_t(number - 1)];
}

}  // namespace

TXsbCollection ParseXsb(std::string_view text, const std::string& fileName, TStopFlag stop) {
    TLineReader lines(WithoutByteOrderMark(text));
    TXsbCollection collection;
    collection.FileName = fileName;
    // The level lines are at most the text: held once, without the copies of growing.
    collection.Source.reserve(text.size());
    std::vector<TXsbLevel>& levels = collection.Levels;

    TGap gap;
    bool inLevel = false;
    bool inCommentBlock = false;  // between "Comment:" and "Comment-End:"
    // A level's rows may all be empty ("0#"): its width is checked once the level has ended.
    const auto endLevel = [&] {
        if (inLevel) CheckImportedSize(levels.back().Width, levels.back().Height);
        inLevel = false;
    };
    // The moves of a solution being read: the level's own (the first solution after it), else
    // a later one's, which is checked and set aside. None outside a solution.
    std::string* solution = nullptr;
    std::string setAside;
    bool unread = false;   // the solution being read holds a line that cannot be read: the rest is passed over
    size_t movesKept = 0;  // in the levels' own solutions, within kMaxCollectionMoves
    const auto readMoves = [&](std::string_view text, int32_t line) {
        if (unread) return;
        const bool own = solution != &setAside;
        const size_t before = solution->size();
        const size_t most = own ? std::min(kMaxSolutionMoves, kMaxCollectionMoves - (movesKept - before)) : kMaxSolutionMoves;
        const TMovesError error = AppendMoves(text, *solution, most);
        if (error == TMovesError::None) {
            if (own) movesKept += solution->size() - before;
            return;
        }
        // One bad line spoils only its solution: the level opens without it.
        if (own) movesKept -= before;
        solution->clear();
        unread = true;
        TXsbLevel& level = levels.back();
        if (level.SolutionWarning.empty()) level.SolutionWarning = UnreadSolution(level.Number, line, error, text, most);
    };
    std::string_view line;
    while (lines.Next(line)) {
        // A few milliseconds of lines: a stop is seen soon, and costs the parse nothing measurable.
        if ((lines.LineNumber() & (kLinesBetweenStopChecks - 1)) == 0 && StopAsked(stop)) throw EReadStopped();
        const std::string_view trimmed = TrimText(line);
        const std::optional<std::string> key = KeyOf(trimmed);
        if (inCommentBlock) {
            inCommentBlock = !(key == "comment-end" || key == "comment_end");
            continue;
        }
        // A solution's moves run to a blank line, a level row, a comment, a "Key:" line or another
        // solution; every line between holds moves only. Its size is bounded by the file's.
        if (solution) {
            if (!trimmed.empty() && trimmed.front() != ';' && !key && !MeasureRows(line) && !SolutionOpening(trimmed)) {
                readMoves(trimmed, lines.LineNumber());
                continue;
            }
            solution = nullptr;
        }
        if (const std::optional<TRowsShape> shape = MeasureRows(line)) {
            if (!inLevel) {
                if (levels.size() == kMaxXsbLevels)
                    throw EMapFileError("\"" + fileName + "\" holds more than " + std::to_string(kMaxXsbLevels) +
                                        " levels, the most a collection may hold");
                const size_t taken = GiveTitleAfter(gap, levels);
                TXsbLevel& level = levels.emplace_back();
                level.Number = int32_t(levels.size());
                level.Line = lines.LineNumber();
                level.Title = TitleBefore(gap, taken);
                level.SourceStart = collection.Source.size();
                gap = {};
                inLevel = true;
            }
            // Sizes are checked as the rows come, before anything of that size is drawn.
            TXsbLevel& level = levels.back();
            CheckImportedSize(int32_t(std::max<int64_t>(shape->Widest, 1)), 1);
            CheckImportedSize(1, int32_t(std::min<int64_t>(int64_t(level.Height) + shape->Rows, kMaxMapSide + 1)));
            level.Width = std::max(level.Width, int32_t(shape->Widest));
            level.Height += shape->Rows;
            collection.Source.append(line);
            collection.Source += '\n';
            level.SourceSize = collection.Source.size() - level.SourceStart;
            continue;
        }
        endLevel();
        if (trimmed.empty() || trimmed.front() == ';') continue;
        // A solution belongs to the level before it; before the first level the line is plain text.
        if (const std::optional<std::string_view> moves = SolutionOpening(trimmed); moves && !levels.empty()) {
            setAside.clear();
            unread = false;
            solution = levels.back().Solution.empty() ? &levels.back().Solution : &setAside;
            readMoves(*moves, lines.LineNumber());
            continue;
        }
        if (!key) {
            gap.LastPlainLine = Excerpt(trimmed);
        } else if (*key == "title") {
            // Only the first two can become titles: one for the level before, one for the next.
            if (gap.TitleTags.size() < 2) gap.TitleTags.push_back(Excerpt(TrimText(trimmed.substr(trimmed.find(':') + 1))));
        } else if (*key == "comment" && TrimText(trimmed.substr(trimmed.find(':') + 1)).empty()) {
            inCommentBlock = true;
        }
    }
    endLevel();
    GiveTitleAfter(gap, levels);
    if (levels.empty()) throw EMapFileError("No level found in \"" + fileName + "\"");
    // A collection is kept while its levels are played: a text of mostly other lines gives back the rest.
    if (collection.Source.capacity() - collection.Source.size() > collection.Source.size() / 8)
        collection.Source.shrink_to_fit();
    return collection;
}

TXsbLevelCells XsbLevelCells(const TXsbCollection& collection, int32_t number) {
    const TXsbLevel& level = LevelOf(collection, number);
    TXsbLevelCells cells;
    cells.Rows.reserve(size_t(level.Height));
    TLineReader lines(std::string_view(collection.Source).substr(level.SourceStart, level.SourceSize));
    std::string_view line;
    while (lines.Next(line)) DrawRows(line, cells.Rows);
    CloseLevel(cells);
    return cells;
}

TXsbMap XsbLevelMap(const TXsbCollection& collection, int32_t number, const TXsbChoice& choice) {
    const TXsbLevel& level = LevelOf(collection, number);
    TXsbLevelCells cells = XsbLevelCells(collection, number);
    const std::string file = "\"" + collection.FileName + "\"";
    const std::string where = "level " + std::to_string(number) + " of " + file;
    if (cells.Men.size() != 1)
        throw EMapFileError("Level " + std::to_string(number) + " of " + file + " has " +
                            (cells.Men.empty() ? std::string("no man") : std::to_string(cells.Men.size()) + " men") +
                            "; a level has one");

    // The chosen position when there is one, else `byDefault`.
    const auto pick = [&](const std::optional<TPoint>& chosen, bool (*holds)(char), const char* what, TPoint byDefault) {
        if (!chosen) return byDefault;
        const TPoint p = *chosen;
        const std::string cell = "row " + std::to_string(p.X) + ", column " + std::to_string(p.Y);
        if (!InGrid(p, level.Width, level.Height))
            throw EMapFileError("The " + std::string(what) + " at " + cell + " is off " + where + ", which has " +
                                std::to_string(level.Height) + " rows of " + std::to_string(level.Width) + " columns");
        if (!holds(CellOf(cells, p)))
            throw EMapFileError("There is no " + std::string(what) + " at " + cell + " of " + where);
        return p;
    };

    TXsbMap result;
    TMapData& map = result.Map;
    map.Width = level.Width;
    map.Height = level.Height;
    for (const std::string& row : cells.Rows) {
        std::vector<int32_t>& values = map.Map.emplace_back(row.size());
        std::transform(row.begin(), row.end(), values.begin(), [](char c) { return c == '#' ? 0 : 1; });
    }
    map.SokoPos = cells.Men.front();
    map.BoxPos = pick(choice.Box, BoxOn, "box", FirstBoxToPush(cells));
    map.TargetPos = pick(choice.Goal, GoalOn, "goal", FirstFreeGoal(cells));
    map.Level.OtherBoxes.reserve(cells.Boxes.size());
    for (const TPoint box : cells.Boxes)
        if (!(box == map.BoxPos)) map.Level.OtherBoxes.push_back(box);
    result.BoxCount = int32_t(cells.Boxes.size());
    result.GoalCount = int32_t(cells.Goals.size());
    map.Level.Goals = std::move(cells.Goals);
    map.Level.Title = level.Title;
    map.Level.Shape = std::make_shared<const TLevelShape>(TLevelShape{map.Width, map.Height, std::move(cells.Outside)});
    PadToMinimumSize(map);
    return result;
}

}  // namespace kestrow
