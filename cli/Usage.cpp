#include "Usage.h"

#include "SearchCatalog.h"

namespace kestrow::cli {

std::string UsageText() {
    return "Usage:\n"
           "  kestrow-cli solve [--algo " + SearchNames() + "] [--mode BP|BM]\n"
           "                    [--json] [--cells] [--repeat N] [MAP OPTIONS] MAP...\n"
           "  kestrow-cli bench [--repeat N] [--json] [MAP OPTIONS] MAP...\n"
           "  kestrow-cli xsb MAP OUT\n"
           "  kestrow-cli scen [--algo " + SearchNames(TSearchKind::Move) + "|all] [--json] [--limit N] FILE.scen\n"
           "  kestrow-cli --help | --version\n"
           "\n"
           "Commands:\n"
           "  solve   run one search on each map file and print what it found\n"
           "  bench   run every search on each map file (the push searches in both modes)\n"
           "          and print a table of the results with the median time\n"
           "  xsb     export a map file as an XSB level\n"
           "  scen    run the move searches on every problem of a scenario file and print\n"
           "          a table per bucket: problems, found, median searched nodes and time\n"
           "\n"
           "Options:\n"
           "  --algo NAME   bfs4 (default), astar4, bfs8: move paths;\n"
           "                push-bfs, push-astar: push paths; scen: all runs the three\n"
           "                move searches\n"
           "  --mode BP|BM  push searches: BP fewest pushes, then fewest moves (default);\n"
           "                BM fewest moves, then fewest pushes\n"
           "  --json        one JSON object per line\n"
           "  --cells       also print every cell's result pair (X, Y), row by row\n"
           "  --repeat N    run each search N times and report the median time\n"
           "                (solve: 1, bench: 5)\n"
           "  --limit N     scen: only the first N problems\n"
           "\n"
           "Map options (solve and bench):\n"
           "  --from ROW,COL  place the man there\n"
           "  --to ROW,COL    place the end point there\n"
           "  --level N       the level of an XSB collection (default 1)\n"
           "  --box ROW,COL   the box of an XSB level (default its first)\n"
           "  --goal ROW,COL  the goal of an XSB level that is the end point (default its first)\n"
           "  Rows and columns count from 0, an XSB level's as the level draws them.\n"
           "\n"
           "A MAP is a Kestrow .map file, a grid benchmark map (its first line \"type octile\")\n"
           "or an XSB level file (.xsb, .sok, .txt). A Kestrow map file without a size key\n"
           "is read as 60 x 50; other formats' maps under 8 a side are walled out to 8, and\n"
           "over 1000 a side are refused. Move searches need the start and end points placed,\n"
           "push searches the box as well. Times are in milliseconds.\n"
           "\n"
           "Exit status: 0 when every search found a path, 1 when some found none,\n"
           "2 on bad usage, a bad map file or a point that is not placed.\n";
}

std::string VersionText() { return std::string("kestrow-cli ") + KESTROW_VERSION + "\n"; }

}  // namespace kestrow::cli
