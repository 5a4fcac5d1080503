/*
 * Push writes the zigzag value in 7-bit groups, lowest first, with the top bit set on every byte
 * but the last; Reader::Next undoes both steps in the same order.
 */
#include "PackedInts.h"

#include <stdexcept>

namespace kestrow {

void PackedInts::Push(int64_t value) {
    // Zigzag puts the sign in the low bit: -1 becomes 1, 1 becomes 2, -2 becomes 3.
    uint64_t zigzag = (uint64_t(value) << 1) ^ uint64_t(value >> 63);
    while (zigzag >= 0x80) {
        bytes_.push_back(uint8_t(zigzag | 0x80));
        zigzag >>= 7;
    }
    bytes_.push_back(uint8_t(zigzag));
}

int64_t PackedInts::Reader::Next() {
    uint64_t zigzag = 0;
    for (int shift = 0;; shift += 7) {
        if (at_ >= bytes_->size() || shift > 63) throw std::out_of_range("read past the packed integers");
        const uint8_t byte = (*bytes_)[at_++];
        zigzag |= uint64_t(byte & 0x7f) << shift;
        if (!(byte & 0x80)) break;
    }
    return int64_t(zigzag >> 1) ^ -int64_t(zigzag & 1);
}

}  // namespace kestrow
