#pragma once
// A list of integers in as few bytes as their size needs: most of what an edit records (map
// values 0 to 9, gaps between changed cells) takes one byte.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kestrow {

/// Integers appended in order and read back in the same order. Each is stored zigzag-encoded
/// in 7-bit groups, so small values of either sign take one byte.
class PackedInts {
public:
    void Push(int64_t value);
    /// The memory the list holds.
    size_t Bytes() const { return bytes_.capacity(); }
    bool Empty() const { return bytes_.empty(); }
    /// Gives back what the list reserved beyond its bytes.
    void ShrinkToFit() { bytes_.shrink_to_fit(); }

    /// Reads the integers from the first; Next() past the last is a fault of the caller.
    class Reader {
    public:
        explicit Reader(const PackedInts& list) : bytes_(&list.bytes_) {}
        bool AtEnd() const { return at_ >= bytes_->size(); }
        int64_t Next();

    private:
        const std::vector<uint8_t>* bytes_;
        size_t at_ = 0;
    };

    bool operator==(const PackedInts&) const = default;

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace kestrow
