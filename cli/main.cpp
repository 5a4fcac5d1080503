// kestrow-cli: the engine and the map files from the command line, for batch work and timing.

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "CliOptions.h"
#include "Commands.h"
#include "ProcessMemory.h"

namespace {

using namespace kestrow::cli;

TExitStatus Run(const TCliOptions& options) {
    switch (options.Command) {
        case TCommand::Solve: return RunSolve(options);
        case TCommand::Bench: return RunBench(options);
        case TCommand::Xsb: return RunXsb(options);
        case TCommand::Scen: return RunScen(options);
        case TCommand::Replay: return RunReplay(options);
        case TCommand::SolveLevel: return RunSolveLevel(options);
    }
    return kBadInput;
}

}  // namespace

int main(int argc, char** argv) {
    kestrow::KeepFreedMemoryInProcess();
    int status = kBadInput;
    try {
        const auto options = ParseArguments(std::vector<std::string>(argv + 1, argv + argc), status);
        if (options) status = Run(*options);
    } catch (const std::exception& e) {
        ReportError(e.what());
        return kBadInput;
    }
    // A result that did not reach its reader (a full disk, a closed pipe) is no result.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        ReportError("cannot write the output");
        return kBadInput;
    }
    return status;
}
