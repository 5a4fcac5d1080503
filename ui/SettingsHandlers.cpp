// The settings file: opened at start-up, read into the controls, and written when a control
// changes or a map file brings another size.

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include <exception>
#include <utility>

#include "MapDefaults.h"
#include "RecentFiles.h"
#include "SettingsLocation.h"
#include "UnitMain.h"

namespace {

const char kOptionSection[] = "Option";
constexpr int32_t kDefaultCellSize = 8;

}  // namespace

QString TForm1::SettingsPath() const {
    return Settings ? QFile::decodeName(QByteArray::fromStdString(Settings->FileName())) : QString();
}

void TForm1::OpenSettings() {
    const QString folder =
        FSeams.programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : FSeams.programFolder;
    const QString path = ChooseSettingsPath(folder);
    const bool firstRun = !QFileInfo::exists(path);
    // The window comes up whatever happens to its settings: a file that cannot be read or
    // saved is reported once, and the run goes on with the values at hand.
    try {
        Settings = std::make_unique<TMyIniFile>(QFile::encodeName(path).toStdString());
    } catch (const std::exception& e) {
        ReportError(QString::fromLocal8Bit(e.what()));
        FSettingsUnsaved = true;
        return;
    }
    if (!firstRun) return;
    try {
        Settings->WriteInteger(kOptionSection, "CBIndex1", 0);
        Settings->WriteInteger(kOptionSection, "CBIndex2", 0);
        Settings->WriteInteger(kOptionSection, "MapHeight", kestrow::kDefaultMapHeight);
        Settings->WriteInteger(kOptionSection, "MapWidth", kestrow::kDefaultMapWidth);
        Settings->WriteInteger(kOptionSection, "CellWidth", kDefaultCellSize);
    } catch (const std::exception& e) {
        ReportError(QString::fromLocal8Bit(e.what()));
        FSettingsUnsaved = true;
    }
}

void TForm1::ReadSettingsIntoControls() {
    auto read = [this](const char* key, int32_t fallback) {
        return Settings ? Settings->ReadInteger(kOptionSection, key, fallback) : fallback;
    };
    // Program selections raise no change event.
    ComboBox1->setCurrentIndex(read("CBIndex1", 0));
    ComboBox2->setCurrentIndex(read("CBIndex2", 0));
    // Long entries show their beginning, not their end.
    ComboBox1->lineEdit()->setCursorPosition(0);
    ComboBox2->lineEdit()->setCursorPosition(0);
    // A size field clamps what it is given to its range. When it then shows another value than
    // its designed one, that value is written back: a stored value out of range is replaced
    // by the one the program uses.
    const struct {
        QSpinBox* field;
        const char* key;
        int32_t fallback;
    } sizes[] = {
        {SEMapWidth, "MapWidth", kestrow::kDefaultMapWidth},
        {SEMapHeight, "MapHeight", kestrow::kDefaultMapHeight},
        {SECellWidth, "CellWidth", kDefaultCellSize},
    };
    for (const auto& size : sizes) {
        const int designed = size.field->value();
        {
            const QSignalBlocker quiet(size.field);
            size.field->setValue(read(size.key, size.fallback));
        }
        if (size.field->value() == designed) continue;
        try {
            WriteSetting(size.key, size.field->value());
        } catch (const std::exception& e) {
            ReportError(QString::fromLocal8Bit(e.what()));
        }
    }
}

void TForm1::WriteSetting(const char* key, int32_t value) {
    SaveSettings([&] { Settings->WriteInteger(kOptionSection, key, value); });
}

void TForm1::SaveSettings(const std::function<void()>& write) {
    if (!Settings) return;
    try {
        write();
    } catch (const EFCreateError&) {
        // The first failure is told, and its handler stops; the ones after it would only
        // repeat the message, so the handlers go on without saving until a save works again.
        if (!std::exchange(FSettingsUnsaved, true)) throw;
        return;
    }
    FSettingsUnsaved = false;
}

void TForm1::AdoptMapSize() {
    // The size fields show the map's size, and the settings keep it for the next start; the
    // workspace has it already. Both keys are tried before a failure is told.
    const struct {
        QSpinBox* field;
        const char* key;
        int32_t value;
    } sizes[] = {{SEMapWidth, "MapWidth", MapInfo().Width}, {SEMapHeight, "MapHeight", MapInfo().Height}};
    std::exception_ptr failure;
    for (const auto& size : sizes) {
        if (size.field->value() == size.value) continue;
        {
            const QSignalBlocker quiet(size.field);
            size.field->setValue(size.value);
        }
        try {
            WriteSetting(size.key, size.value);
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
}

void TForm1::ComboBox1Change() { WriteSetting("CBIndex1", ComboItemIndex(ComboBox1)); }

void TForm1::ComboBox2Change() { WriteSetting("CBIndex2", ComboItemIndex(ComboBox2)); }

void TForm1::ReadRecentFiles() {
    if (Settings) FRecentFiles = recentfiles::Read(*Settings);
    UpdateRecentMenu();
}

void TForm1::SetRecentFiles(const QStringList& files) {
    FRecentFiles = files;
    UpdateRecentMenu();
    SaveSettings([&] { recentfiles::Write(*Settings, files); });
}
