#pragma once
// FOR TESTS ONLY: a seam in WriteFileText that fails chosen steps of a save as a full or failing
// disk would. Nothing in the program installs a hook; without one, saves run as usual.

#include <cerrno>
#include <functional>
#include <string>

namespace kestrow::test_seam {

/// The steps of a save. Begin comes once at the start of every save, before anything is
/// touched; the others are the calls a full or failing disk can fail.
enum class TSaveStep { Begin, Reserve, Write, Truncate, Sync, Close, Rename };

/// Asked before each step with the file it acts on: the target, the temporary file beside it, or
/// a copy of the old content kept elsewhere. A nonzero result, an errno value, fails the step;
/// a failed Write first puts half of its bytes down, as a disk that fills up part-way does.
using TSaveHook = std::function<int(TSaveStep step, const std::string& path)>;

/// Installs a save hook for its lifetime; the hook before it comes back when it ends.
class TScopedSaveHook {
public:
    explicit TScopedSaveHook(TSaveHook hook);
    ~TScopedSaveHook();
    TScopedSaveHook(const TScopedSaveHook&) = delete;
    TScopedSaveHook& operator=(const TScopedSaveHook&) = delete;

private:
    TSaveHook previous_;
};

/// A hook that lets the next `savesToPass` saves through and fails every later one at its start.
TSaveHook FailSavesAfter(int savesToPass, int errorCode = EIO);

/// A hook that fails the n-th disk step from its installation (counted from 1, Begin not
/// counted) and no other: a test runs every n until a save gets through.
TSaveHook FailStep(int n, int errorCode = ENOSPC);

/// A hook that fails the n-th disk step and every later one on the same file: a disk that stays
/// full, so that writing the old content back fails too. Other files (a copy kept elsewhere) pass.
TSaveHook FailFromStep(int n, int errorCode = ENOSPC);

}  // namespace kestrow::test_seam
