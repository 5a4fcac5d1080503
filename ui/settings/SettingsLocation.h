#pragma once
// Where the settings file lives. An installed program keeps it in the user's configuration
// folder; a program the build marked (keyfile/SettingsPlace.h) keeps it next to itself
// whenever a file there can be read or that folder can be written.

#include <QString>

/// Name of the settings file.
inline constexpr char kSettingsFileName[] = "kestrow.ini";

/// True when the file exists and can be opened for reading. Tries for real (root passes every
/// permission check), without waiting: a pipe with no writer counts as readable.
bool canReadFile(const QString& filePath);

/// True when a new file can be made in the folder. Tries for real, and leaves nothing behind.
bool canMakeFileIn(const QString& folderPath);

/// $XDG_CONFIG_HOME/kestrow/kestrow.ini, else ~/.config/kestrow/kestrow.ini.
QString userSettingsPath();

/// For a program folder without the build's marker: the user's path, whose folder is made on
/// the way, whoever runs the program. For a marked one: programFolder + "kestrow.ini" when that
/// file can be read, even if it cannot be written (the user's stored choices count more than
/// saving new ones), or when the program folder can be written; otherwise the user's path when
/// a file there can be read or made; the program folder when nothing works.
QString chooseSettingsPath(const QString& programFolder);
