#pragma once
// The map a first run starts with, and the size a map file without size keys gets.

#include <cstdint>

namespace kestrow {

inline constexpr int32_t kDefaultMapWidth = 60;
inline constexpr int32_t kDefaultMapHeight = 50;

}  // namespace kestrow
