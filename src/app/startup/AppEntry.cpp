#include "app/startup/AppEntry.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPalette>
#include <QScreen>
#include <QSocketNotifier>
#include <QToolTip>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include "app/TfrmMain.h"
#include "app/settings/SettingsLifecycle.h"
#include "app/startup/CrashHook.h"
#include "app/startup/FirstRunPlacement.h"
#include "core/ProcessFlags.h"
#include "platform/SingleInstance.h"
#include "core/TextFormat.h"
#include "core/Trace.h"
#include "app/startup/Translation.h"
#include "app/startup/Uninstall.h"
#include "app/startup/StartupSplash.h"
#include "utils/ProgramFolders.h"
#include "platform/Restart.h"
#include "core/TextTables.h"

namespace {

int g_termPipe[2] = {-1, -1};

extern "C" void onTerminateRequest(int)
{
    const char c = 1;
    (void)!::write(g_termPipe[1], &c, 1);
}

// SIGTERM and SIGINT close the main window the normal way (settings saved, questions asked).
void closeOnTermination(QObject* owner)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_termPipe) != 0)
        return;
    auto* n = new QSocketNotifier(g_termPipe[0], QSocketNotifier::Read, owner);
    QObject::connect(n, &QSocketNotifier::activated, owner, [] {
        char c;
        (void)!::read(g_termPipe[0], &c, 1);
        if (TfrmMain* m = TfrmMain::instance())
            m->close();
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

void entryTail(TfrmMain& frm)
{
    // The tips window and the daily update check come with their features.
    // Documents of the last run that are gone but have backups.
    frm.ShowPopupWindows(0, {}, {}, 0, 0, {}, {});
    // First-run window and welcome.
    if (nrv::firstRun || frm.OKS(430) == QLatin1String("1")) {
        if (QWidget* first = frm.FormsCreate(QStringLiteral("frmfirstrun"), 0) ? frm.Form(QStringLiteral("frmfirstrun")) : nullptr) {
            const int screenWidth = frm.screen() ? frm.screen()->availableGeometry().width() : 1280;
            const QRect g = frm.frameGeometry();
            const FirstRunPlacement p = FirstRunPlacement::place(screenWidth, g.left(), g.width(), first->frameGeometry().width());
            if (p.mainLeft != g.left() || p.mainWidth != g.width()) {
                frm.move(p.mainLeft, frm.y());
                frm.resize(p.mainWidth - (g.width() - frm.width()), frm.height());
            }
            first->move(p.firstLeft, g.top());
            first->show();
        }
        if (nrv::firstRun) {
            const QString two = crlf() + crlf();
            const QString welcome = fillS(LangEgy(41), {two, two, two, crlf(), two});
            frm.ShowInfoSimple(3, welcome);
            // Not modal: the window behind stays usable and the welcome never blocks a close.
            auto* box = new QMessageBox(QMessageBox::Information, frm.windowTitle(), welcome, QMessageBox::Ok, &frm);
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->setObjectName(QStringLiteral("welcome"));
            box->setModal(false);
            box->show();
        }
    }
}

} // namespace

int runProgram(int argc, char** argv)
{
    NorvaneApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Norvane"));
    QApplication::setApplicationVersion(QStringLiteral(NORVANE_VERSION));
    QStringList args = QApplication::arguments();
    args.removeFirst();
    const QString dataArg = ProgramFolders::takeDataArgument(args);
    // Developer mode by switch (or by the marker file beside the settings).
    const bool developerSwitch = args.removeAll(QStringLiteral("--developer")) > 0;
    args = absoluteParameters(args);

    // Another instance of this user runs: it takes the parameters and comes to the front.
    if (SingleInstance::handOver(args))
        return 0;
    SingleInstance server;
    server.listen();

    nrv::startingUp = true;
    ProgramFolders::init(dataArg);
    QApplication::setApplicationDisplayName(QString());
    RemoveStaleRestartScripts();
    if (Uninstall::requested(args))
        return uninstallRoad();

    nrv::developerMode = developerSwitch || QFileInfo::exists(ProgramFolders::programPath(QStringLiteral("teszt.modi")));
    const QString crashMarker = ProgramFolders::programPath(QStringLiteral("crash.marker"));
    const bool crashedBefore = CrashHook::takeMarker(crashMarker);
    CrashHook::install(crashMarker);
    ProgramFolders::installShippedFiles();

    TraceStartup(QStringLiteral("0-1"));
    QPalette tips = QToolTip::palette();
    tips.setColor(QPalette::ToolTipBase, QColor(0xC7, 0xC7, 0xC9));
    QToolTip::setPalette(tips);
    TraceStartup(QStringLiteral("0-2"));
    QApplication::setApplicationDisplayName(QStringLiteral("Norvane"));
    TraceStartup(QStringLiteral("0-3"));
    StartupSplash splash;
    splash.show();
    TraceStartup(QStringLiteral("0-4"));
    SettingsLifecycle settings;
    TfrmMain frm;
    QObject::connect(&frm, &TfrmMain::startupStep, &splash, &StartupSplash::showStep);
    QObject::connect(&frm, &TfrmMain::startupShown, &splash, &StartupSplash::close);
    frm.setCommandLine(args);
    QObject::connect(&server, &SingleInstance::namesReceived, &frm, &TfrmMain::HandOver);
    QObject::connect(&server, &SingleInstance::raiseRequested, &frm, &TfrmMain::BringToFront);
    frm.FormCreate();
    CrashHook::setSaveRoutine([&settings] { settings.save(0); });
    if (nrv::translateMode)
        Translation::CollectFormTexts(&frm, frm.objectName(), Translation::sessionGrids());
    TraceStartup(QStringLiteral("0-5"));
    frm.setProperty("version", QStringLiteral(NORVANE_VERSION));
    closeOnTermination(&frm);

    frm.show();
    if (crashedBefore)
        frm.ShowInfo(QStringLiteral("A program legutóbb váratlanul leállt."), 2);
    entryTail(frm);

    const int rc = QApplication::exec();
    TraceShutdown(QStringLiteral("Application.Run után"));
    TraceShutdown(QStringLiteral("madExcept.CloseApplication"));
    server.close();
    RunPendingRestart();
    return rc;
}
