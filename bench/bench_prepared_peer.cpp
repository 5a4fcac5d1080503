// The prepared search on four directions beside a peer library in another process, on the maps
// and problems of GridProblems.h. The peer is a program that answers requests on its standard
// input (bench/peers/l1-path-finder.js tells the protocol); each problem is searched by Kestrow,
// then by the peer, ROUNDS times over the set, and each side times its own search. Every answer
// must have the same path length on both sides.
//
//   bench_prepared_peer [--rounds N] -- PEER_COMMAND...
//
// Prints per map: the preparation time of each side, the median over rounds of the mean time
// per problem of each side, their ratio (peer over Kestrow) and the number of problems whose
// lengths differ. Exit status 1 when any length differs.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "GraphSearch.h"
#include "GridProblems.h"
#include "ProcessMemory.h"
#include "TestMaps.h"

namespace {

using Clock = std::chrono::steady_clock;

// The peer's process with a pipe each way.
class Peer {
public:
    explicit Peer(char** command) {
        int toPeer[2], fromPeer[2];
        if (pipe(toPeer) != 0 || pipe(fromPeer) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(toPeer[0], 0);
            dup2(fromPeer[1], 1);
            close(toPeer[1]);
            close(fromPeer[0]);
            execvp(command[0], command);
            std::perror(command[0]);
            _exit(127);
        }
        close(toPeer[0]);
        close(fromPeer[1]);
        out_ = fdopen(toPeer[1], "w");
        in_ = fdopen(fromPeer[0], "r");
    }
    ~Peer() {
        if (out_) std::fclose(out_);
        if (in_) std::fclose(in_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }
    bool Started() const { return pid_ > 0 && out_ && in_; }
    FILE* Out() { return out_; }
    /// The peer's next line; empty when it has ended.
    std::string Answer() {
        std::fflush(out_);
        char line[256];
        return std::fgets(line, sizeof line, in_) ? std::string(line) : std::string();
    }

private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
    FILE* in_ = nullptr;
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 1) {  // as `make bench` runs it
        std::printf("%s: times a peer library; bench/peers/run-l1-path-finder.sh runs it with one\n", argv[0]);
        return 0;
    }
    int rounds = 20, first = 1;
    for (; first < argc && std::strcmp(argv[first], "--") != 0; ++first)
        if (std::strcmp(argv[first], "--rounds") == 0 && first + 1 < argc) rounds = std::max(1, std::atoi(argv[++first]));
    if (first + 1 >= argc) {
        std::fprintf(stderr, "usage: %s [--rounds N] -- PEER_COMMAND...\n", argv[0]);
        return 2;
    }
    kestrow::KeepFreedMemoryInProcess();
    Peer peer(argv + first + 1);
    if (!peer.Started()) {
        std::fprintf(stderr, "cannot start %s\n", argv[first + 1]);
        return 2;
    }
    std::printf("%-9s %12s %12s %14s %14s %9s %9s\n", "map", "prepare ms", "peer ms", "Kestrow us", "peer us", "ratio", "differ");
    int differing = 0;
    for (const gridbench::TProblemSet& set : gridbench::ProblemSets()) {
        const TMapData& map = set.map;
        const auto t0 = Clock::now();
        const std::optional<TPreparedGrid> grid = TPreparedGrid::Prepare(map, TNeighbourhood::Four);
        const double prepareMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        std::fprintf(peer.Out(), "map %s %d %d\n", set.name.c_str(), map.Height, map.Width);
        for (const auto& row : map.Map) {
            for (const int32_t v : row) std::fputc(v != 0 ? '.' : '@', peer.Out());
            std::fputc('\n', peer.Out());
        }
        double peerPrepareMs = 0;
        if (std::sscanf(peer.Answer().c_str(), "ready %lf", &peerPrepareMs) != 1) {
            std::fprintf(stderr, "the peer did not take the map %s\n", set.name.c_str());
            return 2;
        }
        TSearchedMap result = searchtest::ResultFor(map);
        std::vector<double> oursUs, theirsUs, ratios;
        int differ = 0;
        for (int round = 0; round < rounds; ++round) {
            double ours = 0, theirs = 0;
            for (const gridbench::TProblem& p : set.problems) {
                const auto s0 = Clock::now();
                const bool found = PreparedGridSearch(*grid, p.start, p.goal, result);
                ours += std::chrono::duration<double, std::micro>(Clock::now() - s0).count();
                std::fprintf(peer.Out(), "q %d %d %d %d\n", p.start.X, p.start.Y, p.goal.X, p.goal.Y);
                long length = 0;
                double us = 0;
                if (std::sscanf(peer.Answer().c_str(), "%ld %lf", &length, &us) != 2) {
                    std::fprintf(stderr, "the peer gave no answer\n");
                    return 2;
                }
                theirs += us;
                if (round == 0 && length != (found ? long(result.Steps) : -1)) ++differ;
            }
            oursUs.push_back(ours / double(set.problems.size()));
            theirsUs.push_back(theirs / double(set.problems.size()));
            ratios.push_back(theirs / ours);
        }
        differing += differ;
        std::printf("%-9s %12.1f %12.1f %14.2f %14.2f %9.2f %9d\n", set.name.c_str(), prepareMs, peerPrepareMs, Median(oursUs),
                    Median(theirsUs), Median(ratios), differ);
        std::fflush(stdout);
    }
    return differing == 0 ? 0 : 1;
}
