#pragma once
// The push A*'s open list: a two-level bucket queue (Dial's buckets, twice). Values are taken
// smallest key pair first, comparing the first key and then the second, and among values equal
// in both, the newest first.
//
// The keys are small integers that never fall below the pair last taken (the search's estimate
// is consistent), so buckets do every operation in O(1): the level of the current first key is
// held as stacks indexed by the second key and scanned upwards once; each later level waits as
// a plain list in arrival order and is dealt into the stacks when its turn comes, the newest
// landing on top.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace kestrow {

template <class T>
class PairBucketQueue {
public:
    bool empty() const { return size_ == 0; }
    size_t size() const { return size_; }

    /// Adds a value. A pair below the one last taken cannot occur with a consistent estimate;
    /// should it, the value is filed under the pair last taken.
    void Push(int32_t first, int32_t second, const T& value) {
        if (!started_) {
            started_ = true;
            first_ = first;
            secondBase_ = second;
        }
        if (first <= first_) {
            const int32_t lowest = secondBase_ + int32_t(cursor_);
            const size_t index = second > lowest ? size_t(second - secondBase_) : cursor_;
            if (index >= stacks_.size()) stacks_.resize(index + 1);
            stacks_[index].push_back(value);
        } else {
            const size_t index = size_t(first - first_) - 1;
            if (index >= later_.size()) later_.resize(index + 1);
            later_[index].push_back(Waiting{second, value});
        }
        ++size_;
    }

    /// Removes and returns the newest value of the smallest pair; `first` and `second` get the
    /// pair. Requires a queue that is not empty.
    T Pop(int32_t& first, int32_t& second) {
        for (;;) {
            while (cursor_ < stacks_.size() && stacks_[cursor_].empty()) ++cursor_;
            if (cursor_ < stacks_.size()) break;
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

    // The current level is used up: the next level that holds values becomes current.
    void NextLevel() {
        while (later_.front().empty()) {
            later_.pop_front();
            ++first_;
        }
        ++first_;
        const std::vector<Waiting>& level = later_.front();
        int32_t lowest = level.front().second;
        for (const Waiting& w : level) lowest = w.second < lowest ? w.second : lowest;
        // The stacks are all empty here and keep their capacity for this level.
        secondBase_ = lowest;
        cursor_ = 0;
        for (const Waiting& w : level) {
            const size_t index = size_t(w.second - lowest);
            if (index >= stacks_.size()) stacks_.resize(index + 1);
            stacks_[index].push_back(w.value);
        }
        later_.pop_front();
    }

    bool started_ = false;
    int32_t first_ = 0;                    // first key of the current level
    int32_t secondBase_ = 0;               // second key of stacks_[0]
    size_t cursor_ = 0;                    // no stack below it holds a value
    std::vector<std::vector<T>> stacks_;   // the current level, by second key
    std::deque<std::vector<Waiting>> later_;  // later_[i]: the level of first key first_ + 1 + i
    size_t size_ = 0;
};

}  // namespace kestrow
