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
#include "app/startup/QtTranslations.h"
#include "app/startup/TerminationCloser.h"
#include "core/ProcessFlags.h"
#include "platform/FileDialogs.h"
#include "platform/FolderLock.h"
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

// A program on this folder that is ending lets go of it within the end's limit.
constexpr int kFolderLockWaitMs = TerminationCloser::kTeardownLimitMs;

int g_termPipe[2] = {-1, -1};

extern "C" void onTerminateRequest(int)
{
    const char c = 1;
    (void)!::write(g_termPipe[1], &c, 1);
}

// SIGTERM and SIGINT run `act` in the event loop, as long as `owner` lives.
void onTermination(QObject* owner, const std::function<void()>& act)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_termPipe) != 0)
        return;
    auto* n = new QSocketNotifier(g_termPipe[0], QSocketNotifier::Read, owner);
    QObject::connect(n, &QSocketNotifier::activated, owner, [act] {
        char c;
        (void)!::read(g_termPipe[0], &c, 1);
        act();
    });
    std::signal(SIGTERM, onTerminateRequest);
    std::signal(SIGINT, onTerminateRequest);
}

// SIGTERM and SIGINT close the main window (see TerminationCloser).
void closeOnTermination(MainWindow* window)
{
    auto* closer = new TerminationCloser(
        window, [window] { return window->startup().startupDone(); }, window, /*idleLoopLevel=*/1);
    onTermination(closer, [closer] { closer->request(); });
}

// The program folder is in use by a program on another display or in another session: this
// start says so and ends, having written nothing there, the files it was given unopened.
int refuseFolderInUse(const FolderLock& lock, const QStringList& files)
{
    const FolderLock::Holder holder = lock.holder();
    QStringList who;
    if (!holder.computer.isEmpty())
        who << QStringLiteral("számítógép: ") + holder.computer;
    if (!holder.display.isEmpty())
        who << QStringLiteral("képernyő: ") + holder.display.section(QLatin1Char(':'), 1, -1);
    if (holder.process > 0)
        who << QStringLiteral("folyamat: ") + QString::number(holder.process);
    QString text = QStringLiteral("A(z) „%1” programmappát már használja egy másik futó Norvane%2.\n\n"
                                  "Ha ez a példány is elindulna, a kettő felülírná egymás beállításait, előzményeit, "
                                  "munkakörnyezetét és jegyzeteit, ezért nem indulok el, és semmit sem írok a mappába.")
                       .arg(QDir::toNativeSeparators(ProgramFolders::programDir()),
                            who.isEmpty() ? QString() : QStringLiteral(" (") + who.join(QStringLiteral(", ")) + QLatin1Char(')'));
    if (!files.isEmpty())
        text += QStringLiteral("\n\nA megadott állományokat ezért nem nyitottam meg:\n") + files.join(QLatin1Char('\n'));
    text += QStringLiteral("\n\nDolgozz a másik példányban, vagy zárd be, mielőtt itt elindítod a programot; "
                           "más programmappával a --data MAPPA kapcsolóval indítható.");
    std::fprintf(stderr, "norvane: %s\n", qPrintable(text));
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Norvane"), text, QMessageBox::Ok);
    onTermination(&box, [&box] { box.reject(); }); // a logout does not wait for a reader
    box.exec();
    return 1;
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
    // The instance of this display and session; one on another may hold the folder, and two on
    // one folder write over each other's settings, history and workspace. Before anything of
    // the folder is written.
    FolderLock folderLock(ProgramFolders::programDir(), kFolderLockWaitMs);
    if (folderLock.state() == FolderLock::State::Taken) {
        server.close();
        return refuseFolderInUse(folderLock, args + server.takeNames());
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
    traceStartup(QStringLiteral("0-2"));
    traceStartup(QStringLiteral("0-3"));
    Composition program(server, args);
    // The program ends once its window has closed. Qt's own end waits until no other window is
    // shown, and a window that is no window of its own (the host of a web page in a floating
    // preview, embedded in it) refuses Qt's close and kept the program alive without a window.
    QObject::connect(
        &program.mainWindow(), &MainWindow::closed, &app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    closeOnTermination(&program.mainWindow());
    program.start(crashedBefore, crashKind, CrashHook::pictureOf(crashMarker));
    if (whenCreated)
        whenCreated(program.mainWindow());

    const int rc = QApplication::exec();
    traceShutdown(QStringLiteral("Application.Run után"));
    traceShutdown(QStringLiteral("madExcept.CloseApplication"));
    // The close has written the folder's state: a start from now on (the one below, a restart,
    // the user's) may take the folder.
    folderLock.release();
    // Names handed over while the window was closing belong to a program that still runs.
    server.close();
    openInNewProgram(program.mainWindow().startup().takePendingHandOvers() + server.takeNames());
    runPendingRestart();
    return rc;
}
