#include "RecentFiles.h"

#include <QFile>
#include <QFileInfo>

#include <string>
#include <utility>
#include <vector>

#include "myIniFiles.h"

namespace recentfiles {

namespace {

const char kSection[] = "RecentFiles";

std::string Key(int i) { return "File" + std::to_string(i + 1); }

QString Absolute(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

}  // namespace

QStringList WithoutFile(QStringList list, const QString& path) {
    const QString absolute = Absolute(path);
    list.removeIf([&](const QString& entry) { return Absolute(entry) == absolute; });
    return list;
}

QStringList WithFile(QStringList list, const QString& path) {
    list = WithoutFile(std::move(list), path);
    list.prepend(Absolute(path));
    while (list.size() > kMaxFiles) list.removeLast();
    return list;
}

QStringList Read(const TMyIniFile& settings) {
    QStringList list;
    for (int i = 0; i < kMaxFiles; ++i) {
        const std::string name = settings.ReadString(kSection, Key(i), "");
        if (!name.empty()) list << QFile::decodeName(QByteArray::fromStdString(name));
    }
    return list;
}

void Write(TMyIniFile& settings, const QStringList& list) {
    std::vector<std::pair<std::string, std::string>> keys;
    for (int i = 0; i < kMaxFiles; ++i)
        keys.emplace_back(Key(i), i < list.size() ? QFile::encodeName(list[i]).toStdString() : std::string());
    settings.WriteStrings(kSection, keys);
}

}  // namespace recentfiles
