// The core's landmarks: the core subgoals nearest the map's four corners, then, on a core of up
// to kMostFarthestFirstCore subgoals, each the core subgoal farthest (by the core's distances)
// from those chosen before it (Goldberg and Harrelson's farthest selection), or else the core
// subgoals nearest points at each quarter of the map's four sides: so that for most pairs of
// points one lies nearly behind the end as seen from the start. The farthest selection follows
// the shape of the free space: on the game maps, where the corners and sides are often walls,
// it sees a tenth to a sixth fewer subgoals per search;
// each measured by Dijkstra's algorithm over the core, whose edges are exact distances between
// core subgoals (a cheapest path between two of them never leaves the core).
//
// The searches keep their open subgoals in buckets one unit of cost wide (Dial's algorithm): no
// edge costs less than a straight step, so a subgoal whose distance lies in the least bucket
// cannot be reached cheaper through any other of that bucket, and each is settled as it comes,
// in any order. The buckets form a ring; a subgoal queued a whole turn of the ring or more
// ahead waits in its bucket until its turn comes round.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <utility>
#include <vector>

#include "ParallelParts.h"
#include "SubgoalGraph.h"

namespace kestrow {

namespace {

// Cores up to this many subgoals choose their landmarks one after another, each measured before
// the next is chosen, on one thread; larger ones (a 1000 x 1000 map of scattered walls has
// hundreds of thousands) measure kAimedLandmarks side by side at the aims.
constexpr int32_t kMostFarthestFirstCore = 20000;
// Of those, the landmarks taken at the map's corners before the farthest are chosen: on maps of
// scattered walls the corners see most pairs as well as any choice.
constexpr int kCornerLandmarks = 4;
// The landmarks of a larger core, at the corners and at points along the sides.
constexpr int kAimedLandmarks = 16;

}  // namespace

// What one landmark's measurement works in; one per thread.
struct SubgoalGraph::DialScratch {
    explicit DialScratch(int32_t core) : distances(size_t(core)), settled(size_t(core)), ring(kRing) {}
    // Buckets, each a unit of cost wide. Each keeps the room of the most it ever held, about
    // the subgoals settled in a unit: on the 1000 x 1000 lattice of single-cell walls 1024
    // buckets held 2 MB a thread, at the peak of the preparation; 256 hold 0.5 MB (the peak 3 MB
    // lower) and measure as fast, the rare edge longer than a turn waiting its turn.
    static constexpr uint64_t kRing = 256;
    std::vector<double> distances;
    std::vector<uint8_t> settled;
    std::vector<std::vector<int32_t>> ring;
    std::vector<int32_t> taken;
};

void SubgoalGraph::MeasureCoreFrom(int32_t landmark, DialScratch& dial) const {
    constexpr uint64_t kRing = DialScratch::kRing;
    std::vector<std::vector<int32_t>>& ring = dial.ring;
    std::vector<int32_t>& taken = dial.taken;
    std::fill(dial.distances.begin(), dial.distances.end(), std::numeric_limits<double>::infinity());
    std::fill(dial.settled.begin(), dial.settled.end(), 0);
    // The arrays and the diagonal's cost read into locals: the writes to the distances, the
    // marks and the buckets could, for all the compiler knows, change any of them.
    double* const distances = dial.distances.data();
    uint8_t* const settled = dial.settled.data();
    const Arc* const arcs = arcs_.Data();
    const uint32_t* const first = firstArc_.data() + coreBegin_;  // of core subgoal v at first[v]
    const uint32_t coreFirst = uint32_t(coreBegin_);
    const double diagonalCost = diagonalCost_;
    distances[size_t(landmark)] = 0;
    ring[0].push_back(landmark);
    size_t queued = 1;
    for (uint64_t unit = 0; queued > 0; ++unit) {
        std::vector<int32_t>& bucket = ring[unit % kRing];
        if (bucket.empty()) continue;
        // Taken out whole: an edge a turn of the ring long queues into this bucket again.
        // No edge costs less than 1, so what this bucket settles queues into later ones.
        taken.swap(bucket);
        const int32_t* const order = taken.data();
        const size_t count = taken.size();
        for (size_t i = 0; i < count; ++i) {
            // The bucket's subgoals lie anywhere in the core: the places of their lists asked
            // for well ahead, the lists a few ahead and their ends' distances two ahead, so that
            // each has arrived by its turn (asked for when queued, a list has mostly left the
            // cache again by then). A third off the landmarks of the lattice.
            if (i + 8 < count) __builtin_prefetch(first + order[i + 8]);
            if (i + 4 < count) {
                const Arc* list = arcs + first[order[i + 4]];
                __builtin_prefetch(list);
                __builtin_prefetch(list + 8);
                __builtin_prefetch(distances + order[i + 4]);
            }
            if (i + 2 < count)
                for (const Arc *a = arcs + first[order[i + 2]], *end = arcs + first[order[i + 2] + 1]; a != end; ++a)
                    __builtin_prefetch(distances + (a->To() - coreFirst));
            const int32_t v = order[i];
            const double cost = distances[v];
            if (settled[v] || uint64_t(cost) != unit) {
                if (settled[v]) --queued;
                else bucket.push_back(v);  // its turn comes round later
                continue;
            }
            settled[v] = 1;
            --queued;
            for (const Arc *a = arcs + first[v], *end = arcs + first[v + 1]; a != end; ++a) {
                const double next = cost + (double(a->Straights()) + double(a->Diagonals()) * diagonalCost);
                const uint32_t to = a->To() - coreFirst;
                if (next < distances[to]) {
                    distances[to] = next;
                    ring[uint64_t(next) % kRing].push_back(int32_t(to));
                    ++queued;
                }
            }
        }
        taken.clear();
    }
}

bool SubgoalGraph::PlaceLandmarks(ProgressReports& progress) {
    const int32_t core = CoreSubgoals();
    coreLines_.clear();
    landmarkUnit_ = 0;
    if (core == 0) return true;
    const int32_t bottom = height_ - 1, right = width_ - 1;
    // The corners first, then the middles of the sides, then their quarters.
    const std::pair<int32_t, int32_t> aims[kAimedLandmarks] = {
        {0, 0},          {0, right},          {bottom, right},          {bottom, 0},
        {0, right / 2},  {bottom / 2, right}, {bottom, right / 2},      {bottom / 2, 0},
        {0, right / 4},  {bottom / 4, right}, {bottom, 3 * right / 4},  {3 * bottom / 4, 0},
        {0, 3 * right / 4}, {3 * bottom / 4, right}, {bottom, right / 4}, {bottom / 4, 0}};
    coreLines_.resize(size_t(core));
    // Each landmark's distances measured in an array of their own, a fraction of the cache that
    // the interleaved rows would take, kept as floats until all are measured, then laid out a
    // row per subgoal for the searches, in units of the largest distance of all. The landmarks
    // are measured side by side on the machine's cores.
    // A large core has the aimed landmarks alone; the lines' other places read "not reached",
    // which the search's bound passes over. Its 16 floats of a subgoal wait in the subgoal's own
    // line, whose 64 bytes they fill (the place is written again from subgoalPlace_): a column
    // per landmark beside the lines would add a fourth of the graph to the peak. A small core's
    // 24 wait in columns of their own.
    const bool farthestFirst = core <= kMostFarthestFirstCore;
    const int32_t measured = farthestFirst ? kLandmarks : kAimedLandmarks;
    static_assert(kAimedLandmarks * sizeof(float) == sizeof(CoreLine));
    std::vector<float> all(farthestFirst ? size_t(core) * size_t(measured) : 0);
    unsigned char* const lineBytes = reinterpret_cast<unsigned char*>(coreLines_.data());
    const auto storeFloat = [&](int l, int32_t v, float d) {
        if (farthestFirst) all[size_t(l) * size_t(core) + size_t(v)] = d;
        else std::memcpy(lineBytes + size_t(v) * sizeof(CoreLine) + size_t(l) * sizeof(float), &d, sizeof d);
    };
    const auto loadFloat = [&](int l, int32_t v) {
        float d;
        if (farthestFirst) d = all[size_t(l) * size_t(core) + size_t(v)];
        else std::memcpy(&d, lineBytes + size_t(v) * sizeof(CoreLine) + size_t(l) * sizeof(float), sizeof d);
        return d;
    };
    // Two threads writing their floats into the same lines at once would pass each line back
    // and forth: one writes at a time (a landmark's writing takes well under a millisecond).
    std::mutex writing;
    double farthestOf[kLandmarks] = {};  // each landmark's largest finite distance
    const int threads = farthestFirst ? 1 : std::clamp(threads_, 1, kAimedLandmarks);
    std::vector<DialScratch> scratch;
    scratch.reserve(size_t(threads));
    for (int t = 0; t < threads; ++t) scratch.emplace_back(core);
    const auto nearestTo = [&](int l) {
        int32_t nearest = 0;
        int32_t nearestDistance = INT32_MAX;
        for (int32_t v = 0; v < core; ++v) {
            const int32_t d = std::abs(SubgoalRow(coreBegin_ + v) - aims[l].first) + std::abs(SubgoalCol(coreBegin_ + v) - aims[l].second);
            if (d < nearestDistance) nearestDistance = d, nearest = v;
        }
        return nearest;
    };
    const auto measure = [&](int l, int32_t landmark, DialScratch& dial) {
        MeasureCoreFrom(landmark, dial);
        double farthest = 0;
        const std::lock_guard<std::mutex> lock(writing);
        for (int32_t v = 0; v < core; ++v) {
            const double d = dial.distances[size_t(v)];
            storeFloat(l, v, float(d));
            if (d < std::numeric_limits<double>::infinity()) farthest = std::max(farthest, d);
        }
        farthestOf[l] = farthest;
    };
    if (farthestFirst) {
        // Farthest first: after the corners, each landmark the core subgoal farthest from all
        // chosen before it (of those some landmark reaches: a pocket of the core none reaches
        // would take a landmark that serves only the pocket).
        std::vector<float> nearestLandmark(size_t(core), std::numeric_limits<float>::infinity());
        int32_t next = 0;
        for (int l = 0; l < kLandmarks; ++l) {
            if (!progress.StillGoing()) return false;
            measure(l, l < kCornerLandmarks ? nearestTo(l) : next, scratch.front());
            float farthest = -1;
            for (int32_t v = 0; v < core; ++v) {
                nearestLandmark[size_t(v)] = std::min(nearestLandmark[size_t(v)], loadFloat(l, v));
                const float d = nearestLandmark[size_t(v)];
                if (d < std::numeric_limits<float>::infinity() && d > farthest) farthest = d, next = v;
            }
        }
    } else {
        if (!RunParts(
                kAimedLandmarks, threads, [&](int l, int thread) { measure(l, nearestTo(l), scratch[size_t(thread)]); },
                [&](int) { return progress.StillGoing(); }))  // a landmark takes up to about 10 ms
            return false;
    }
    scratch.clear();
    const double farthest = *std::max_element(std::begin(farthestOf), std::end(farthestOf));
    // The floats keep a distance to 2^-24 of the largest, far finer than a unit (2^-16 of it).
    // Taken a hair under the float and rounded down, a distance in units is never above the
    // exact one, and less than 1.125 units under it (PreparedSearch allows for it).
    landmarkUnit_ = std::max(farthest, 1.0) / double(kUnreached - 1);
    const double perUnit = (1 - 0x1p-20) / landmarkUnit_;
    for (int32_t v = 0; v < core; ++v) {
        float d[kLandmarks];
        for (int32_t l = 0; l < kLandmarks; ++l) d[l] = l < measured ? loadFloat(l, v) : std::numeric_limits<float>::infinity();
        CoreLine& line = coreLines_[size_t(v)];
        for (int32_t l = 0; l < kLandmarks; ++l)
            line.fromLandmark[l] =
                d[l] == std::numeric_limits<float>::infinity() ? kUnreached : uint16_t(std::min(double(d[l]) * perUnit, double(kUnreached - 1)));
        line.row = subgoalPlace_[size_t(coreBegin_ + v)].row;
        line.col = subgoalPlace_[size_t(coreBegin_ + v)].col;
    }
    return true;
}

}  // namespace kestrow
