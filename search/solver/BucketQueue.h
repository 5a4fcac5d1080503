#pragma once
// The open list: one bucket per whole-number priority, each a stack (the state stored last
// comes out first among equals, which leans the search deeper), and the least non-empty bucket
// found by a cursor that only moves back when a smaller priority comes in.

#include <cstdint>
#include <vector>

namespace kestrow::solver {

class BucketQueue {
public:
    void Push(int32_t priority, uint32_t id) {
        if (size_t(priority) >= buckets_.size()) buckets_.resize(size_t(priority) + 1);
        std::vector<uint32_t>& bucket = buckets_[priority];
        const size_t before = bucket.capacity();
        bucket.push_back(id);
        bytes_ += int64_t(bucket.capacity() - before) * 4;
        if (priority < least_) least_ = priority;
        ++size_;
    }
    bool Empty() const { return size_ == 0; }
    /// The least priority held; the queue must not be empty.
    int32_t Least() {
        while (buckets_[least_].empty()) ++least_;
        return least_;
    }
    uint32_t Pop() {
        std::vector<uint32_t>& bucket = buckets_[Least()];
        const uint32_t id = bucket.back();
        bucket.pop_back();
        --size_;
        return id;
    }
    /// What the buckets hold, their spare room included.
    int64_t Bytes() const { return bytes_ + int64_t(buckets_.capacity()) * 24; }

private:
    std::vector<std::vector<uint32_t>> buckets_;
    int32_t least_ = INT32_MAX;
    int64_t size_ = 0;
    int64_t bytes_ = 0;
};

}  // namespace kestrow::solver
