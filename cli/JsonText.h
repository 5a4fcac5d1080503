#pragma once
// JSON text that nlohmann-json alone does not give: file names of any bytes, and the spaced
// one-line form of the scenario lines.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kestrow::cli {

using TJson = nlohmann::ordered_json;  // keys stay in the order they are set

/// The bytes as a quoted JSON string. Valid UTF-8 passes through, with the escapes JSON needs;
/// a byte that is not part of valid UTF-8 is written as \u00XX (read as Latin-1), so that any
/// 8-bit file name still gives valid JSON.
std::string JsonFileName(std::string_view bytes);

/// The value on one line with a space after every ':' and ',': {"a": 1, "b": [2, 3]}.
std::string SpacedJson(const TJson& value);

}  // namespace kestrow::cli
