/*
 * Chooses where the settings file lives, either beside the program or under the user's
 * configuration folder. The choice is made by probing whether the file can be read or created
 * there.
 */
#include "SettingsLocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include "SettingsPlace.h"

bool canReadFile(const QString& filePath) {
    if (QFileInfo(filePath).isDir()) return false;
    QFile file(filePath);
    return file.open(QIODevice::ReadOnly);
}

bool canMakeFileIn(const QString& folderPath) {
    if (!QFileInfo(folderPath).isDir()) return false;
    QTemporaryFile probe(QDir(folderPath).filePath("kestrow-probe-XXXXXX"));
    return probe.open();  // removed again when the probe goes
}

QString userSettingsPath() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // XDG_CONFIG_HOME is used only when it is set and absolute; otherwise ~/.config is used.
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
    // The spot beside the program wins if its file is readable or the folder is writable.
    // Otherwise the user file is tried, and if neither works the path beside the program is
    // returned anyway.
    if (canReadFile(besideProgram) || canMakeFileIn(programFolder)) return besideProgram;
    QDir().mkpath(userFolder);
    if (canReadFile(user) || canMakeFileIn(userFolder)) return user;
    return besideProgram;
}
