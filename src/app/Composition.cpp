#include "app/Composition.h"

#include <QAction>
#include <QCoreApplication>
#include <QTimer>
#include <QDesktopServices>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include "app/CompletionWiring.h"
#include "app/EditCommandWiring.h"
#include "app/MainWindowCapabilities.h"
#include "app/MainWindow.h"
#include "app/frame/MessageCentre.h"
#include "app/InputDialogCommands.h"
#include "app/StartupSequence.h"
#include "app/ShortcutQueries.h"
#include "app/SecondaryWindows.h"
#include "app/settings/SettingsLifecycle.h"
#include "app/startup/CrashHook.h"
#include "app/startup/StartupSplash.h"
#include "app/startup/Translation.h"
#include "app/startup/WelcomeText.h"
#include "app/toolbars/FrameWiring.h"
#include "preview/BrowserTabs.h"
#include "preview/PreviewFeature.h"
#include "core/ProcessFlags.h"
#include "core/TextFormat.h"
#include "core/TextTables.h"
#include "core/Trace.h"
#include "core/messages/DisplayTextRules.h"
#include "platform/SingleInstance.h"
#include "tools/windows/WindowArranger.h"
#include "core/routines/DesktopActions.h"
#include "core/windows/WindowTable.h"
#include "documents/Document.h"
#include "documents/DocumentWorkspace.h"
#include "search/find/FindCommands.h"
#include "search/find/FindNextCommand.h"
#include "search/find/FindWindow.h"
#include "search/lineops/LineOperationsFeature.h"
#include "search/lineops/TextChangePanel.h"
#include "search/textsets/TextSetsFeature.h"
#include "app/options/InputDialog.h"
#include "app/ContextMenuWiring.h"
#include "documents/view/DocumentTabs.h"
#include "utils/TextPlaces.h"
#include "app/frame/OperationFilterDock.h"
#include "search/OperationFilterPanel.h"
#include "app/BackupWiring.h"
#include "search/batch/BatchOperationsWindow.h"

Composition::Composition(SingleInstance& server, const QStringList& commandLine) : m_splash(std::make_unique<StartupSplash>())
{
    m_splash->show();
    traceStartup(QStringLiteral("0-4"));
    m_settings = std::make_unique<SettingsLifecycle>();
    m_window = std::make_unique<MainWindow>();
    MainWindow* frm = m_window.get();
    frm->startup().setCommandLine(commandLine);

    // The start-up's progress on the splash, which goes once the window has shown.
    connect(&frm->startup(), &StartupSequence::startupStep, m_splash.get(), &StartupSplash::showStep);
    connect(&frm->startup(), &StartupSequence::startupShown, m_splash.get(), &StartupSplash::close);
    // Later starts hand their names over and bring the window to the front. The server queues
    // what came before this connection (it serves from the first moment of the start). Queued:
    // opening a name may ask the user (a key, a binary file, a refusal), and a dialog's event
    // loop inside the socket's own signal lets the socket go while Qt still uses it.
    const auto takeHandOvers = [frm, &server] { frm->startup().openHandedOverFiles(server.takeNames()); };
    connect(&server, &SingleInstance::namesWaiting, frm, takeHandOvers, Qt::QueuedConnection);
    connect(&server, &SingleInstance::raiseRequested, &frm->startup(), &StartupSequence::bringToFront);
    takeHandOvers();
    connectFrame();
    connectTools();
    connectSearch();
}

Composition::~Composition() = default;

void Composition::connectFrame()
{
    MainWindow* frm = m_window.get();
    FrameWiring* look = frm->frameWiring();
    if (!look)
        return;
    connect(look, &FrameWiring::openFileRequested, frm, [frm](const QString& file) { frm->openPassedFile(file, 1); });
    connect(look, &FrameWiring::openRequested, frm, [frm](const QString& text) { frm->openPassedFile(text.trimmed(), 1); });
    // Until the file manager exists, the desktop shows folders; pages open in browser tabs.
    connect(look, &FrameWiring::folderRequested, frm, [](const QString& folder) { revealInFileManager(folder); });
    connect(look, &FrameWiring::pageRequested, frm, [frm](const QString& address) {
        if (frm->preview())
            frm->preview()->browserTabs().open(address);
        else
            QDesktopServices::openUrl(QUrl(address));
    });
}

void Composition::connectTools()
{
    MainWindow* frm = m_window.get();
    // Other programs' windows tiled on the desktop.
    m_arranger = new WindowArranger(frm->capabilities(), this);
    if (QAction* sort = frm->action(QStringLiteral("mi_windowsort")))
        connect(sort, &QAction::triggered, frm, [this, frm, sort] { m_arranger->run(frm, frame::cleanCaption(sort->text())); });
}

void Composition::connectSearch()
{
    MainWindow* frm = m_window.get();
    MainWindowCapabilities& caps = frm->capabilities();
    frm->secondaryWindows().windows().setFactory(QStringLiteral("frmkeres"), [frm, &caps]() -> QWidget* {
        auto* window = new FindWindow(caps, caps, caps, frm);
        if (auto* filter = frm->findChild<OperationFilterDock*>())
            filter->panel()->filterSearchesOf(window->engine(), window);
        return window;
    });
    m_find = new FindCommands(frm->secondaryWindows().windows(), caps, this);
    auto on = [frm](const char* name, auto fn) {
        if (QAction* a = frm->action(QString::fromLatin1(name)))
            QObject::connect(a, &QAction::triggered, frm, fn);
    };
    on("mi_find", [this] { m_find->find(); });
    on("mi_change", [this] { m_find->replace(); });
    m_findNext = std::make_unique<FindNextCommand>(*m_find, caps);
    on("mi_findmore", [this, frm] { m_findNext->run(false, frame::cleanCaption(frm->action(QStringLiteral("mi_findmore"))->text())); });
    on("mi_findprev", [this, frm] { m_findNext->run(true, frame::cleanCaption(frm->action(QStringLiteral("mi_findprev"))->text())); });
    on("mi_gotoline", [this, frm] { m_find->goTo(frm->action(QStringLiteral("mi_gotoline"))->text()); });
    on("mi_opentip", [this, frm] { m_find->tips(frm->action(QStringLiteral("mi_opentip"))->text()); });
    // The batch operations window, made on first use; it needs a document tab to start from.
    frm->secondaryWindows().windows().setFactory(QStringLiteral("frmgroupoperations"), [frm, &caps]() -> QWidget* {
        if (!frm->documents())
            return nullptr;
        BackupStore* store = frm->backups() ? &frm->backups()->service().store() : nullptr;
        auto* window = new BatchOperationsWindow(caps, caps, frm->documents()->documents(), store, frm);
        window->setLoadedFiles([frm] { return frm->documents()->tabs().files(); });
        if (QAction* a = frm->action(QStringLiteral("mi_groupoperations")))
            window->setWindowTitle(frame::cleanCaption(a->text()));
        return window;
    });
    on("mi_groupoperations", [frm, &caps] {
        if (caps.documentCount() == 0 || !frm->secondaryWindows().createWindow(QStringLiteral("frmgroupoperations"), 1))
            return;
        QWidget* window = frm->secondaryWindows().tableWindow(QStringLiteral("frmgroupoperations"));
        if (!window->isVisible())
            window->move(frm->geometry().center() - window->rect().center());
        window->show();
        window->raise();
        window->activateWindow();
    });
    // A pattern file saved from the editor fills the pattern menu again.
    if (DocumentWorkspace* documents = frm->documents())
        connect(&documents->documents(), &DocumentRegistry::saved, this, [this](Document* d) { m_find->fileSaved(d->path()); });
    // The histories go with the workspace the program closes with.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { m_find->saveHistories(); });
}

void Composition::start(bool crashedBefore)
{
    MainWindow& frm = *m_window;
    frm.startup().initialise();
    m_editing = new EditCommandWiring(frm, this);
    if (SettingsLifecycle* stored = SettingsLifecycle::instance(); stored && frm.userOperations() && frm.documents()) {
        TextSetsFeature::Services services;
        services.shortcutHolder = [&frm](const QString& key) { return frm.shortcuts().queryShortcuts(key, false, {}, {}); };
        services.help = &frm.capabilities();
        services.saveSettings = [this] { QTimer::singleShot(0, this, [this] { m_settings->save(0); }); };
        frm.setTextSets(new TextSetsFeature(&frm, frm.actionRegistry(), frm.secondaryWindows().windows(), frm.documents()->tabs(),
                                            frm.contextMenus()->history(), *frm.userOperations(), m_editing->textChanges(),
                                            stored->records().operationGroups, std::move(services)));
    }
    if (frm.documents() && frm.contextMenus()) {
        // The line operations, the user's line inserts and the conversions; sets run them as steps.
        LineOperationsFeature::Services services;
        services.textChangePanel = [&frm]() -> TextChangePanel* {
            InputDialog* d = frm.inputDialogs().inputDialog();
            return d ? qobject_cast<TextChangePanel*>(d->panel(QStringLiteral("pTextChange"))) : nullptr;
        };
        SettingsLifecycle* stored = SettingsLifecycle::instance();
        auto* lines = new LineOperationsFeature(&frm, frm.actionRegistry(), frm.documents()->tabs(), frm.contextMenus()->history(),
                                                stored ? stored->records().insertRows : m_insertRows, std::move(services));
        if (TextSetsFeature* sets = frm.textSets()) {
            sets->setActionSteps(lines);
            connect(lines, &LineOperationsFeature::lineInsertsChanged, sets, &TextSetsFeature::refreshPalettesLater);
        }
    }
    new CompletionWiring(frm, this);
    CrashHook::setSaveRoutine([this] { m_settings->save(0); });
    if (nrv::translateMode)
        Translation::collectWindowTexts(&frm, frm.objectName(), Translation::sessionGrids());
    traceStartup(QStringLiteral("0-5"));
    frm.setProperty("version", QStringLiteral(NORVANE_VERSION));
    frm.show();
    // A settings file put aside is said over the window, once it is on the screen.
    QTimer::singleShot(0, this, [this] { m_settings->tellFileProblem(); });
    if (crashedBefore)
        frm.messageCentre().showInfo(QStringLiteral("A program legutóbb váratlanul leállt."), MessageLevel::Warning);
    showStartWindows();
}

void Composition::showStartWindows()
{
    MainWindow& frm = *m_window;
    // The tips at start, when asked for; the daily update check comes with its feature.
    if (nrv::settings().flag(Setting::ProgramTips))
        QTimer::singleShot(0, this, [this] {
            QAction* tips = m_window->action(QStringLiteral("mi_opentip"));
            if (!nrv::closingFlag && tips)
                m_find->tips(tips->text());
        });
    // Documents of the last run that are gone but have backups.
    frm.secondaryWindows().showPopupWindows(0, {}, {}, 0, 0, {}, {});
    // The welcome of the first start. The first-run settings window is not built yet: no
    // stand-in shows, and the welcome does not send the user to it.
    if (nrv::firstRun) {
        const QString two = crlf() + crlf();
        const QString welcome = welcomeText(nrv::texts().general(41), nrv::texts().general(311), {two, two, two, crlf(), two});
        frm.messageCentre().showOnPanel(3, welcome);
        // Not modal: the window behind stays usable and the welcome never blocks a close.
        auto* box = new QMessageBox(QMessageBox::Information, frm.windowTitle(), welcome, QMessageBox::Ok, &frm);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setObjectName(QStringLiteral("welcome"));
        box->setModal(false);
        box->show();
    }
}
