/*
 * Puts the notes panel into the first page of the side stack and ties it to the documents. The
 * constructor does all the wiring: it gives the panel callbacks into the main window, loads the
 * notes file, then connects the side bar action, the tab changes and the panel's own commands.
 * Afterwards everything is driven by signals. Both the side bar action and documentEntered ask
 * notesPageShown for the real state instead of keeping a flag.
 */
#include "app/NotesWiring.h"

#include <QAction>
#include <QDockWidget>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>

#include "app/MainWindow.h"
#include "app/MainWindowCapabilities.h"
#include "app/frame/MessageCentre.h"
#include "core/messages/DisplayTextRules.h"
#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/settings/Settings.h"
#include "editor/control/DocEditor.h"
#include "tools/notes/NotesPanel.h"
#include "tools/notes/NotesText.h"

NotesWiring::NotesWiring(MainWindow& window) : QObject(&window), m_window(window)
{
    // Without the page stack there is nowhere to put the panel, so no panel is made and nothing is
    // connected.
    auto* pages = window.findChild<QStackedWidget*>(QStringLiteral("pgBal"));
    if (!pages)
        return;
    NotesPanel::Services services;
    // These callbacks look up the active document each time they run (-1 means the current tab),
    // so the panel follows tab changes without being told.
    services.hasDocument = [this] { return m_window.editorAt(-1) != nullptr; };
    services.activeFileName = [this] { return m_window.activeFileName(); };
    services.selectedText = [this] {
        DocEditor* e = m_window.editorAt(-1);
        return e ? e->selText() : QString();
    };
    services.showPanel = [this] {
        m_window.messageCentre().showSidePage(QStringLiteral("tool_left"), 0, true);
        if (QAction* a = m_window.action(cmd::mi_leftbar))
            a->setChecked(true);
    };
    services.help = [this](const QString& key) { m_window.capabilities().openPage(key); };
    // The path is worked out once, here; a later change of the setting does not move this panel to
    // another file.
    const QString path = NotesText::filePath(nrv::settings().text(Setting::NotesFile), ProgramFolders::dataDir());
    m_panel = new NotesPanel(path, std::move(services), pages);
    if (const QAction* notes = m_window.action(cmd::mi_leftbar))
        m_panel->setWindowTitle(frame::cleanCaption(notes->text()));
    QWidget* placeholder = pages->widget(0);
    // The panel goes in before the placeholder comes out, so it takes index 0, the page that
    // showSidePage is asked for. Removing a page does not delete it, hence the deleteLater.
    pages->insertWidget(0, m_panel);
    if (placeholder) {
        pages->removeWidget(placeholder);
        placeholder->deleteLater();
    }
    // An empty stack reports -1 as its current index; that is raised to 0.
    pages->setCurrentIndex(qMax(0, pages->currentIndex()));
    // A failed load only brings a warning with the path; the panel stays and the wiring goes on.
    if (!m_panel->load())
        nrv::messages().showInfo(QStringLiteral("A jegyzetfájl nem olvasható, ezért nem íródik felül: ") + path, MessageLevel::Warning);

    // Ctrl+F2: the notes page comes forward (the panel opens), or a shown notes page closes.
    if (QAction* toggle = m_window.action(cmd::mi_leftbar)) {
        connect(toggle, &QAction::triggered, this, [this, toggle] {
            // Triggering a checkable action already flips its mark, so both branches set it
            // outright from what is really on screen.
            if (notesPageShown()) {
                if (auto* dock = m_window.findChild<QDockWidget*>(QStringLiteral("tool_left")))
                    dock->hide();
                toggle->setChecked(false);
                if (DocEditor* e = m_window.editorAt(-1))
                    e->setFocus();
                return;
            }
            m_window.messageCentre().showSidePage(QStringLiteral("tool_left"), 0, true);
            toggle->setChecked(true);
            m_panel->memo()->setFocus();
        });
    }
    connect(m_window.tabWidget(), &QTabWidget::currentChanged, this, &NotesWiring::documentEntered);
    // The panel's own buttons are also commands of the table (the palette, user keys).
    for (ActionId id : {cmd::mi_memosave, cmd::mi_memonew, cmd::mi_memodel, cmd::mi_memsearch, cmd::mimemoinfo})
        if (QAction* own = m_panel->command(QString::fromLatin1(id.name)))
            m_window.actionRegistry().handle(id, this, [own] { own->trigger(); });
}

// The dock must be visible and the panel must be its current page; a hidden dock that still has
// the notes page selected does not count.
bool NotesWiring::notesPageShown() const
{
    auto* dock = m_window.findChild<QDockWidget*>(QStringLiteral("tool_left"));
    auto* pages = m_window.findChild<QStackedWidget*>(QStringLiteral("pgBal"));
    return dock && dock->isVisible() && pages && pages->currentWidget() == m_panel;
}

void NotesWiring::documentEntered()
{
    // Closing the last tab also changes the current tab, and then there is no document to look up.
    if (!m_panel || !m_window.editorAt(-1))
        return;
    const QString path = m_window.activeFileName();
    // A shown notes page follows the document to its note.
    if (notesPageShown())
        m_panel->searchNote(false);
    // Tip 13: the document has a note (setting 262).
    if (nrv::settings().text(Setting::NotesInfo) != QLatin1String("0") && m_panel->hasNoteFor(path)) {
        // Any setting other than "0", an empty one included, leaves the tip on. It carries the
        // bare file name without its folder.
        TipRequest tip;
        tip.number = 13;
        tip.fileName = QFileInfo(path).fileName();
        nrv::messages().showTip(tip);
    }
}
