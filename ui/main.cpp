// The program's entry: the application object, the main window, the message loop. A map file
// named on the command line opens at start.

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>

#include "ProcessMemory.h"
#include "MapDocument.h"
#include "UnitMain.h"

int main(int argc, char* argv[]) {
    kestrow::KeepFreedMemoryInProcess();

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrow"));
    QApplication::setApplicationVersion(QStringLiteral(KESTROW_VERSION));
    // Ties the windows to the desktop entry kestrow.desktop (its icon, its name in the task bar).
    QGuiApplication::setDesktopFileName(QStringLiteral("kestrow"));

    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("A test bench for path searching on box-pushing grids."));
    options.addHelpOption();
    options.addVersionOption();
    options.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A map file (.map) to open."),
                                  QStringLiteral("[file]"));
    options.process(app);
    if (options.positionalArguments().size() > 1) options.showHelp(2);

    TForm1 form;
    form.show();
    if (!options.positionalArguments().isEmpty())
        form.document().openAsking(QFileInfo(options.positionalArguments().front()).absoluteFilePath());
    return app.exec();
}
