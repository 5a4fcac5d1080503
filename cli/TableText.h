#pragma once
// Pieces of the plain tables: padded columns and times in milliseconds.

#include <cstddef>
#include <cstdio>
#include <string>

namespace kestrow::cli {

/// The text filled out with spaces to the width, on the left when right-aligned.
inline std::string Padded(const std::string& text, size_t width, bool right) {
    if (text.size() >= width) return text;
    const std::string fill(width - text.size(), ' ');
    return right ? fill + text : text + fill;
}

/// A time with four decimals, as every plain output writes it.
inline std::string FixedMs(double ms) {
    char text[40];
    std::snprintf(text, sizeof text, "%.4f", ms);
    return text;
}

}  // namespace kestrow::cli
