/*
 * Compares device and inode numbers from stat, so two different names of one file still match.
 */
#include "OutputFile.h"

#include <sys/stat.h>

namespace kestrow::cli {

std::string InputWrittenOver(const std::string& output, const std::vector<std::string>& inputs) {
    struct stat out {};
    // An output stat cannot find cannot overwrite any input.
    if (::stat(output.c_str(), &out) != 0) return "";
    for (const std::string& input : inputs) {
        struct stat in {};
        if (::stat(input.c_str(), &in) == 0 && in.st_dev == out.st_dev && in.st_ino == out.st_ino) return input;
    }
    return "";
}

}  // namespace kestrow::cli
