#include "app/MainWindowOptionsHost.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QDir>
#include <QFileInfo>
#include <QTabWidget>
#include <QTimer>
#include <Qsci/qsciscintilla.h>

#include "app/RunMenu.h"
#include "app/TfrmMain.h"
#include "core/messages/FrameText.h"
#include "app/options/IDialogHost.h"
#include "app/settings/SettingsLifecycle.h"
#include "app/skins/SkinManager.h"
#include "app/skins/ThemeColors.h"
#include "app/toolbars/FrameWiring.h"
#include "app/toolbars/ToolBarManager.h"
#include "core/legacy/IDocuments.h"
#include "editor/highlight/HighlighterChoice.h"
#include "editor/highlight/HighlighterStore.h"
#include "core/legacy/IPreview.h"
#include "core/legacy/ISearchOps.h"
#include "core/legacy/IToolWindows.h"
#include "platform/DesktopLauncher.h"
#include "utils/ProgramFolders.h"
#include "core/RoutineContext.h"

namespace {
// Settings 9 and 343 may hold a bare name: it lies in the data folder's "Data/".
QString resolveListFile(const QString& name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return name;
    return ProgramFolders::dataPath(QStringLiteral("Data/") + name);
}
} // namespace

MainWindowOptionsHost::MainWindowOptionsHost(TfrmMain* main)
    : m_main(main)
{
    nrv::setOptionsHost(this);
}

MainWindowOptionsHost::~MainWindowOptionsHost()
{
    if (&nrv::optionsHost() == static_cast<IOptionsHost*>(this))
        nrv::setOptionsHost(nullptr);
}

QString MainWindowOptionsHost::optionsCommandCaption() const
{
    QAction* a = m_main->Action(QStringLiteral("mi_options"));
    return a ? a->text() : QStringLiteral("&Programbeállítások...");
}

QStringList MainWindowOptionsHost::reopenList() const
{
    if (SettingsLifecycle* s = SettingsLifecycle::instance())
        return s->records().reopen;
    return m_reopen;
}

void MainWindowOptionsHost::setReopenList(const QStringList& files, bool markMissing)
{
    // The reopen menu keeps at most setting 50 entries; 0 or less means no limit.
    QStringList list;
    for (const QString& f : files)
        if (!f.trimmed().isEmpty() && !list.contains(f))
            list.append(f);
    const int limit = nrv::settings().OKI(50);
    if (limit > 0 && list.size() > limit)
        list = list.mid(0, limit);
    if (SettingsLifecycle* s = SettingsLifecycle::instance())
        s->records().reopen = list;
    m_reopen = list;
    rebuildReopenMenu(markMissing);
}

QStringList MainWindowOptionsHost::testPrograms() const
{
    if (SettingsLifecycle* s = SettingsLifecycle::instance())
        return s->records().testers;
    return m_testers;
}

void MainWindowOptionsHost::setTestPrograms(const QStringList& programs)
{
    if (SettingsLifecycle* s = SettingsLifecycle::instance())
        s->records().testers = programs;
    m_testers = programs;
    if (m_runMenu)
        m_runMenu->FuttatMenuFrissit(programs);
}

QString MainWindowOptionsHost::notesFile() const
{
    const QString f = nrv::toolWindows().notesFileName();
    return resolveListFile(f.isEmpty() ? nrv::settings().OKS(9) : f);
}

void MainWindowOptionsHost::setNotesFile(const QString& path)
{
    nrv::settings().OBS(9, path);
    nrv::toolWindows().loadNotes(path);
}

void MainWindowOptionsHost::saveNotes()
{
    const QString error = nrv::toolWindows().SaveNotesFile();
    if (!error.isEmpty())
        nrv::messages().ShowInfo(error, 2);
}

QString MainWindowOptionsHost::usedActionsFile() const
{
    return resolveListFile(m_usedActions.isEmpty() ? nrv::settings().OKS(343) : m_usedActions);
}

void MainWindowOptionsHost::setUsedActionsFile(const QString& path)
{
    m_usedActions = path;
    nrv::settings().OBS(343, path);
}

QStringList MainWindowOptionsHost::saveSettingsFile(int part)
{
    if (SettingsLifecycle* s = SettingsLifecycle::instance())
        return s->save(part);
    return {QStringLiteral("config.ini")};
}

void MainWindowOptionsHost::startFullSettingsWrite()
{
    // The whole write (history, log, connections) follows on the next turn of the event loop,
    // so the options dialog closes first; the writer reads widgets, so it stays on this thread.
    if (m_fullWritePending)
        return;
    m_fullWritePending = true;
    QTimer::singleShot(0, m_main, [this] {
        m_fullWritePending = false;
        if (m_main->Closing())
            return;
        const QStringList failed = saveSettingsFile(0);
        for (const QString& f : failed)
            nrv::messages().ShowInfo(f, 2);
    });
}

void MainWindowOptionsHost::applyOptions(bool referencesChanged)
{
    ISettings& s = nrv::settings();
    nrv::documents().SetBackupTimer();
    if (FrameWiring* look = m_main->Look()) {
        look->OptionsSaved();
        // Setting 178: the general tool bars.
        const bool general = s.OKS(178).trimmed() != QLatin1String("0");
        look->Bars().SetMainDockVisible(general);
        if (QAction* a = m_main->Action(QStringLiteral("mi_toolbars1")))
            a->setChecked(general);
    }
    if (QAction* a = m_main->Action(QStringLiteral("mi_clip2")))
        a->setChecked(s.OKI(40) == 1);
    m_main->applyLevelColors();
    nrv::documents().PageChange();
    if (referencesChanged)
        refreshReferenceMenus();
    nrv::dialogHost().applySavedOptions();
}

void MainWindowOptionsHost::repaintSkin(bool loadSkin)
{
    FrameWiring* look = m_main->Look();
    if (!look)
        return;
    if (loadSkin) {
        look->Skins().FullRepaint(1, 0, nullptr);
        return;
    }
    look->Skins().FullRepaint(0, 1, nullptr);
    ApplyThemeColors(nullptr, 0, 0, 0);
}

void MainWindowOptionsHost::requestDownload(int module, const QString& name)
{
    nrv::preview().SpecialDownload(module, name, QString());
}

void MainWindowOptionsHost::openInTab(const QString& path, const QString& jumpTo)
{
    if (m_main->OpenDocument(path) < 0 || jumpTo.isEmpty())
        return;
    if (QsciScintilla* e = m_main->Html(-1)) {
        bool ok = false;
        const int line = jumpTo.toInt(&ok);
        if (ok && line > 0)
            e->setCursorPosition(line - 1, 0);
        else
            e->findFirst(jumpTo, false, false, false, false, true, 0, 0);
    }
}

void MainWindowOptionsHost::openNewTextDocument(const QString& text)
{
    const int tab = m_main->NewDocumentTab();
    if (QsciScintilla* e = m_main->Html(tab))
        e->setText(text);
}

void MainWindowOptionsHost::showInFileManagerPane(const QString& folder)
{
    // The file-manager pane is not built yet: the desktop's file manager shows the folder.
    nrv::launcher().showInFileManager(folder, true);
}

void MainWindowOptionsHost::refreshPlugins()
{
    nrv::searchOps().refreshPlugins();
}

QStringList MainWindowOptionsHost::builtinHighlighters() const
{
    QStringList out;
    for (int code = 0; code < 8; ++code)
        out.append(HighlighterChoice::builtinCaption(code));
    return out;
}

QString MainWindowOptionsHost::activeDocumentKey() const
{
    const QString file = m_main->ActiveFileName();
    if (!file.isEmpty())
        return file;
    const int i = m_main->Page()->currentIndex();
    return i < 0 ? QString() : m_main->Page()->tabText(i);
}

QString MainWindowOptionsHost::highlighterCode() const
{
    const QString key = activeDocumentKey();
    return key.isEmpty() ? QString() : HighlighterChoice::entries().entry(key);
}

void MainWindowOptionsHost::setHighlighterCode(const QString& code)
{
    const QString key = activeDocumentKey();
    QsciScintilla* editor = m_main->Html(-1);
    if (key.isEmpty() || !editor)
        return;
    HighlighterChoice::entries().setEntry(key, code);
    if (editor->property("nrvFileName").toString().isEmpty())
        editor->setProperty("nrvFileName", key);
    QString entry = code;
    HighlighterChoice::ActHight(entry, true, false, true, editor, key);
}

void MainWindowOptionsHost::forgetHighlighterFiles()
{
    IHighlighterEntries& entries = HighlighterChoice::entries();
    for (const QString& file : entries.fileNames()) {
        const QString e = entries.entry(file);
        bool digit = false;
        e.toInt(&digit);
        if (!e.isEmpty() && !digit)
            entries.setEntry(file, QString());
    }
}

QString MainWindowOptionsHost::logText(bool activeOnly) const
{
    QString text;
    m_main->Status2logRW(!activeOnly, false, text);
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void MainWindowOptionsHost::clearLog(bool allFiles)
{
    QString unused;
    m_main->Status2logRW(allFiles, true, unused);
}

QStringList MainWindowOptionsHost::userOperationNames() const
{
    // Recorded operations are named by the operations part through the routine context.
    return nrv::routineContext().userOperationTitles();
}

QString MainWindowOptionsHost::shortcutOwner(const QString& keyText) const
{
    if (keyText.isEmpty())
        return {};
    return m_main->UsedShortCuts(keyText, false, {}, {});
}

UserCommandTable& MainWindowOptionsHost::userCommands()
{
    if (!m_commandsLoaded)
        loadUserCommands();
    return m_commands;
}

void MainWindowOptionsHost::loadUserCommands()
{
    m_commandsLoaded = true;
    m_commands = UserCommandTable();
    for (const QStringList& row : nrv::toolWindows().userCommands())
        m_commands.store(row, 1, QString());
}

void MainWindowOptionsHost::storeUserCommands()
{
    QVector<QStringList> rows;
    for (int i = 0; i < m_commands.rowCount(); ++i)
        rows.append(m_commands.row(i));
    // Nothing loaded yet: the tool windows' rows are the truth.
    if (rows.isEmpty() && !m_commandsLoaded)
        return;
    nrv::toolWindows().setUserCommands(rows);
}

void MainWindowOptionsHost::rebuildReopenMenu(bool markMissing)
{
    QMenu* menu = m_main->Actions().menu(QStringLiteral("pReopen"));
    if (!menu)
        return;
    menu->clear();
    const QStringList list = reopenList();
    for (const QString& file : list) {
        QAction* a = menu->addAction(file);
        const bool local = !file.contains(QStringLiteral("://"));
        if (markMissing && local && !QFileInfo::exists(file))
            a->setIcon(QIcon::fromTheme(QStringLiteral("dialog-warning")));
        QObject::connect(a, &QAction::triggered, m_main, [this, file] { m_main->OpenPassedFile(file, 1); });
    }
    menu->setEnabled(!list.isEmpty());
}
