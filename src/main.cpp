// Norvane: the program's entry.
#include <QApplication>

#include "app/TfrmMain.h"
#include "app/settings/SettingsLifecycle.h"
#include "utils/ProgramFolders.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Norvane"));
    QApplication::setApplicationVersion(QStringLiteral(NORVANE_VERSION));

    QStringList args = QApplication::arguments();
    args.removeFirst();
    ProgramFolders::init(ProgramFolders::takeDataArgument(args));
    ProgramFolders::installShippedFiles();

    SettingsLifecycle settings;
    settings.start();
    TfrmMain frmMain;
    frmMain.show();
    // Files named on the command line open as documents.
    for (const QString& a : std::as_const(args))
        if (!a.startsWith(QLatin1Char('-')))
            frmMain.OpenDocument(a);
    const int rc = QApplication::exec();
    settings.close();
    return rc;
}
