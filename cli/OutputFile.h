#pragma once
// An output file that is one of the command's input files: writing it would lose that input.

#include <string>
#include <vector>

namespace kestrow::cli {

/// The input that `output` names, by the file's device and inode however the names spell it
/// (through "./", symbolic links or hard links), or "" when it names none of them or no file yet.
std::string InputWrittenOver(const std::string& output, const std::vector<std::string>& inputs);

}  // namespace kestrow::cli
