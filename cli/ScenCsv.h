#pragma once
// The scen command's figures per problem and search as a CSV file, for plotting elsewhere.

#include <cstdio>
#include <memory>
#include <string>

#include "ScenReport.h"

namespace kestrow::cli {

/// The header line of the CSV, ending in "\r\n".
std::string ScenCsvHeader();

/// One row: the map as the file names it, bucket, start and goal (row, column), the optimum, the
/// search, found (yes, no or blocked), the cost, its ratio to the optimum, searched nodes, steps,
/// and the median, fastest and slowest time in ms; empty fields where nothing was found or run.
std::string ScenCsvRow(const TScenarioProblem& problem, const TProblemRecord& record);

/// Writes the rows as they come into a temporary file beside `fileName`, which Finish renames
/// over it: the file is whole or, after a failure or without Finish, as it was before.
class TScenCsvFile {
public:
    /// Creates the temporary file and writes the header. Throws EFCreateError naming fileName.
    explicit TScenCsvFile(std::string fileName);
    ~TScenCsvFile();
    TScenCsvFile(const TScenCsvFile&) = delete;
    TScenCsvFile& operator=(const TScenCsvFile&) = delete;

    void Add(const TScenarioProblem& problem, const TProblemRecord& record);
    /// Closes the file and puts it in place. Throws EFCreateError naming the file.
    void Finish();

private:
    void Write(const std::string& text);

    std::string fileName_;
    std::string temporary_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

}  // namespace kestrow::cli
