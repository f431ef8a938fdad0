/*
 * Shows the notes in a plain text editor with a toolbar, a list of headings and a popup menu. The
 * memo's text is the working copy of the notes: load() replaces it, save() writes it out, and
 * searches split it into lines, so that an index in such a list is also a block number in the
 * memo. Headings are lines in square brackets, and a document's note is found by the heading that
 * NotesText::keyLine() builds from its path. load() also settles, through m_unreadable, whether
 * save() may write.
 */
#include "tools/notes/NotesPanel.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/Help.h"
#include "core/settings/Settings.h"
#include "editor/control/EditorView.h"
#include "tools/notes/NotesText.h"
#include "utils/TextPlaces.h"

NotesPanel::NotesPanel(const QString& filePath, ActiveDocument& document, Help* help, QWidget* parent)
    : QWidget(parent), m_path(filePath), m_document(document), m_help(help)
{
    setObjectName(QStringLiteral("tbmemo"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(2);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("toolmemo"));
    bar->setIconSize(QSize(16, 16));
    lay->addWidget(bar);
    m_sections = new QComboBox(this);
    m_sections->setObjectName(QStringLiteral("lstnotes"));
    lay->addWidget(m_sections);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("memo"));
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The filter sees the memo's keys before the memo does, which lets eventFilter() take over
    // saving and the typing of an angle bracket.
    m_memo->installEventFilter(this);
    lay->addWidget(m_memo, 1);
    setFilePath(m_path);

    bar->addAction(addCommand(QStringLiteral("mi_memosave"), QStringLiteral("Mentés"), QStringLiteral("document-save")));
    connect(command(QStringLiteral("mi_memosave")), &QAction::triggered, this, [this] { save(true); });
    bar->addAction(addCommand(QStringLiteral("mi_memonew"), QStringLiteral("Új feljegyzés"), QStringLiteral("document-new")));
    connect(command(QStringLiteral("mi_memonew")), &QAction::triggered, this, &NotesPanel::newNote);
    bar->addAction(addCommand(QStringLiteral("mi_memodel"), QStringLiteral("Feljegyzés törlés"), QStringLiteral("edit-delete")));
    connect(command(QStringLiteral("mi_memodel")), &QAction::triggered, this, &NotesPanel::deleteNote);
    bar->addAction(
        addCommand(QStringLiteral("mi_memsearch"), QStringLiteral("Feljegyzés keresése/létrehozása"), QStringLiteral("edit-find")));
    connect(command(QStringLiteral("mi_memsearch")), &QAction::triggered, this, [this] { searchNote(true); });
    bar->addAction(addCommand(QStringLiteral("mimemoinfo"), QStringLiteral("Súgó"), QStringLiteral("help-contents")));
    connect(command(QStringLiteral("mimemoinfo")), &QAction::triggered, this, [this] {
        if (m_help)
            m_help->openPage(QStringLiteral("notes"));
    });

    // The caret line's text on the status line.
    connect(m_memo, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        // A search can move the caret while the user is in the document; without the focus the
        // memo leaves the status line alone.
        if (m_memo->hasFocus())
            nrv::messages().showPanelText(4, m_memo->textCursor().block().text());
    });
    // Connected in the constructor and thus before load() can run, so the list of headings is
    // filled by the first load as well.
    connect(m_memo, &QPlainTextEdit::textChanged, this, &NotesPanel::refillSections);
    m_memo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_memo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { makePopup()->popup(m_memo->viewport()->mapToGlobal(at)); });
    // activated comes only from a choice made by the user, so refilling the list does not make the
    // caret jump.
    connect(m_sections, &QComboBox::activated, this, [this](int index) { jumpToSection(m_sections->itemText(index)); });
}

QMenu* NotesPanel::makePopup()
{
    // One menu is kept and reused, but its entries are built anew at each opening, since they
    // depend on the selection, the clipboard and the undo history.
    if (!m_popup) {
        m_popup = new QMenu(this);
        m_popup->setObjectName(QStringLiteral("pFeljegyzes"));
    }
    // clear() also deletes the actions the menu owns, and their connections go with them, so
    // nothing piles up from one opening to the next.
    m_popup->clear();
    const bool selected = m_memo->textCursor().hasSelection();
    const bool editable = !m_memo->isReadOnly();
    // A null caption stands for a separator; the other two fields of such an entry are not read.
    const struct
    {
        const char* caption;
        bool enabled;
        std::function<void()> run;
    } items[] = {
        {"&Visszavonás", editable && m_memo->document()->isUndoAvailable(), [this] { m_memo->undo(); }},
        {"&Mégis", editable && m_memo->document()->isRedoAvailable(), [this] { m_memo->redo(); }},
        {nullptr, false, {}},
        {"&Kivágás", editable && selected, [this] { m_memo->cut(); }},
        {"&Másolás", selected, [this] { m_memo->copy(); }},
        {"&Beillesztés", editable && m_memo->canPaste(), [this] { m_memo->paste(); }},
        {nullptr, false, {}},
        {"Min&det kijelöli", true, [this] { m_memo->selectAll(); }},
    };
    // Only what can be done is listed; a separator shows when an item of its group above does.
    bool groupShown = false;
    // With nothing to undo or redo, no selection and text on the clipboard, the first separator is
    // hidden, the paste entry shows, and so the second separator shows above the entry that
    // selects all.
    for (const auto& item : items) {
        if (!item.caption) {
            m_popup->addSeparator()->setVisible(groupShown);
            groupShown = false;
            continue;
        }
        QAction* a = m_popup->addAction(QString::fromUtf8(item.caption));
        // The connection keeps its own copy of the function, so it still works after this local
        // table is gone.
        connect(a, &QAction::triggered, this, item.run);
        a->setEnabled(item.enabled);
        a->setVisible(item.enabled);
        groupShown = groupShown || item.enabled;
    }
    return m_popup;
}

QAction* NotesPanel::addCommand(const QString& name, const QString& caption, const QString& icon)
{
    auto* a = new QAction(QIcon::fromTheme(icon), caption, this);
    a->setObjectName(name);
    // The map is how command() finds the action again, both for the constructor's connections and
    // for Notes, which triggers it by name.
    m_commands.insert(name, a);
    return a;
}

QAction* NotesPanel::command(const QString& name) const
{
    return m_commands.value(name);
}

// Only the path and the tooltip change. The memo keeps its text, and the next save() writes to the
// new path.
void NotesPanel::setFilePath(const QString& path)
{
    m_path = path;
    setToolTip(fillPlaces(nrv::texts().general(230), m_path).section(QLatin1Char('|'), -1));
}

bool NotesPanel::load()
{
    QString text;
    // Set anew by each load, so saving stays refused after a failed read until a later load
    // succeeds.
    m_unreadable = !NotesText::load(m_path, &text);
    // This also resets the undo history, so undo cannot go back to the text from before the load.
    m_memo->setPlainText(text);
    return !m_unreadable;
}

QString NotesPanel::save(bool report, QString* reason)
{
    // A file that could not be read is never written over with what the memo holds.
    QString system;
    if (m_unreadable) {
        system = QStringLiteral("A jegyzetfájl nem olvasható volt.");
    } else if (NotesText::save(m_path, m_memo->toPlainText(), &system)) {
        return QString();
    }
    // The caller gets the bare cause here, while the return value names the file with a general
    // text. Notes::saveAtClose() builds its line from the cause.
    if (reason)
        *reason = system;
    const QString error = m_path + QStringLiteral(" (") + nrv::texts().word(116) + QLatin1Char(')');
    if (report)
        nrv::messages().showBox(nrv::texts().message(23) + QStringLiteral("\n") + error + QStringLiteral("\n\n") + system, Notice::Error);
    // The brackets alone keep this from being empty, so callers can test for success with
    // isEmpty().
    return error;
}

void NotesPanel::newNote()
{
    // The selected text of the document becomes the heading, cut to 100 characters; without an
    // editor the heading is empty.
    const QString heading = (m_document.view() ? m_document.view()->selText().left(100) : QString());
    int caret = 0;
    const QString text = NotesText::appendHeading(m_memo->toPlainText(), heading, &caret);
    // Added at the end as one editing step, so undo takes it back.
    QTextCursor c = m_memo->textCursor();
    c.beginEditBlock();
    c.movePosition(QTextCursor::End);
    // appendHeading() returns the whole new text, and only the part beyond the present length is
    // inserted. If 40 characters grow to 52, the last 12 go in. This relies on the old text
    // standing unchanged in front.
    c.insertText(text.mid(m_memo->toPlainText().size()));
    c.endEditBlock();
    // The caret position counts from the start of the whole new text, so it can be set only after
    // the insertion.
    c.setPosition(caret);
    m_memo->setTextCursor(c);
}

void NotesPanel::deleteNote()
{
    const QStringList lines = m_memo->toPlainText().split(QLatin1Char('\n'));
    const NotesText::Range note = NotesText::noteAt(lines, m_memo->textCursor().blockNumber());
    // A negative first line means that there is no note at the caret, and nothing is deleted.
    if (note.first < 0)
        return;
    QTextCursor c(m_memo->document()->findBlockByNumber(note.first));
    if (note.end < lines.size())
        c.setPosition(m_memo->document()->findBlockByNumber(note.end).position(), QTextCursor::KeepAnchor);
    else
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    m_memo->setTextCursor(c);
}

void NotesPanel::putCaretBelowLine(int line)
{
    QTextBlock below = m_memo->document()->findBlockByNumber(line + 1);
    // A heading on the last line has nothing below it, so the caret goes to the heading itself.
    if (!below.isValid())
        below = m_memo->document()->findBlockByNumber(line);
    QTextCursor c(below);
    m_memo->setTextCursor(c);
    // The memo does not wrap, so its scroll bar counts lines and the line number can be used
    // directly. It is set after the caret, whose move may scroll the view too.
    m_memo->verticalScrollBar()->setValue(line); // the heading on top
}

// As a command this brings the page forward, makes a missing note and takes the focus. Otherwise
// it only follows the document: a miss adds nothing, moves no caret and returns false.
bool NotesPanel::searchNote(bool asCommand)
{
    if (!m_document.view()) {
        if (asCommand)
            nrv::messages().showInfo(nrv::texts().message(161), MessageLevel::Warning);
        return false;
    }
    if (asCommand)
        emit showRequested();
    const QString path = m_document.fileName();
    bool found = false;
    // A document without a file name has no key to search for, so the command starts a new note in
    // its place.
    if (path.isEmpty()) {
        if (asCommand) {
            newNote();
            found = true;
        }
    } else {
        const QString key = NotesText::keyLine(path);
        const int line = NotesText::findLine(m_memo->toPlainText().split(QLatin1Char('\n')), key);
        if (line >= 0) {
            putCaretBelowLine(line);
            found = true;
        } else if (asCommand) {
            QString text = m_memo->toPlainText();
            int unused = 0;
            // The key comes with its brackets and the heading is passed without them: [a.txt] has
            // 7 characters, and mid(1, 5) leaves a.txt. The added line break lets the cursor end
            // on a line below the heading.
            text = NotesText::appendHeading(text, key.mid(1, key.size() - 2), &unused) + QLatin1Char('\n');
            QTextCursor c = m_memo->textCursor();
            c.movePosition(QTextCursor::End);
            c.insertText(text.mid(m_memo->toPlainText().size()));
            m_memo->setTextCursor(c);
            found = true;
        }
    }
    // The caret line stands out when a note was found or made (setting 159).
    QList<QTextEdit::ExtraSelection> marks;
    if (found && nrv::settings().text(Setting::NotesSelect) != QLatin1String("0")) {
        QTextEdit::ExtraSelection line;
        line.format.setBackground(palette().highlight());
        line.format.setForeground(palette().highlightedText());
        // The cursor has no selection of its own here; this property makes the format cover the
        // full width of its line.
        line.format.setProperty(QTextFormat::FullWidthSelection, true);
        line.cursor = m_memo->textCursor();
        marks << line;
    }
    // Set even when the list is empty, since that takes away the mark of an earlier search.
    m_memo->setExtraSelections(marks);
    if (asCommand)
        m_memo->setFocus();
    return found;
}

bool NotesPanel::hasNoteFor(const QString& path) const
{
    return !path.isEmpty() && NotesText::findLine(m_memo->toPlainText().split(QLatin1Char('\n')), NotesText::keyLine(path)) >= 0;
}

void NotesPanel::jumpToSection(const QString& name)
{
    const int line = NotesText::findLine(m_memo->toPlainText().split(QLatin1Char('\n')), QLatin1Char('[') + name + QLatin1Char(']'));
    if (line < 0)
        return;
    // The list gives only the name, so the line was looked up in the present text, and the caret
    // goes below it as after a search.
    putCaretBelowLine(line);
    m_memo->setFocus();
}

void NotesPanel::refillSections()
{
    const QStringList names = NotesText::sectionNames(m_memo->toPlainText().split(QLatin1Char('\n')));
    // Read before clear(), which would lose it; the chosen heading is to survive each edit of the
    // text.
    const QString current = m_sections->currentText();
    // Keeps the combo box from sending signals for the states it passes through while it is
    // emptied and filled.
    const QSignalBlocker quiet(m_sections);
    m_sections->clear();
    m_sections->addItems(names);
    // A heading that is gone gives -1, which becomes 0, the first entry. In an empty list index 0
    // selects nothing.
    m_sections->setCurrentIndex(qMax(0, int(names.indexOf(current))));
}

bool NotesPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_memo)
        return QWidget::eventFilter(watched, event);
    // Only key events are looked at: anything else passes through untouched.
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // The save command saves the notes while the memo has the focus.
    if (event->type() == QEvent::ShortcutOverride) {
        if (!key->matches(QKeySequence::Save))
            return false;
        // Accepting the override makes Qt deliver the key to the memo as an ordinary key press,
        // not as a shortcut of the program. The saving itself is done when that press arrives
        // below.
        event->accept();
        return true;
    }
    if (key->matches(QKeySequence::Save)) {
        save(true);
        return true;
    }
    // "<" comes with its ">", the caret between them.
    if (key->text() == QLatin1String("<")) {
        QTextCursor c = m_memo->textCursor();
        c.insertText(QStringLiteral("<>"));
        // The insertion leaves the cursor behind both characters, so one step to the left puts it
        // between them. Returning true then keeps the memo from typing the bracket a second time.
        c.movePosition(QTextCursor::Left);
        m_memo->setTextCursor(c);
        return true;
    }
    return false;
}
