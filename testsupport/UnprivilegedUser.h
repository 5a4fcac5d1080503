#pragma once
// File permissions as a user without root meets them. Tests run as root here and in CI, and
// root passes every permission check, so around the code under test the process takes on the
// ids of "nobody" (effective ids only: the saved ids stay root's, so the switch can be undone).
// Run by an ordinary user, the switch does nothing: that user already meets the permissions.

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace testuser {

/// The ids a root test takes on: those of "nobody".
struct TIds {
    uid_t Uid = 0;
    gid_t Gid = 0;
};

/// False when the process is root and has no "nobody" to become.
inline bool FindNobody(TIds& ids) {
    const passwd* entry = ::getpwnam("nobody");
    if (!entry) return false;
    ids = {entry->pw_uid, entry->pw_gid};
    return true;
}

/// Takes on nobody's effective user, group and supplementary groups for its lifetime when the
/// process runs as root. Active() tells whether permissions are now checked as for a plain user.
class TAsUnprivilegedUser {
public:
    TAsUnprivilegedUser() {
        if (::geteuid() != 0) {
            active_ = true;  // already a plain user
            return;
        }
        TIds nobody;
        if (!FindNobody(nobody)) return;
        oldGid_ = ::getegid();
        oldGroups_.resize(size_t(std::max(0, ::getgroups(0, nullptr))));
        if (::getgroups(int(oldGroups_.size()), oldGroups_.data()) < 0) oldGroups_.clear();
        // Groups first: only root may change them, and after the user switch we are not root.
        if (::setgroups(1, &nobody.Gid) != 0 || ::setegid(nobody.Gid) != 0) {
            Restore();
            return;
        }
        if (::seteuid(nobody.Uid) != 0) {
            Restore();
            return;
        }
        switched_ = true;
        active_ = true;
    }
    ~TAsUnprivilegedUser() {
        if (switched_) Restore();
    }
    TAsUnprivilegedUser(const TAsUnprivilegedUser&) = delete;
    TAsUnprivilegedUser& operator=(const TAsUnprivilegedUser&) = delete;

    bool Active() const { return active_; }

private:
    void Restore() {
        // The user first: being root again gives back the right to set the groups.
        if (::seteuid(0) != 0 || ::setegid(oldGid_) != 0 ||
            ::setgroups(oldGroups_.size(), oldGroups_.data()) != 0) {
            std::abort();  // the rest of the run would test the wrong user
        }
    }

    bool active_ = false;
    bool switched_ = false;
    gid_t oldGid_ = 0;
    std::vector<gid_t> oldGroups_;
};

/// Whether a test can meet permissions as a plain user here.
inline bool CanActUnprivileged() {
    const TAsUnprivilegedUser probe;
    return probe.Active();
}

/// For a child process about to exec: becomes nobody for good when root. False on failure.
inline bool BecomeUnprivilegedForGood() {
    if (::getuid() != 0 && ::geteuid() != 0) return true;
    TIds nobody;
    return FindNobody(nobody) && ::setgroups(1, &nobody.Gid) == 0 && ::setgid(nobody.Gid) == 0 &&
           ::setuid(nobody.Uid) == 0;
}

/// Sets a path's permission bits; the test's folders must be reachable by the plain user.
inline void SetMode(const std::string& path, mode_t mode) { ::chmod(path.c_str(), mode); }

}  // namespace testuser
