/*
 * Registers factories for the about, first-run and developer windows and ties commands to showing
 * the first two, which are then created by name, fetched from the window table, sized, placed and
 * shown. It also serves the translation editor, gathering text rows from the main window and the
 * table's windows and applying single rows back. Both sides share m_mainTexts:
 * applySavedTranslation fills it just before it replaces the main window's texts, and
 * collectedRows prefers it to the texts then on screen.
 */
#include "app/frame/ProgramWindows.h"

#include <QAction>
#include <QDockWidget>
#include <QStackedWidget>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>

#include "app/ContextHelpSteps.h"
#include "preview/help/HelpPages.h"
#include "app/InputDialogCommands.h"
#include <QMainWindow>
#include "app/MainWindowCapabilities.h"
#include "app/SecondaryWindows.h"
#include "app/frame/MessageCentre.h"
#include "app/StartupSequence.h"
#include "app/frame/AboutBox.h"
#include "app/frame/DeveloperWindow.h"
#include "app/startup/FirstRunPlacement.h"
#include "app/startup/FirstRunWindow.h"
#include "tools/translation/LanguageFile.h"
#include "app/startup/TerminationCloser.h"
#include "tools/translation/Translation.h"
#include "tools/translation/InterfaceTranslation.h"
#include "tools/translation/TranslationWindow.h"
#include "core/ProcessFlags.h"
#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/windows/WindowTable.h"
#include "platform/DesktopLauncher.h"
#include "platform/Restart.h"
#include "preview/help/HelpWindow.h"
#include "preview/help/HelpWindows.h"
#include "utils/ReferenceTables.h"

namespace {
const QString kAbout = QStringLiteral("frmnevjegy");
const QString kFirstRun = QStringLiteral("frmfirstrun");

// Splits one editor row into a text per filled column: a row with a caption and a hint but no
// lines gives two entries, "Caption" and "Hint". An empty column gives none, so it is not applied
// as an empty text.
QVector<LanguageText> textsOfRow(const LanguageRow& row)
{
    QVector<LanguageText> texts;
    if (!row.caption.isEmpty())
        texts.append({row.window, row.component, QStringLiteral("Caption"), row.caption});
    if (!row.hint.isEmpty())
        texts.append({row.window, row.component, QStringLiteral("Hint"), row.hint});
    if (!row.lines.isEmpty())
        texts.append({row.window, row.component, QStringLiteral("Text"), row.lines});
    return texts;
}
} // namespace

// The main window is the QObject parent and deletes this object. The services and `helpWindows`
// are kept as references, also used by lambdas that run later, so they must outlive it.
ProgramWindows::ProgramWindows(const Services& services, HelpWindows& helpWindows)
    : QObject(&services.window),
      m_window(services.window),
      m_actions(services.actions),
      m_help(services.help),
      m_messages(services.messages),
      m_capabilities(services.capabilities),
      m_windows(services.windows),
      m_inputDialogs(services.inputDialogs),
      m_startup(services.startup),
      m_features(services.features),
      m_helpWindows(helpWindows)
{
    registerWindows();
    registerCommands();
    registerDeveloperWindow();
    // Local help pages open in the help window; without it, in the desktop's browser.
    m_help.setWindows(&m_windows.windows());
    m_help.setStatusText([this] { return m_messages.statusText(); });
    contextHelp::installSteps(m_help, {m_features, m_messages, m_windows, m_actions});
    // Commands whose page F1 opens while their hint shows (over their menu item).
    const struct
    {
        ActionId action;
        const char* topic;
    } commandPages[] = {{cmd::mi_update, "download-center"}, {cmd::mi_options, "options"}, {cmd::mi_showabout, "used_components"}};
    // The lambda may run after the constructor has returned. It copies only the pointer to a
    // string literal, which lives as long as the program, so the local table may go.
    for (const auto& row : commandPages)
        if (m_actions.contains(row.action))
            m_actions.whenMade(row.action, this,
                               [topic = row.topic](QAction* a) { a->setProperty("helpKeyword", QString::fromLatin1(topic)); });
}

HelpWindow* ProgramWindows::helpWindow() const
{
    return m_helpWindows.helpWindow();
}

void ProgramWindows::registerWindows()
{
    WindowTable& windows = m_windows.windows();
    QMainWindow* frm = &m_window;
    // The factories capture `this` and read the members and flags when they run, not at
    // registration.
    windows.setFactory(kAbout, [this]() -> QWidget* { return new AboutBox(m_capabilities); });
    windows.setFactory(kFirstRun, [this, frm]() -> QWidget* {
        auto* first = new FirstRunWindow(m_capabilities, m_capabilities, nrv::firstRun, desktopPrefersDark);
        connect(first, &FirstRunWindow::restartRequested, this, [frm] { closeForRestart(frm); });
        return first;
    });
}

void ProgramWindows::createAllWindows()
{
    m_windows.createWindow(QString(), 0);
}

QVector<QStringList> ProgramWindows::collectedRows()
{
    // The main window first, then every window of the table in its order.
    QMainWindow* frm = &m_window;
    // A copy, so the rows collected below do not pile up in m_mainTexts from one call to the next.
    TranslationGrids grids = m_mainTexts;
    // Once a saved translation is on the main window, the kept texts already fill the first row,
    // and collecting again would add translated texts to the source. value() yields an empty
    // string when there are no rows, so the first call without a translation collects here.
    if (grids.captionRows.value(0).value(0).isEmpty())
        Translation::collectWindowTexts(frm, frm->objectName(), grids);
    // Names for which there is no window are skipped, and so is the translation editor's own
    // window.
    for (const WindowRow& row : WindowTable::rows())
        if (QWidget* w = m_windows.tableWindow(row.name); w && row.name != InterfaceTranslation::windowName())
            Translation::collectWindowTexts(w, w->objectName(), grids);
    QVector<QStringList> rows;
    // Only the caption rows are handed on, without those whose first cell is empty.
    for (const QStringList& r : std::as_const(grids.captionRows))
        if (!r.value(0).isEmpty())
            rows.append(r);
    return rows;
}

bool ProgramWindows::apply(const LanguageRow& row)
{
    return Translation::applyLanguageTexts(&m_window, textsOfRow(row)) > 0;
}

void ProgramWindows::registerDeveloperWindow()
{
    // Only in developer mode (the marker file or the command-line switch); no word unlocks it.
    m_windows.windows().setFactory(QStringLiteral("frmdebug"), [this]() -> QWidget* {
        // Tested whenever the factory runs, so a change of the flag after registration counts.
        // Callers must expect null from this factory.
        if (!nrv::developerMode)
            return nullptr;
        return new DeveloperWindow(m_windows.windows());
    });
}

void ProgramWindows::applySavedTranslation()
{
    const QString path = nrv::settings().text(Setting::TranslateDestinationFile);
    QStringList lines;
    // An empty path, an unreadable file and an invalid one all end here, before m_mainTexts or any
    // window is touched.
    if (path.isEmpty() || !LanguageFile::read(path, &lines) || !LanguageFile::isValid(lines))
        return;
    m_mainTexts = TranslationGrids();
    // Must come before applyLanguageTexts, which overwrites the texts collected here.
    Translation::collectWindowTexts(&m_window, m_window.objectName(), m_mainTexts);
    const QVector<LanguageText> texts = LanguageFile::parse(lines);
    Translation::applyLanguageTexts(&m_window, texts);
    Translation::applyTextTables(texts);
}

void ProgramWindows::showAboutBox()
{
    SecondaryWindows& windows = m_windows;
    if (!windows.createWindow(kAbout, 0))
        return;
    QWidget* box = windows.tableWindow(kAbout);
    // Sized first, because the centring and the clamping below work with the final frame size.
    box->adjustSize();
    QRect place = box->frameGeometry();
    place.moveCenter(m_window.frameGeometry().center());
    if (QScreen* screen = m_window.screen()) {
        const QRect area = screen->availableGeometry();
        // Keeps the box on the screen. With an area from 0 to 1919 and a box 400 wide, left may
        // run from 0 to 1519, so 1700 becomes 1519 and -50 becomes 0. For a box wider than the
        // area the upper bound would fall below the lower one; qMax lifts it, and the box starts
        // at the left edge.
        place.moveLeft(qBound(area.left(), place.left(), qMax(area.left(), area.right() - place.width())));
        place.moveTop(qBound(area.top(), place.top(), qMax(area.top(), area.bottom() - place.height())));
    }
    box->move(place.topLeft());
    box->show();
    box->raise();
    box->activateWindow();
}

void ProgramWindows::showFirstRunWindow()
{
    // Never beside a window that is going: a window shown after the main window closed would
    // keep the program running.
    const auto closing = [this] { return nrv::closingFlag || TerminationCloser::requested() || !m_window.isVisible(); };
    SecondaryWindows& windows = m_windows;
    // Asked again after the creation, because the answer may change while the window is being
    // made; it then stays unshown.
    if (closing() || !windows.createWindow(kFirstRun, 0) || closing())
        return;
    QWidget* first = windows.tableWindow(kFirstRun);
    first->adjustSize();
    if (QScreen* screen = m_window.screen()) {
        // The placement may move or narrow the main window as well as place the new one, so it
        // needs the width that adjustSize has just settled. Without a screen neither window is
        // moved.
        const FirstRunPlacement at =
            FirstRunPlacement::place(screen->availableGeometry().width(), m_window.x(), m_window.width(), first->frameGeometry().width());
        if (at.mainLeft != m_window.x() || at.mainWidth != m_window.width())
            m_window.setGeometry(at.mainLeft, m_window.y(), at.mainWidth, m_window.height());
        first->move(at.firstLeft, m_window.y());
    }
    first->show();
    first->raise();
}

void ProgramWindows::registerCommands()
{
    ActionRegistry& actions = m_actions;
    const auto appCommands = actions.forArea<Area::App>();
    QMainWindow* frm = &m_window;
    appCommands.handle(cmd::mi_showabout, this, [this] {
        // The marker file is looked at again; a --developer run stays in developer mode.
        m_startup.setDebugMode(nrv::developerSwitch || QFile::exists(ProgramFolders::programPath(QStringLiteral("teszt.modi"))), false);
        m_startup.setTranslateMode(QFile::exists(ProgramFolders::programPath(QStringLiteral("translate.modi"))));
        showAboutBox();
    });
    appCommands.handle(cmd::mifirststart, this, [this] { showFirstRunWindow(); });
    // The left panel's help (the help pages' command) in its context menu.
    if (auto* left = frm->findChild<QDockWidget*>(QStringLiteral("tool_left")); left && actions.contains(cmd::mi_lefthelp)) {
        // The dock is looked up once, during construction, so it must exist under this object name
        // by then; otherwise it gets no help entry.
        left->addAction(actions.actionToPlace(cmd::mi_lefthelp));
        // With this policy Qt builds the context menu from the widget's own actions, such as the
        // one just added.
        left->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
    appCommands.handle(cmd::mi_optionsonfirstrun, this, [this] { showFirstRunWindow(); });
}
