#pragma once
// An array of zeroed values on pages mapped for it alone and handed back to the system whole
// when it goes. The allocator's blocks are handed back or kept depending on what it holds
// around them and on thresholds that earlier frees have moved: a scratch array freed before the
// contraction could stay resident through it, or move the threshold so that the contraction's
// own scratch does. Pages the array never touches take no memory.

#include <sys/mman.h>

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace kestrow {

template <class T>
class PageArray {
    static_assert(std::is_trivially_copyable_v<T>, "zeroed pages are its only construction");

public:
    explicit PageArray(size_t count) : size_(count) {
        if (count == 0) return;
        void* pages = mmap(nullptr, Bytes(), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED) throw std::bad_alloc();
        data_ = static_cast<T*>(pages);
    }
    PageArray(PageArray&& other) noexcept : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}
    PageArray& operator=(PageArray&& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        return *this;
    }
    ~PageArray() {
        if (data_ != nullptr) munmap(data_, Bytes());
    }

    size_t size() const { return size_; }
    T* data() { return data_; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    T& operator[](size_t i) { return data_[i]; }

private:
    size_t Bytes() const { return size_ * sizeof(T); }
    T* data_ = nullptr;
    size_t size_ = 0;
};

}  // namespace kestrow
