/*
 * Connects the notes file with a page of the left panel and with the program's commands. Until the
 * panel is made the notes are held as text in m_text, afterwards in the panel's memo, and
 * hasNoteFor() asks whichever of the two is in use. readFile() settles the path from the settings;
 * filePath(), makePanel() and hasNoteFor() call it themselves when m_read shows that it has not
 * run. Saving works through a made panel only and otherwise reports success with nothing written.
 */
#include "tools/notes/Notes.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLayout>
#include <QPlainTextEdit>

#include "core/messages/DisplayTextRules.h"
#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/Help.h"
#include "editor/capabilities/WindowHost.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/settings/Settings.h"
#include "tools/notes/NotesPanel.h"
#include "tools/notes/NotesText.h"

Notes::Notes(WindowHost& host, QObject* parent) : QObject(parent), m_host(host)
{
    const auto toolCommands = m_host.actions().forArea<Area::Tools>();
    const ActionRegistry& actions = m_host.actions();
    m_page =
        m_host.takeLeftPage(0, actions.contains(cmd::mi_leftbar) ? frame::cleanCaption(actions.text(cmd::mi_leftbar)) : QString(), this);
    // Without a page the object stays idle: no command is handled, no maker is set and tab changes
    // are not followed.
    if (!m_page)
        return;
    // The file is read once the settings are: they name it.
    m_panel.setMaker([this] { return m_page ? makePanel() : nullptr; });

    // Ctrl+F2: the notes page comes forward (the panel opens), or a shown notes page closes.
    toolCommands.handle(cmd::mi_leftbar, this, [this] {
        // The command is a toggle. Both branches set the checked state themselves, so that it
        // matches what the panel shows.
        if (notesPageShown()) {
            m_host.hideLeftPanel();
            m_host.actions().setChecked(cmd::mi_leftbar, false);
            m_host.activeDocument().focusEditor();
            return;
        }
        m_host.showSidePage(QStringLiteral("tool_left"), 0);
        m_host.actions().setChecked(cmd::mi_leftbar, true);
        if (NotesPanel* panel = m_panel.get())
            panel->memo()->setFocus();
    });
    m_host.whenTabChanges(this, [this] { documentEntered(); });
    // The page's own buttons are also commands of the table (the palette, user keys).
    for (const auto id : {cmd::mi_memosave, cmd::mi_memonew, cmd::mi_memodel, cmd::mi_memsearch, cmd::mimemoinfo})
        toolCommands.handle(id, this, [this, name = QString::fromLatin1(id.name)] {
            // get() makes the panel when needed, so these commands work before the page was ever
            // shown. The command's name is also the key under which the panel keeps its action.
            if (QAction* own = m_panel.get() ? m_panel->command(name) : nullptr)
                own->trigger();
        });
}

QString Notes::resolveFile(const QString& setting)
{
    return NotesText::filePath(setting, ProgramFolders::dataPath(QStringLiteral("Data")));
}

QString Notes::filePath()
{
    if (!m_read)
        readFile();
    return m_path;
}

void Notes::readFile()
{
    // Set before the read and kept even if that fails; otherwise hasNoteFor() would try again, and
    // warn again, with each document entered.
    m_read = true;
    m_path = resolveFile(nrv::settings().text(Setting::NotesFile));
    if (NotesPanel* panel = m_panel.ifMade()) {
        // The path has to be handed over first, because the panel loads from the path it holds.
        panel->setFilePath(m_path);
        panel->load();
    } else if (!NotesText::load(m_path, &m_text)) {
        nrv::messages().showInfo(QStringLiteral("A jegyzetfájl nem olvasható, ezért nem íródik felül: ") + m_path, MessageLevel::Warning);
    }
}

void Notes::setFilePath(const QString& path)
{
    // Counts as read, so that a later first use does not take the path from the settings again and
    // replace this one.
    m_read = true;
    m_path = path;
    if (NotesPanel* panel = m_panel.ifMade())
        panel->setFilePath(path);
}

QString Notes::save(bool report)
{
    NotesPanel* panel = m_panel.ifMade();
    return panel ? panel->save(report) : QString();
}

QString Notes::saveAtClose()
{
    NotesPanel* panel = m_panel.ifMade();
    QString reason;
    // save() returns an error text, so an empty one is success. The reason is filled in only on
    // failure.
    if (!panel || panel->save(false, &reason).isEmpty())
        return {};
    QString line = QStringLiteral(" - ") + reason + QStringLiteral(" (") + panel->filePath() + QLatin1Char(')');
    const QString text = panel->memo()->toPlainText();
    if (text.isEmpty())
        return line;
    // An empty name is taken as no copy made, and the line then says so in place of naming the
    // copy.
    const QString copy = NotesText::keepCopy(text, panel->filePath(), {ProgramFolders::dataPath(QStringLiteral("Data")), QDir::tempPath()});
    return line
        + (copy.isEmpty() ? QStringLiteral("; a jegyzetekről másolatot sem sikerült menteni.")
                          : QStringLiteral("; a jegyzetek másolata: ") + copy);
}

NotesPanel* Notes::panel() const
{
    return m_panel.get();
}

NotesPanel* Notes::madePanel() const
{
    return m_panel.ifMade();
}

NotesPanel* Notes::makePanel()
{
    // The panel is built with m_path, so the path must be known by now.
    if (!m_read)
        readFile();
    auto* panel = new NotesPanel(m_path, m_host.activeDocument(), &m_host.help(), m_page);
    connect(panel, &NotesPanel::showRequested, this, [this] {
        m_host.showSidePage(QStringLiteral("tool_left"), 0);
        m_host.actions().setChecked(cmd::mi_leftbar, true);
    });
    panel->setWindowTitle(m_page->windowTitle());
    m_page->layout()->addWidget(panel);
    // Read again: the file is what the page shows and, once read, what it writes.
    panel->load();
    // From here on the memo holds the notes and hasNoteFor() asks the panel, so the early text is
    // no longer needed.
    m_text.clear();
    return panel;
}

// Making the panel adds a child to a page that is already being shown, and such a child stays
// hidden until show() is called on it. The event is not consumed.
bool Notes::eventFilter(QObject* watched, QEvent* event)
{
    // Shown at once with the page that holds it.
    if (watched == m_page && event->type() == QEvent::Show && !m_panel.made())
        if (NotesPanel* panel = m_panel.get())
            panel->show();
    return QObject::eventFilter(watched, event);
}

bool Notes::notesPageShown() const
{
    return m_host.leftPageShown(m_page);
}

bool Notes::hasNoteFor(const QString& path)
{
    if (!m_read)
        readFile();
    if (const NotesPanel* panel = m_panel.ifMade())
        return panel->hasNoteFor(path);
    // findLine() answers below 0 when no line matches. The panel looks for the same key line, so
    // both ways of asking follow one rule.
    return !path.isEmpty() && NotesText::findLine(m_text.split(QLatin1Char('\n')), NotesText::keyLine(path)) >= 0;
}

// Runs when the tab changes. The search is made with false, so it may move the caret in the notes
// but adds no note and leaves the focus where it is.
void Notes::documentEntered()
{
    if (!m_page || !m_host.activeDocument().editor())
        return;
    const QString path = m_host.activeDocument().fileName();
    // A shown notes page follows the document to its note.
    if (notesPageShown())
        if (NotesPanel* panel = m_panel.get())
            panel->searchNote(false);
    // Tip 13: the document has a note (setting 262).
    if (nrv::settings().text(Setting::NotesInfo) != QLatin1String("0") && hasNoteFor(path)) {
        TipRequest tip;
        tip.number = 13;
        tip.fileName = QFileInfo(path).fileName();
        nrv::messages().showTip(tip);
    }
}
