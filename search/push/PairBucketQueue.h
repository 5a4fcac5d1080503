#pragma once
// The push A*'s open list: a two-level bucket queue (Dial's algorithm's buckets, one level for
// each key of the pair). Values are taken
// smallest key pair first, comparing the first key and then the second, and among values equal
// in both, the newest first.
//
// The keys are small integers that never fall below the pair last taken (the search's estimate
// is consistent), so buckets do every operation in O(1): the level of the current first key is
// held as stacks indexed by the second key and scanned upwards once; each later level waits as
// a plain list in arrival order, in a ring indexed by the first key, and is dealt into the
// stacks when its turn comes, the newest landing on top. Every list and stack keeps its room
// for the next level, so a long search stops allocating once it has found its size.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kestrow {

template <class T>
class PairBucketQueue {
public:
    bool empty() const { return size_ == 0; }
    size_t size() const { return size_; }

    /// Adds a value. The first pair pushed starts the queue; no later pair lies below it or below
    /// the pair last taken, as with a consistent estimate from a start of the smallest pair.
    /// Should one, the value is filed under the lowest pair the queue can still give.
    void Push(int32_t first, int32_t second, const T& value) {
        if (!started_) {
            started_ = true;
            first_ = first;
            secondBase_ = second;
        }
        ++size_;
        if (first <= first_) return PushCurrent(second, value);
        const size_t ahead = size_t(first - first_);
        if (ahead >= later_.size()) GrowRing(ahead + 1);
        Level& level = later_[(head_ + ahead) & (later_.size() - 1)];
        if (level.waiting.empty() || second < level.lowest) level.lowest = second;
        level.waiting.push_back(Waiting{second, value});
    }

    /// Removes and returns the newest value of the smallest pair; `first` and `second` get the
    /// pair. Requires a queue that is not empty.
    T Pop(int32_t& first, int32_t& second) {
        for (;;) {
            while (cursor_ < used_ && stacks_[cursor_].empty()) ++cursor_;
            if (cursor_ < used_) break;
            NextLevel();
        }
        std::vector<T>& stack = stacks_[cursor_];
        const T value = stack.back();
        stack.pop_back();
        --size_;
        first = first_;
        second = secondBase_ + int32_t(cursor_);
        return value;
    }

private:
    struct Waiting {
        int32_t second;
        T value;
    };
    struct Level {
        std::vector<Waiting> waiting;  // in arrival order
        int32_t lowest = 0;            // the smallest second key among them
    };

    void PushCurrent(int32_t second, const T& value) {
        const int32_t lowest = secondBase_ + int32_t(cursor_);
        const size_t index = second > lowest ? size_t(second - secondBase_) : cursor_;
        if (index >= used_) {
            used_ = index + 1;
            if (used_ > stacks_.size()) stacks_.resize(used_);
        }
        stacks_[index].push_back(value);
    }

    // The current level is used up: the next level that holds values becomes current.
    void NextLevel() {
        const size_t mask = later_.size() - 1;
        size_t ahead = 1;
        while (later_[(head_ + ahead) & mask].waiting.empty()) ++ahead;
        head_ = (head_ + ahead) & mask;
        first_ += int32_t(ahead);
        Level& level = later_[head_];
        // Every stack is empty here and keeps its room for this level.
        secondBase_ = level.lowest;
        cursor_ = 0;
        used_ = 0;
        for (const Waiting& w : level.waiting) {
            const size_t index = size_t(w.second - level.lowest);
            if (index >= used_) {
                used_ = index + 1;
                if (used_ > stacks_.size()) stacks_.resize(used_);
            }
            stacks_[index].push_back(w.value);
        }
        level.waiting.clear();
    }

    // A ring of at least `slots` places (a power of two), each level keeping its distance
    // from the current one.
    void GrowRing(size_t slots) {
        size_t n = later_.empty() ? 8 : later_.size();
        while (n < slots) n *= 2;
        std::vector<Level> ring(n);
        for (size_t i = 0; i < later_.size(); ++i) ring[i] = std::move(later_[(head_ + i) & (later_.size() - 1)]);
        later_ = std::move(ring);
        head_ = 0;
    }

    bool started_ = false;
    int32_t first_ = 0;                            // first key of the current level
    int32_t secondBase_ = 0;                       // second key of stacks_[0]
    size_t cursor_ = 0;                            // no stack below it holds a value
    size_t used_ = 0;                              // stacks_[used_] and above are empty
    std::vector<std::vector<T>> stacks_;           // the current level, by second key
    std::vector<Level> later_;                     // later_[(head_ + i) & mask]: level first_ + i
    size_t head_ = 0;                              // the current level's place in the ring
    size_t size_ = 0;
};

}  // namespace kestrow
