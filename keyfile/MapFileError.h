#pragma once
// The error of a map file's content, apart from the file's readers and writers, so that the
// checks they share can throw it without reaching back into them.

#include <stdexcept>

namespace kestrow {

/// A map file whose content cannot become a map: a bad map-text character
/// ("'x' is not a valid integer value"), a short map text, or a size outside 8 to 1000;
/// also a map record that a file cannot hold (that size, a cell outside 0 to 9, a short row).
class EMapFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace kestrow
