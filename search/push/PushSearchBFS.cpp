// Push search, breadth-first: admitted states are taken up first in, first out.

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "GraphSearch.h"
#include "LargePages.h"
#include "PushSearchContext.h"

using namespace kestrow;

namespace {

/// PushQueue: packed states appended in 4 MiB chunks, read in order by a position that only
/// moves on. Growing never copies. A chunk the reader has left behind is handed to the writer
/// again: the queue holds only the stretch between the two, and most appends land on pages the
/// system has already cleared once, where fresh ones would be cleared again (the queue of a
/// large search runs to tens of millions of entries, its live stretch to a few).
class PushQueue {
public:
    size_t size() const { return size_; }
    uint32_t operator[](size_t i) const { return chunks_[i >> kChunkBits][i & kChunkMask]; }
    void push_back(uint32_t state) {
        if (next_ == chunkEnd_) AddChunk();
        *next_++ = state;
        ++size_;
    }
    /// No entry before `position` is read again: the chunks wholly before it may be reused.
    void LeaveBehind(size_t position) {
        for (const size_t spent = position >> kChunkBits; firstHeld_ < spent; ++firstHeld_)
            spare_.push_back(std::move(chunks_[firstHeld_]));
    }

private:
    [[gnu::noinline]] void AddChunk() {  // kept apart: the common append then saves no registers
        if (!spare_.empty()) {
            chunks_.push_back(std::move(spare_.back()));
            spare_.pop_back();
        } else {
            constexpr size_t kChunkBytes = (kChunkMask + 1) * sizeof(uint32_t);
            static_assert(kChunkBytes % kLargePage == 0);
            void* memory = std::aligned_alloc(kLargePage, kChunkBytes);
            if (!memory) throw std::bad_alloc();
            AskForLargePages(memory, kChunkBytes);
            chunks_.emplace_back(static_cast<uint32_t*>(memory));
        }
        next_ = chunks_.back().get();
        chunkEnd_ = next_ + kChunkMask + 1;
    }

    static constexpr size_t kChunkBits = 20;  // 1 Mi entries of 4 bytes
    static constexpr size_t kChunkMask = (size_t(1) << kChunkBits) - 1;
    using Chunk = std::unique_ptr<uint32_t[], FreeMemory>;
    std::vector<Chunk> chunks_;  // by number; those before firstHeld_ are empty, handed on
    std::vector<Chunk> spare_;   // left behind by the reader, waiting to be written again
    size_t firstHeld_ = 0;
    size_t size_ = 0;
    uint32_t* next_ = nullptr;      // where the next entry goes, in the last chunk
    uint32_t* chunkEnd_ = nullptr;  // one past the last chunk
};

/// The breadth-first driver. Its queue is never shortened: a read position runs along it, and
/// a state whose record improves after it was queued is queued again. The queue holds only
/// (direction, cell); a state's values are read from its record when it is expanded.
class BreadthFirstPushSearch final : public PushSearchContext {
public:
    using PushSearchContext::PushSearchContext;

    bool Run(TSearchedMap& result) {
        if (!BoxCanReachEnd()) return false;
        pushQueue_.push_back(PackPushState(dirLeft, BoxStartCell()));
        for (size_t i = 0; i < pushQueue_.size(); ++i) {
            if (!Progress().KeepGoing(int64_t(i))) return false;
            if ((i & kReleaseMask) == 0) pushQueue_.LeaveBehind(i);
            if (i + kLookAhead < pushQueue_.size()) {
                const uint32_t ahead = pushQueue_[i + kLookAhead];
                PrefetchState(PackedDir(ahead), PackedCell(ahead));
            }
            if (i + kLookAhead / 2 < pushQueue_.size()) {
                const uint32_t nearer = pushQueue_[i + kLookAhead / 2];
                PrefetchFirstWalks(PackedDir(nearer), PackedCell(nearer));
            }
            const uint32_t state = pushQueue_[i];
            ExpandPushState(PackedDir(state), PackedCell(state),
                            [this](const Admission& admitted) { pushQueue_.push_back(admitted.state); });
        }
        if (!HasSolution()) return false;
        return BuildPushResult(result, int32_t(pushQueue_.size()));
    }

private:
    // States are taken up in queue order, each reading memory all over the map: ask for the
    // memory of the state this far ahead; half as far ahead, its blocks have come, and tell
    // whether its expansion will work out a walk round the box and read the map there.
    static constexpr size_t kLookAhead = 16;
    // How often the read position tells the queue where it stands: well inside one chunk.
    static constexpr size_t kReleaseMask = (size_t(1) << 16) - 1;

    PushQueue pushQueue_;
};

}  // namespace

bool PushSearchBFS(const TMapData& map, TSearchedMap& result, bool MovesFirst) {
    return RunPushSearch<BreadthFirstPushSearch>(map, result, MovesFirst);
}
