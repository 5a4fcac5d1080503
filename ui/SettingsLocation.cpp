#include "SettingsLocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include "SettingsPlace.h"

bool CanReadFile(const QString& filePath) {
    if (QFileInfo(filePath).isDir()) return false;
    QFile file(filePath);
    return file.open(QIODevice::ReadOnly);
}

bool CanMakeFileIn(const QString& folderPath) {
    if (!QFileInfo(folderPath).isDir()) return false;
    QTemporaryFile probe(QDir(folderPath).filePath("kestrow-probe-XXXXXX"));
    return probe.open();  // removed again when the probe goes
}

QString UserSettingsPath() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + "/.config";
    return base + "/kestrow/" + kSettingsFileName;
}

QString ChooseSettingsPath(const QString& programFolder) {
    const QString user = UserSettingsPath();
    const QString userFolder = QFileInfo(user).path();
    if (!kestrow::KeepSettingsBesideProgram(QFile::encodeName(programFolder).toStdString())) {
        QDir().mkpath(userFolder);
        return user;
    }

    const QString besideProgram = QDir(programFolder).filePath(kSettingsFileName);
    if (CanReadFile(besideProgram) || CanMakeFileIn(programFolder)) return besideProgram;
    QDir().mkpath(userFolder);
    if (CanReadFile(user) || CanMakeFileIn(userFolder)) return user;
    return besideProgram;
}
