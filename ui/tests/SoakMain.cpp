// window_soak: the long seeded soak of the real window, offscreen, for `make soak`.
//   window_soak [--events N] [--seed S]
// Prints the events run, the searches run, the errors shown and the faults found; exits 1
// when it found a fault.

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "WindowSoak.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    long long events = 100000;
    unsigned long seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--events") == 0) events = std::atoll(argv[i + 1]);
        else if (std::strcmp(argv[i], "--seed") == 0) seed = std::strtoul(argv[i + 1], nullptr, 10);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrow"));
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "window_soak: no temporary folder\n");
        return 2;
    }
    soak::TWindowSoak soak(uint32_t(seed), folder.path());
    const long long chunk = 10000;
    for (long long done = 0; done < events && soak.Figures().Faults.empty(); done += chunk) {
        soak.Run(std::min(chunk, events - done));
        std::fprintf(stderr, "window_soak: %lld events\n", static_cast<long long>(soak.Figures().EventsRun));
    }
    const soak::TSoakFigures& figures = soak.Figures();
    std::printf("seed: %lu\nevents run: %lld\nsearches run: %lld\nsearches overlapped: %lld\nerrors shown: %lld\n"
                "faults found: %zu\n",
                seed, static_cast<long long>(figures.EventsRun), static_cast<long long>(figures.SearchesRun),
                static_cast<long long>(figures.SearchesOverlapped),
                static_cast<long long>(figures.ErrorsShown), figures.Faults.size());
    for (const std::string& fault : figures.Faults) std::printf("fault: %s\n", fault.c_str());
    return figures.Faults.empty() ? 0 : 1;
}
