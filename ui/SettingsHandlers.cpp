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

#include "RecentFiles.h"
#include "SettingsLocation.h"
#include "UnitMain.h"

void TForm1::OpenSettings() {
    const QString folder =
        FSeams.programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : FSeams.programFolder;
    // The window comes up whatever happens to its settings: a file that cannot be read or
    // saved is reported once, and the run goes on with the values at hand.
    FSettings.open(ChooseSettingsPath(folder), [this](const QString& message) { ReportError(message); });
}

void TForm1::ReadSettingsIntoControls() {
    // Program selections raise no change event.
    ComboBox1->setCurrentIndex(FSettings.read(ProgramSettings::CBIndex1));
    ComboBox2->setCurrentIndex(FSettings.read(ProgramSettings::CBIndex2));
    // Long entries show their beginning, not their end.
    ComboBox1->lineEdit()->setCursorPosition(0);
    ComboBox2->lineEdit()->setCursorPosition(0);
    // A size field clamps what it is given to its range. When it then shows another value than
    // its designed one, that value is written back: a stored value out of range is replaced
    // by the one the program uses.
    const struct {
        QSpinBox* field;
        ProgramSettings::Key key;
    } sizes[] = {
        {SEMapWidth, ProgramSettings::MapWidth},
        {SEMapHeight, ProgramSettings::MapHeight},
        {SECellWidth, ProgramSettings::CellWidth},
    };
    for (const auto& size : sizes) {
        const int designed = size.field->value();
        {
            const QSignalBlocker quiet(size.field);
            size.field->setValue(FSettings.read(size.key));
        }
        if (size.field->value() == designed) continue;
        try {
            FSettings.write(size.key, size.field->value());
        } catch (const std::exception& e) {
            ReportError(QString::fromLocal8Bit(e.what()));
        }
    }
}

void TForm1::AdoptMapSize() {
    // The size fields show the map's size, and the settings keep it for the next start; the
    // workspace has it already. Both keys are tried before a failure is told.
    const struct {
        QSpinBox* field;
        ProgramSettings::Key key;
        int32_t value;
    } sizes[] = {{SEMapWidth, ProgramSettings::MapWidth, MapInfo().Width},
                 {SEMapHeight, ProgramSettings::MapHeight, MapInfo().Height}};
    std::exception_ptr failure;
    for (const auto& size : sizes) {
        if (size.field->value() == size.value) continue;
        {
            const QSignalBlocker quiet(size.field);
            size.field->setValue(size.value);
        }
        try {
            FSettings.write(size.key, size.value);
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
}

void TForm1::ComboBox1Change() { FSettings.write(ProgramSettings::CBIndex1, ComboItemIndex(ComboBox1)); }

void TForm1::ComboBox2Change() { FSettings.write(ProgramSettings::CBIndex2, ComboItemIndex(ComboBox2)); }

void TForm1::ReadRecentFiles() {
    FRecentFiles = FSettings.recentFiles();
    UpdateRecentMenu();
}

void TForm1::SetRecentFiles(const QStringList& files) {
    FRecentFiles = files;
    UpdateRecentMenu();
    FSettings.writeRecentFiles(files);
}
