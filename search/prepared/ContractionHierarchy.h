#pragma once
// A contraction hierarchy (Geisberger, Sanders, Schultes and Delling, 2008) over an undirected
// graph whose edge costs are counts of straight and diagonal steps, with a core left over.
//
// Nodes are taken out ("contracted") one at a time, least important first: a node goes with
// shortcuts between those of its neighbours whose cheapest way runs through it. Whether a pair
// of neighbours needs one is told by a witness of at most two edges that avoids the node: an
// edge between them, or a common neighbour, no dearer than the way through it. A longer witness
// goes unseen and the shortcut is added anyway: a spare shortcut costs memory, never exactness,
// and the two-edge test reads only the lists of the node's neighbours, where a search for
// longer witnesses costs a heap and many times the reads on every node of the map.
//
// A node's importance is the shortcuts it would add less the edges it removes, twice, plus the
// neighbours contracted before it (which spreads the contraction evenly over the map). It is
// kept up to date lazily: a node taken from the queue is measured again and goes back when it
// has become dearer than the next one. Nodes whose list has grown past kMostCoreNeighbours
// stay: they form the core, a small graph of long edges that a search crosses by A*. A full
// hierarchy would contract them too, at a cost that grows with the square of their lists while
// the queries it spares are few.
//
// The map's two halves are contracted side by side, on two threads when there are two: the
// nodes are numbered row by row, so the lower numbers are the top of the map, and a node whose
// neighbours all lie in its own half changes only its half's lists when it goes (each half's
// lists lie in a pool of their own). A node with a neighbour in the other half is set aside;
// one run over what is left (a few hundred nodes on a 1000 x 1000 map) finishes the hierarchy.
// The halves never meet, so the hierarchy is the same on one thread as on two.
//
// What comes out is the order and, per node in that order, the list it had when it went: all
// to nodes contracted later, or to the core ("upwards"); the core's nodes keep their lists among
// the core. A cheapest path between any two nodes then exists that climbs, crosses the core (or
// meets at one node) and descends.

#include <cstdint>
#include <optional>
#include <vector>

#include "LinkPool.h"
#include "ProgressReports.h"

namespace kestrow {

/// The nodes renumbered in the order of contraction (the core's last), each with its edges up,
/// their ends and middles in the new numbers.
struct Hierarchy {
    std::vector<uint32_t> order;  // order[r]: the node numbered r
    uint32_t contracted = 0;      // the first `contracted` of `order`; the rest is the core
    std::vector<uint32_t> firstLink;  // node r's edges: links[firstLink[r] .. firstLink[r + 1])
    ReallocArray<StepLink> links;
    ReallocArray<int32_t> middles;  // of each edge, -1 for an edge of the graph itself
};

/// Graphs of fewer nodes are contracted on the calling thread alone, and the blocks their
/// preparation frees stay with the heap: a thread costs more than it spares them, and memory
/// handed back is paid for again in fresh pages by the steps after (about half a millisecond a
/// MB), for a peak that is small anyway.
inline constexpr uint32_t kLargeGraphNodes = 20000;

/// Contracts `links` (each edge listed at both ends, no edge twice), which is used up.
/// `diagonalCost`: the cost of a diagonal step against a straight one. Each subgoal measured is a
/// state taken up for `progress`; nothing when it asked to stop. On up to `threads` threads
/// (two at most while the halves are contracted); the hierarchy is the same on any number.
std::optional<Hierarchy> Contract(LinkPool& links, double diagonalCost, ProgressReports& progress, int threads = 1);

}  // namespace kestrow
