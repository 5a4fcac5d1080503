#include "SettingsLocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <fcntl.h>
#include <unistd.h>

#include "SettingsPlace.h"

bool canReadFile(const QString& filePath) {
    if (QFileInfo(filePath).isDir()) return false;
    // Not blocking: opening a pipe (or a link to one) to read would wait for a writer that may
    // never come, and the window would never appear. What it is, the settings' reader tells.
    const int fd = ::open(QFile::encodeName(filePath).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool canMakeFileIn(const QString& folderPath) {
    if (!QFileInfo(folderPath).isDir()) return false;
    QTemporaryFile probe(QDir(folderPath).filePath("kestrow-probe-XXXXXX"));
    return probe.open();  // removed again when the probe goes
}

QString userSettingsPath() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + "/.config";
    return base + "/kestrow/" + kSettingsFileName;
}

QString chooseSettingsPath(const QString& programFolder) {
    const QString user = userSettingsPath();
    const QString userFolder = QFileInfo(user).path();
    if (!kestrow::KeepSettingsBesideProgram(QFile::encodeName(programFolder).toStdString())) {
        QDir().mkpath(userFolder);
        return user;
    }

    const QString besideProgram = QDir(programFolder).filePath(kSettingsFileName);
    if (canReadFile(besideProgram) || canMakeFileIn(programFolder)) return besideProgram;
    QDir().mkpath(userFolder);
    if (canReadFile(user) || canMakeFileIn(userFolder)) return user;
    return besideProgram;
}
