/*
 * Writes scen results as CSV rows with CRLF line ends. Rows go into a temporary file named after
 * the target and the process id, and Finish renames that file over the target. Write records the
 * first short write in failed_ and stops writing after it. Finish then throws EFCreateError for
 * that failure, for a close error or for a rename error, removing the temporary file first. The
 * destructor deletes the temporary file whenever Finish did not run, so an earlier file of that
 * name stays as it was.
 */
#include "ScenCsv.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "TableText.h"
#include "myIniFiles.h"

namespace kestrow::cli {

namespace {

// A field as RFC 4180 wants it: quoted, its quotes doubled, when it holds a comma, a quote or a line end.
std::string Field(const std::string& text) {
    // For example, a"b becomes "a""b" and a,b becomes "a,b".
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string Number(double value, const char* format) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

[[noreturn]] void CannotCreate(const std::string& fileName, int error) {
    throw EFCreateError("Cannot create file \"" + fileName + "\". " + std::strerror(error));
}

}  // namespace

std::string ScenCsvHeader() {
    return "map,bucket,start_row,start_col,goal_row,goal_col,optimum,search,found,cost,suboptimality,nodes,steps,"
           "time_ms,min_ms,max_ms\r\n";
}

std::string ScenCsvRow(const TScenarioProblem& problem, const TProblemRecord& record) {
    const TSearchReport& report = record.Report;
    std::string row = Field(problem.MapPath) + "," + std::to_string(problem.Bucket) + "," +
                      std::to_string(problem.Start.X) + "," + std::to_string(problem.Start.Y) + "," +
                      std::to_string(problem.Goal.X) + "," + std::to_string(problem.Goal.Y) + "," +
                      Number(problem.OptimalLength, "%.6f") + "," + Field(std::string(report.Search->CliName)) + ",";
    // After "blocked", seven empty fields fill the remaining columns from cost to max_ms.
    if (record.Blocked) return row + "blocked,,,,,,,\r\n";
    // Four empty fields stand for cost, suboptimality, nodes and steps; the times follow in every
    // case.
    if (!report.Found) row += "no,,,,,";
    else {
        const double cost = CostOf(report);
        // The suboptimality is left empty when the optimum is not positive; otherwise, for
        // example, cost 12 against optimum 10 gives 1.200000.
        row += "yes," + Number(cost, "%.6f") + "," +
               (problem.OptimalLength > 0 ? Number(cost / problem.OptimalLength, "%.6f") : std::string()) + "," +
               std::to_string(report.Figures.SearchedNodes) + "," + std::to_string(report.Figures.MoveSteps);
    }
    // With no times recorded, the min and max columns repeat report.Ms, and the iterators from the
    // empty range are never dereferenced.
    const auto [fastest, slowest] = std::minmax_element(report.TimesMs.begin(), report.TimesMs.end());
    return row + "," + FixedMs(report.Ms) + "," + FixedMs(report.TimesMs.empty() ? report.Ms : *fastest) + "," +
           FixedMs(report.TimesMs.empty() ? report.Ms : *slowest) + "\r\n";
}

TScenCsvFile::TScenCsvFile(std::string fileName) : fileName_(std::move(fileName)) {
    // A temporary name of our own beside the target, so that the rename stays on one file system.
    temporary_ = fileName_ + ".tmp-" + std::to_string(::getpid());
    file_ = std::fopen(temporary_.c_str(), "wb");
    if (!file_) CannotCreate(fileName_, errno);
    Write(ScenCsvHeader());
}

TScenCsvFile::~TScenCsvFile() {
    if (!file_) return;
    std::fclose(file_);
    // Reached without Finish: the partial temporary file is closed and deleted.
    std::remove(temporary_.c_str());
}

void TScenCsvFile::Add(const TScenarioProblem& problem, const TProblemRecord& record) { Write(ScenCsvRow(problem, record)); }

void TScenCsvFile::Write(const std::string& text) {
    // After the first short write, no further writes are tried.
    if (!failed_ && std::fwrite(text.data(), 1, text.size(), file_) != text.size()) failed_ = true;
}

void TScenCsvFile::Finish() {
    const int error = failed_ ? EIO : 0;
    const bool closed = std::fclose(file_) == 0;
    // errno is read straight after fclose, before any other call can change it.
    const int closeError = errno;
    file_ = nullptr;
    std::error_code renamed;
    // The rename runs only when every write and the close succeeded; the error_code form reports a
    // failure instead of throwing.
    if (!error && closed) std::filesystem::rename(temporary_, fileName_, renamed);
    if (error || !closed || renamed) {
        std::remove(temporary_.c_str());
        // The error reported is, in order of precedence: the write failure as EIO, the close
        // errno, then the rename error.
        CannotCreate(fileName_, error ? error : !closed ? closeError : renamed.value());
    }
}

}  // namespace kestrow::cli
