#include "app/startup/AppEntry.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPalette>
#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>
#include <QToolTip>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

#include "app/Composition.h"
#include "app/MainWindow.h"
#include "app/skins/BuiltInLookStyle.h"
#include "app/StartupSequence.h"
#include "app/startup/CrashHook.h"
#include "app/startup/ProgramIdentity.h"
#include "app/startup/QtTranslations.h"
#include "app/startup/TerminationCloser.h"
#include "core/ProcessFlags.h"
#include "platform/DialogStacking.h"
#include "platform/FileDialogs.h"
#include "platform/DesktopFonts.h"
#include "platform/SingleInstance.h"
#include "core/TextFormat.h"
#include "core/Trace.h"
#include "app/startup/Uninstall.h"
#include "core/ProgramFolders.h"
#include "platform/Restart.h"
#include "core/TextTables.h"
#include "utils/FileNameBytes.h"
#include "platform/web/WebEngineSetup.h"

namespace {

int g_termPipe[2] = {-1, -1};

extern "C" void onTerminateRequest(int)
{
    const char c = 1;
    (void)!::write(g_termPipe[1], &c, 1);
}

// SIGTERM and SIGINT close the main window (see TerminationCloser).
void closeOnTermination(MainWindow* window)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_termPipe) != 0)
        return;
    auto* closer = new TerminationCloser(
        window, [window] { return window->startup().startupDone(); }, window, /*idleLoopLevel=*/1);
    auto* n = new QSocketNotifier(g_termPipe[0], QSocketNotifier::Read, window);
    QObject::connect(n, &QSocketNotifier::activated, closer, [closer] {
        char c;
        (void)!::read(g_termPipe[0], &c, 1);
        closer->request();
    });
    std::signal(SIGTERM, onTerminateRequest);
    std::signal(SIGINT, onTerminateRequest);
}

// Names are resolved against the folder the program was started in: the running instance
// and the later steps work in other folders.
QStringList absoluteParameters(const QStringList& args)
{
    QStringList out;
    for (const QString& a : args) {
        if (a.contains(QLatin1String("://")) || a.startsWith(QLatin1String("file:"), Qt::CaseInsensitive) || QDir::isAbsolutePath(a))
            out.append(a);
        else
            out.append(QDir::current().absoluteFilePath(a));
    }
    return out;
}

// Names acknowledged to a later start but never opened here: a new program opens them.
void openInNewProgram(const QStringList& names)
{
    if (names.isEmpty())
        return;
    if (!QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                 QStringList{QStringLiteral("--data"), ProgramFolders::programDir()} + names))
        std::fprintf(stderr, "norvane: could not start a program for %s\n", qPrintable(names.join(QLatin1Char(' '))));
}

bool hungarianSystem()
{
    return QLocale::system().language() == QLocale::Hungarian;
}

int uninstallRoad()
{
    const bool hu = hungarianSystem();
    Uninstall::Ui ui;
    ui.ask = [](const QString& q) {
        return QMessageBox::question(nullptr, QStringLiteral("Norvane"), q, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    ui.tell = [](const QString& text, bool isError) {
        if (isError)
            QMessageBox::critical(nullptr, QStringLiteral("Norvane"), text);
        else
            QMessageBox::information(nullptr, QStringLiteral("Norvane"), text);
    };
    return Uninstall::run(QCoreApplication::applicationFilePath(), ProgramFolders::programDir(), hu, ui);
}

} // namespace

int runProgram(int argc, char** argv, const std::function<void(MainWindow&)>& whenCreated)
{
    WebEngineSetup::beforeApplication();
    NorvaneApplication app(argc, argv);
    WebEngineSetup::afterApplication();
    QApplication::setApplicationName(QStringLiteral("Norvane"));
    QApplication::setApplicationVersion(QStringLiteral(NORVANE_VERSION));
    programIdentity::apply();
    // The arguments as bytes: Qt's own list turns a file name that is not UTF-8 into another
    // name. Qt has taken its own options out of argv by now.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(FileNameBytes::fromBytes(QByteArray(argv[i])));
    const QString dataArg = ProgramFolders::takeDataArgument(args);
    // Developer mode by switch (or by the marker file beside the settings).
    const bool developerSwitch = args.removeAll(QStringLiteral("--developer")) > 0;
    args = absoluteParameters(args);

    // Another instance of this user, program folder and display runs: it takes the parameters
    // and comes to the front.
    ProgramFolders::init(dataArg);
    SingleInstance server(ProgramFolders::programDir());
    QStringList skipped;
    if (server.start(args, &skipped) == SingleInstance::Role::HandedOver) {
        for (const QString& s : skipped)
            std::fprintf(stderr, "norvane: a parameter of %lld characters is too long to hand over; it was left out.\n",
                         (long long)s.size());
        return 0;
    }

    nrv::startingUp = true;
    // An empty display name: the desktop shows the window's own title without the program's
    // name added a second time.
    QApplication::setApplicationDisplayName(QString());
    installQtTranslations(app);
    DesktopFonts::substituteMissingWindowsFonts();
    removeStaleRestartScripts(ProgramFolders::programDir(), ProgramFolders::dataDir());
    if (Uninstall::requested(args))
        return uninstallRoad();

    nrv::developerSwitch = developerSwitch;
    nrv::developerMode = developerSwitch || QFileInfo::exists(ProgramFolders::programPath(QStringLiteral("teszt.modi")));
    const QString crashMarker = ProgramFolders::programPath(QStringLiteral("crash.marker"));
    QString crashKind;
    const bool crashedBefore = CrashHook::takeMarker(crashMarker, &crashKind);
    CrashHook::install(crashMarker);
    ProgramFolders::installShippedFiles();
    ProgramFolders::removeStaleTemporaries();

    traceStartup(QStringLiteral("0-1"));
    // The built-in look's style before the first window, which a later change would repolish.
    QApplication::setStyle(new BuiltInLookStyle);
    QPalette tips = QToolTip::palette();
    tips.setColor(QPalette::ToolTipBase, QColor(0xC7, 0xC7, 0xC9));
    // Dark text on the light grey in every theme, so tips stay readable in the dark one too.
    tips.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(tips);
    fitFileDialogsWhenShown();
    dialogStacking::keepModalDialogsAboveStayOnTopWindows();
    traceStartup(QStringLiteral("0-2"));
    traceStartup(QStringLiteral("0-3"));
    Composition program(server, args);
    closeOnTermination(&program.mainWindow());
    program.start(crashedBefore, crashKind, CrashHook::pictureOf(crashMarker));
    if (whenCreated)
        whenCreated(program.mainWindow());

    const int rc = QApplication::exec();
    traceShutdown(QStringLiteral("Application.Run után"));
    traceShutdown(QStringLiteral("madExcept.CloseApplication"));
    // Names handed over while the window was closing belong to a program that still runs.
    server.close();
    openInNewProgram(program.mainWindow().startup().takePendingHandOvers() + server.takeNames());
    runPendingRestart();
    return rc;
}
