// Norvane: the program's entry.
#include <QApplication>

#include "app/TfrmMain.h"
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

    TfrmMain frmMain;
    frmMain.show();
    return QApplication::exec();
}
