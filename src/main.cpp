// Norvane: the program's entry.
#include <QApplication>

#include "app/TfrmMain.h"
#include "app/settings/SettingsLifecycle.h"
#include "documents/HandOver.h"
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

    // Files named for a copy that already runs on this folder go to it; this one ends.
    QStringList files;
    for (const QString& a : std::as_const(args))
        if (!a.startsWith(QLatin1Char('-')))
            files.append(a);
    if (!files.isEmpty() && HandOverServer::send(files))
        return 0;

    SettingsLifecycle settings;
    settings.start();
    TfrmMain frmMain;
    frmMain.show();
    // Files named on the command line open as documents.
    for (const QString& f : std::as_const(files))
        frmMain.OpenDocument(f);
    HandOverServer handOver;
    handOver.listen();
    QObject::connect(&handOver, &HandOverServer::fileReceived, &frmMain, [&frmMain](const QString& name) {
        frmMain.OpenPassedFile(name, 0);
        frmMain.showNormal();
        frmMain.raise();
        frmMain.activateWindow();
    });
    const int rc = QApplication::exec();
    settings.close();
    return rc;
}
