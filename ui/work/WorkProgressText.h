#pragma once
// What the status bar shows of a job's progress: shared by the runner that words it and the bar
// that shows it.

#include <QString>

#include <cstdint>

/// The words the status bar shows for a job's progress, and how far its bar has come.
struct TWorkProgressText {
    QString Text;
    int64_t Done = 0;
    int64_t Total = 0;  ///< 0: no known end, the bar sweeps
};
