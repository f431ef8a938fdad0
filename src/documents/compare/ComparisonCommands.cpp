/*
 * Drives the text comparison: menu commands pick a text for the left or right side, have the page
 * compare the two, and carry differences back into documents. Loading, comparing and stepping meet
 * in run, which finds or makes the page; loadSide gathers a side's text and names for it. The
 * page's state is the shared memory: refresh reads each side's source and name from it and loads
 * both again. Line edits and overwriting go through showSource, which brings the document forward
 * before its buffer is changed. The action ticks serve as options and are read when a command
 * runs.
 */
#include "documents/compare/ComparisonCommands.h"

#include <QAction>
#include <QFileInfo>
#include <QMainWindow>
#include <QTableView>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/routines/DocumentFolders.h"
#include "documents/model/Document.h"
#include "documents/model/DocumentRegistry.h"
#include "documents/window/DocumentWorkspace.h"
#include "documents/compare/ComparisonPage.h"
#include "documents/compare/ComparisonPanel.h"
#include "documents/compare/TextComparerTab.h"
#include "documents/load/TextPosition.h"
#include "editor/control/EditorView.h"
#include "editor/control/TextBuffer.h"
#include "editor/control/EditorLook.h"
#include "platform/InputAndClipboard.h"

namespace {

// Words of the sides' descriptions: clipboard, selection, editor.
constexpr int kClipboardWord = 96;
constexpr int kSelectionWord = 97;
constexpr int kEditorWord = 84;

QString suffixed(const QString& text, int word)
{
    return text + QStringLiteral(" [") + nrv::texts().word(word) + QLatin1Char(']');
}

QString fileNamePart(const QString& path)
{
    return QFileInfo(path).fileName();
}

// The active-line colour an opened line gets: the row's colour, lightened so the line stays
// readable.
QColor lineColor(const QColor& rowColor, const QColor& background)
{
    // A row without a colour gives an invalid colour, not a blend with black.
    if (!rowColor.isValid())
        return {};
    // 35 parts row colour to 65 parts background, per channel, in whole numbers: a red of 200 on
    // white gives (200 * 35 + 255 * 65) / 100 = 235.
    const auto mix = [](int a, int b) { return (a * 35 + b * 65) / 100; };
    return QColor(mix(rowColor.red(), background.red()), mix(rowColor.green(), background.green()),
                  mix(rowColor.blue(), background.blue()));
}

} // namespace

ComparisonCommands::ComparisonCommands(DocumentWorkspace& workspace, ActionRegistry& actions, QMainWindow* window, QObject* parent)
    : QObject(parent), m_workspace(workspace), m_actions(actions)
{
    m_panel = new ComparisonPanel(actions, window);
    const int lineView = nrv::settings().integer(Setting::TextDiffLineView);
    m_actions.setChecked(cmd::mi_compare8, lineView != 0); // missing (-1) counts as the default, on
    connect(m_panel, &ComparisonPanel::closedByUser, this, [this] { m_actions.setChecked(cmd::mi_compare, false); });
    // Connected before anything can ask the panel for a page, so that the first page gets its
    // connections too.
    connect(m_panel, &ComparisonPanel::pageCreated, this, &ComparisonCommands::connectPage);
    connect(&m_workspace.documents(), &DocumentRegistry::closed, this, &ComparisonCommands::documentClosed);
    // The shared context menu's kind 33 closes (micompare7) or refreshes (micompare6) the current page.
    connect(m_panel, &ComparisonPanel::tabMenuRequested, this, [this] { emit sharedMenuRequested(33); });
    connectActions();
}

ComparisonCommands::~ComparisonCommands() = default;

bool ComparisonCommands::checked(ActionId name) const
{
    return m_actions.isChecked(name);
}

ComparisonPage* ComparisonCommands::page() const
{
    return m_panel->page();
}

void ComparisonCommands::connectActions()
{
    const auto documentCommands = m_actions.forArea<Area::Documents>();
    // One row for each side and source; the loop below gives every row the same handler, so a new
    // source needs a row here and a case in chooseSource and loadSide.
    const struct
    {
        OwnedId<Area::Documents> name;
        ComparisonSide side;
        ComparisonSource source;
    } sources[] = {
        {cmd::mi_compare1, ComparisonSide::Left, ComparisonSource::ClipboardFile},
        {cmd::micompare1, ComparisonSide::Right, ComparisonSource::ClipboardFile},
        {cmd::mi_compare2, ComparisonSide::Left, ComparisonSource::ClipboardText},
        {cmd::micompare2, ComparisonSide::Right, ComparisonSource::ClipboardText},
        {cmd::mi_compare3, ComparisonSide::Left, ComparisonSource::Document},
        {cmd::micompare3, ComparisonSide::Right, ComparisonSource::Document},
        {cmd::mi_compare4, ComparisonSide::Left, ComparisonSource::Selection},
        {cmd::micompare4, ComparisonSide::Right, ComparisonSource::Selection},
        {cmd::mi_compare5, ComparisonSide::Left, ComparisonSource::File},
        {cmd::micompare5, ComparisonSide::Right, ComparisonSource::File},
    };
    // Side and source are captured by value: the table is a local and is gone by the time a
    // command runs.
    for (const auto& s : sources)
        documentCommands.handle(s.name, this, [this, side = s.side, source = s.source] { chooseSource(side, source); });
    documentCommands.handle(cmd::micompare6, this, [this] { refresh(); });
    // The setting only remembers the tick for the next start. The comparison reads the tick
    // itself, so the refresh is what makes the change show.
    documentCommands.handle(cmd::mi_compare8, this, [this] {
        nrv::settings().setFlag(Setting::TextDiffLineView, checked(cmd::mi_compare8));
        refresh();
    });
    documentCommands.handle(cmd::mi_compare13, this, [this] { refresh(); });
    // Read after edits (the automatic refresh); its tick is the whole command.
    documentCommands.handleAsStateRead(cmd::mi_compare14, this);
    documentCommands.handle(cmd::micompare7, this, [this] { freePage(); });
    // These commands need no source, so they go straight to run; there they do nothing while no
    // page exists.
    const struct
    {
        OwnedId<Area::Documents> name;
        Command command;
    } commands[] = {
        {cmd::micompare9, PreviousDifference},       {cmd::micompare10, NextDifference},     {cmd::micompare_11, CopyLeftLines},
        {cmd::micompare12, CopyRightLines},          {cmd::mi_compare6, OpenLeftLine},       {cmd::mi_compare7, OpenRightLine},
        {cmd::mi_compare9, TakeOverIntoLeft},        {cmd::mi_compare10, TakeOverIntoRight}, {cmd::mi_compare11, OverwriteLeftDocument},
        {cmd::mi_compare12, OverwriteRightDocument},
    };
    for (const auto& c : commands)
        documentCommands.handle(c.name, this, [this, command = c.command] { run(command); });
    documentCommands.handle(cmd::mi_compare, this, [this] {
        showPanel(checked(cmd::mi_compare));
        emit panelCommandRun();
    });
    // "hozzadas": kept in the table, never shown, does nothing.
    m_actions.setVisible(cmd::micompare8, false);
}

void ComparisonCommands::connectPage(ComparisonPage* p)
{
    // A new page starts out with the document active at this moment; compareFileWithDocument sets
    // its own choice afterwards.
    p->setDocument(m_workspace.documents().active());
    connect(p, &ComparisonPage::openLineRequested, this,
            [this](const QString& name, int line, const QColor& color) { showSource(name, line, color); });
    connect(p, &ComparisonPage::takeOverRequested, this, &ComparisonCommands::takeOver);
    // The page names itself, so the one that asked is closed, whichever page the panel holds as
    // current.
    connect(p, &ComparisonPage::closeRequested, this, [this, p] { freePage(p); });
    connect(p, &ComparisonPage::comparisonDone, this, &ComparisonCommands::comparisonDone);
    // The grid's menu: this half's take-overs, then refresh and the automatic refresh (kinds 41, 42).
    connect(p, &ComparisonPage::contextMenuRequested, this,
            [this](ComparisonSide side, const QPoint&) { emit sharedMenuRequested(side == ComparisonSide::Left ? 41 : 42); });
}

void ComparisonCommands::showPanel(bool on)
{
    // Tick and visibility are set together, because run looks at the tick, not at the panel, to
    // decide whether the panel must be opened.
    m_actions.setChecked(cmd::mi_compare, on);
    m_panel->setVisible(on);
    if (on)
        m_panel->raise();
}

// ---- Choosing the texts

void ComparisonCommands::chooseSource(ComparisonSide side, ComparisonSource source)
{
    // Each case checks its source first and leaves with a message, or silently for a cancelled
    // file dialog, before run is called. A failed choice therefore neither makes a page nor
    // touches a side already loaded. A case that breaks out goes on to the comparison at the end.
    const Command load = side == ComparisonSide::Left ? LoadLeft : LoadRight;
    EditorView* editor = m_workspace.tabs().view(-1);
    switch (source) {
    case ComparisonSource::ClipboardFile: {
        // Trimmed because a copied path often brings a line end or blanks along; loadSide trims in
        // the same way when it reads the clipboard again.
        const QString name = clipboardPlainText().trimmed();
        if (name.isEmpty() || !QFileInfo(name).isFile()) {
            nrv::messages().showInfo(QStringLiteral("A Vágólapon nincs létező állomány elérési útja."), MessageLevel::Information);
            return;
        }
        run(load, name, ComparisonSource::ClipboardFile);
        break;
    }
    case ComparisonSource::ClipboardText:
        if (!clipboardHasText()) {
            nrv::messages().showInfo(QStringLiteral("A Vágólapon nincs szöveg, amit össze lehetne hasonlítani."),
                                     MessageLevel::Information);
            return;
        }
        run(load, QString(), source);
        break;
    case ComparisonSource::Document:
        if (!m_workspace.documents().active() || !editor) {
            nrv::messages().showInfo(QStringLiteral("Nincs megnyitott dokumentum, amit össze lehetne hasonlítani."),
                                     MessageLevel::Information);
            return;
        }
        run(load, QString(), source);
        // Refresh loads both sides anew, so the other side is up to date as well, and ends with
        // the comparison. The case therefore returns instead of breaking, which would compare a
        // second time.
        refresh();
        return;
    case ComparisonSource::Selection:
        if (!editor || !editor->selAvail()) {
            nrv::messages().showInfo(editor ? QStringLiteral("Az aktuális dokumentumban nincs kijelölt szöveg: jelöld ki az "
                                                             "összehasonlítandó részt, és válaszd újra a parancsot.")
                                            : QStringLiteral("Nincs megnyitott dokumentum, amelynek a kijelölését össze lehetne "
                                                             "hasonlítani."),
                                     MessageLevel::Information);
            return;
        }
        run(load, QString(), source);
        break;
    case ComparisonSource::File: {
        const Document* active = m_workspace.documents().active();
        // The dialog's folder is worked out from the active document's path, but only if that
        // document has a file; otherwise an empty path is handed on.
        const QString folder = documentBaseFolder(active && active->hasFile() ? active->path() : QString());
        const QStringList files = m_workspace.dialogs().chooseFilesToOpen(folder);
        if (files.isEmpty())
            return;
        // The dialog can return several files; a side holds one, so the first is taken.
        run(load, files.first(), source);
        break;
    }
    }
    run(Compare);
}

Document* ComparisonCommands::documentNamed(const QString& name) const
{
    // A side without a name, such as clipboard text, must not match a document, so an empty name
    // is never looked up.
    return name.isEmpty() ? nullptr : m_workspace.documents().find(name);
}

// Fills a request for one side and hands it to the page. The name is taken by value for two
// reasons: the clipboard case replaces it, and refresh passes a reference into the page's own
// state, which the load may change. The refresh flag matters only for a Document source.
void ComparisonCommands::loadSide(ComparisonPage* p, ComparisonSide side, QString name, ComparisonSource source, bool refresh)
{
    ComparisonPage::SideRequest r;
    r.side = side;
    // The path is settled here and the request goes on as an ordinary File, so it carries the path
    // itself and no longer depends on what the clipboard holds later. Without clipboard text the
    // given name and source stay as they are.
    if (source == ComparisonSource::ClipboardFile && clipboardHasText()) {
        name = clipboardPlainText().trimmed();
        source = ComparisonSource::File;
    }
    r.source = source;
    switch (source) {
    case ComparisonSource::File:
    case ComparisonSource::ClipboardFile:
        r.sourceName = name;
        r.longDescription = name;
        r.shortDescription = fileNamePart(name);
        break;
    case ComparisonSource::ClipboardText:
        r.longDescription = r.shortDescription = QLatin1Char('[') + nrv::texts().word(kClipboardWord) + QLatin1Char(']');
        r.text = clipboardPlainText();
        // The clipboard can have been emptied or changed since the side was chosen; the request
        // then says that it has no text.
        r.hasText = !r.text.isEmpty();
        break;
    case ComparisonSource::Selection: {
        // The selection is read from the active document each time, in a refresh too. The given
        // name is passed on unchanged, and chooseSource gives an empty one, so overwriteDocument
        // finds no target name for such a side.
        const Document* d = m_workspace.documents().active();
        EditorView* e = m_workspace.tabs().view(-1);
        r.sourceName = name;
        if (d) {
            r.documentName = d->path();
            r.longDescription = suffixed(d->path(), kSelectionWord);
            r.shortDescription = suffixed(fileNamePart(d->path()), kSelectionWord);
        }
        r.hasText = d && e;
        r.text = e ? e->selectedText() : QString();
        break;
    }
    case ComparisonSource::Document: {
        // Outside a refresh, the active document; in one, the document the side named.
        Document* d = refresh ? documentNamed(name) : m_workspace.documents().active();
        if (!refresh && !d)
            d = documentNamed(name);
        // When no document is found the old name stays in the request with an empty text, so a
        // later refresh can still look for the same name.
        r.sourceName = d ? d->path() : name;
        r.documentName = d ? d->path() : QString();
        r.longDescription = suffixed(r.sourceName, kEditorWord);
        r.shortDescription = suffixed(fileNamePart(r.sourceName), kEditorWord);
        r.text = d ? d->text() : QString();
        break;
    }
    }
    p->loadSide(r);
}

void ComparisonCommands::run(Command command, const QString& sourceName, ComparisonSource source, bool showChangedBar, bool refresh)
{
    // Loading and comparing may make the page. The other commands work on an existing result and
    // do nothing without one.
    const bool sideCommand = command == LoadLeft || command == LoadRight || command == Compare;
    ComparisonPage* p = sideCommand ? m_panel->ensurePage() : page();
    if (!p)
        return;
    // The detail view follows the font of the editor in use; with no editor open the page keeps
    // the font it has.
    if (EditorView* e = m_workspace.tabs().view(-1))
        p->setDetailFont(e->look().font().family());
    switch (command) {
    case LoadLeft:
    case LoadRight:
        // Set on every load and again on the comparison, so a caller must pass the same value
        // through the whole series, as refresh and compareFileWithDocument do.
        p->setShowChangedBar(showChangedBar);
        if (!checked(cmd::mi_compare))
            showPanel(true);
        loadSide(p, command == LoadLeft ? ComparisonSide::Left : ComparisonSide::Right, sourceName, source, refresh);
        break;
    case Compare: {
        if (!checked(cmd::mi_compare))
            showPanel(true);
        p->setShowChangedBar(showChangedBar);
        // The options are collected from the ticks at the moment of comparing. Keeping the current
        // row is asked for only while the automatic refresh, mi_compare14, is off.
        ComparisonPage::CompareOptions o;
        o.trim = checked(cmd::mi_compare13);
        o.detailMode = checked(cmd::mi_compare8);
        o.keepCurrentRow = !checked(cmd::mi_compare14);
        o.showChangedBar = showChangedBar;
        p->compare(o);
        break;
    }
    case PreviousDifference:
    case NextDifference:
        // Stepping, opening and taking over share the arrow call. Its first argument is true for
        // the next difference or the right side; the last one is 1 for opening a line and 2 for
        // taking over.
        p->arrow(command == NextDifference, Qt::NoModifier);
        // The keyboard goes back to the grid, so the next step can follow without a click.
        p->grid()->setFocus();
        break;
    case CopyLeftLines:
    case CopyRightLines:
        setClipboardText(p->selectedLines(command == CopyLeftLines ? ComparisonSide::Left : ComparisonSide::Right));
        break;
    case OpenLeftLine:
    case OpenRightLine:
        p->arrow(command == OpenRightLine, Qt::NoModifier, 1);
        break;
    case TakeOverIntoLeft:
    case TakeOverIntoRight:
        p->arrow(command == TakeOverIntoRight, Qt::NoModifier, 2);
        break;
    case OverwriteLeftDocument:
    case OverwriteRightDocument:
        overwriteDocument(command == OverwriteLeftDocument ? ComparisonSide::Left : ComparisonSide::Right);
        break;
    }
}

void ComparisonCommands::refresh()
{
    ComparisonPage* p = page();
    if (!p)
        return;
    // Read once before the loads, since each run sets the flag on the page; passing it along keeps
    // the bar as it was.
    const bool bar = p->showChangedBar();
    for (ComparisonSide side : {ComparisonSide::Left, ComparisonSide::Right}) {
        const ComparisonSideState& s = p->state().side(side);
        // The last argument makes a Document side look up the document it named. Without it both
        // sides would turn to whichever document is active now.
        run(side == ComparisonSide::Left ? LoadLeft : LoadRight, s.sourceName, s.source, bar, true);
    }
    // The comparison waits until both sides are loaded; its name and source arguments are not used
    // by that command.
    run(Compare, QString(), ComparisonSource::File, bar, true);
}

// Puts the file on the left and the document on the right. It returns without a message, and
// before any page is made, when the file does not exist, no tab is open, or the document has no
// editor or an empty text.
void ComparisonCommands::compareFileWithDocument(const QString& fileName, Document* document, bool showChangedBar)
{
    if (!QFileInfo(fileName).isFile() || m_workspace.tabs().count() == 0)
        return;
    Document* d = document ? document : m_workspace.documents().active();
    if (!d || !m_workspace.tabs().editorOf(d) || d->text().isEmpty())
        return;
    // Needed before the load below: outside a refresh a Document source means the active document,
    // so another one would be compared without this step.
    if (m_workspace.documents().active() != d)
        m_workspace.documents().activate(d);
    // A page that already exists got its document when it was made, so it has to be told about
    // this one.
    m_panel->ensurePage()->setDocument(d);
    run(LoadRight, QString(), ComparisonSource::Document, showChangedBar);
    run(LoadLeft, fileName, ComparisonSource::File, showChangedBar);
    run(Compare, QString(), ComparisonSource::File, showChangedBar);
}

void ComparisonCommands::freePage(ComparisonPage* p)
{
    // When the panel reports that nothing was freed, it stays open and keeps its tick.
    if (!m_panel->freePage(p))
        return;
    // Closing the page closes the panel.
    showPanel(false);
}

void ComparisonCommands::documentClosed(Document* document)
{
    ComparisonPage* p = page();
    if (!p || !document)
        return;
    // The page compares a text that is gone: it closes, and says why (the panel stays).
    for (ComparisonSide side : {ComparisonSide::Left, ComparisonSide::Right}) {
        const ComparisonSideState& s = p->state().side(side);
        // Only sides read from an editor count. A side loaded from disk stays valid even when its
        // path equals that of the closed document, because its text came from the file.
        if ((s.source == ComparisonSource::Document || s.source == ComparisonSource::Selection) && !s.documentName.isEmpty()
            && s.documentName == document->path()) {
            // The side reference points into the page being freed, so the message uses the
            // document's path instead, and the return keeps the loop from reading the page again.
            m_panel->freePage(p);
            nrv::messages().showInfo(QStringLiteral("Az összehasonlított dokumentumot (") + QFileInfo(document->path()).fileName()
                                         + QStringLiteral(") bezártad, ezért az összehasonlítás eredménye is bezárult."),
                                     MessageLevel::Information);
            return;
        }
    }
}

void ComparisonCommands::shutdown()
{
    m_panel->freeAll();
}

// ---- Opening lines and taking differences over

EditorView* ComparisonCommands::showSource(const QString& name, int line, const QColor& rowColor)
{
    // Brings the named text forward and returns its editor, or null when it cannot be shown. An
    // open document is activated; another name goes to the opener. A line of 0 or less, such as
    // the -1 from overwriteDocument, shows the text without moving to a line or giving the grid
    // the focus.
    TextPosition position;
    position.line = line;
    EditorView* editor = m_workspace.tabs().view(-1);
    // Mixed with the paper of the editor in front before the switch, or with white when none is
    // open.
    position.activeLineColor = lineColor(rowColor, editor ? editor->look().paper() : QColor(Qt::white));
    if (Document* d = documentNamed(name)) {
        if (m_workspace.documents().active() != d)
            m_workspace.documents().activate(d);
        const int tab = m_workspace.tabs().tabOf(d);
        // A document without a tab gives null here; asking for tab -1 would return the current
        // editor, which may belong to another document.
        editor = tab < 0 ? nullptr : m_workspace.tabs().view(tab);
        if (!editor)
            return nullptr;
        if (line > 0)
            position.applyTo(*editor);
    } else {
        TabOpener::ShowOptions o;
        if (!m_workspace.opener().show(name, line > 0 ? position : TextPosition{}, o))
            return nullptr;
        editor = m_workspace.tabs().view(-1);
    }
    // The grid keeps the keyboard, so that stepping goes on.
    if (m_panel->isVisible() && page() && line > 0)
        page()->grid()->setFocus();
    return editor;
}

void ComparisonCommands::takeOver(const QString& name, const LineEdit& edit, const QColor& rowColor)
{
    EditorView* editor = showSource(name, std::max(edit.line, 1), rowColor);
    if (!editor || editor->isReadOnly())
        return;
    // An edit that was refused changed nothing, so it starts no refresh.
    if (applyLineEdit(*editor, edit))
        afterEdit();
}

void ComparisonCommands::overwriteDocument(ComparisonSide target)
{
    ComparisonPage* p = page();
    if (!p)
        return;
    const QString name = p->state().side(target).sourceName;
    // Clipboard and selection sides carry no source name, so there is no document to overwrite.
    if (name.isEmpty())
        return;
    EditorView* editor = showSource(name, -1, QColor());
    if (!editor || editor->isReadOnly())
        return;
    // The text comes from the opposite side, joined with the target's own kind of line end, so
    // overwriting does not change how the document ends its lines.
    const QString text = p->state().wholeText(otherSide(target), lineBreak(editor->buffer().lineEndMode()));
    editor->beginUpdate();
    editor->buffer().replaceRange(0, editor->buffer().textLength(), text);
    editor->endUpdate();
    afterEdit();
}

void ComparisonCommands::afterEdit()
{
    // With the tick off, the grid goes on showing the last comparison until the user refreshes.
    if (checked(cmd::mi_compare14))
        refresh();
}

// Applies one edit to the buffer and tells whether it did. Lines count from 1. Replace and Remove
// refuse a line outside the buffer, while InsertAfter accepts 0 for the top and moves a line
// beyond the end back to the last one.
bool ComparisonCommands::applyLineEdit(EditorView& editor, const LineEdit& edit)
{
    const int lines = editor.buffer().lineCount();
    const QString eol = lineBreak(editor.buffer().lineEndMode());
    switch (edit.kind) {
    case LineEdit::Kind::None:
        return false;
    case LineEdit::Kind::Replace:
        if (edit.line < 1 || edit.line > lines)
            return false;
        editor.beginUpdate();
        editor.buffer().setLineText(edit.line, edit.text);
        editor.endUpdate();
        break;
    case LineEdit::Kind::InsertAfter:
        editor.beginUpdate();
        if (edit.line >= 1)
            editor.buffer().setLineText(std::min(edit.line, lines), editor.buffer().lineText(std::min(edit.line, lines)) + eol + edit.text);
        else if (lines == 1 && editor.buffer().lineText(1).isEmpty())
            editor.buffer().setLineText(1, edit.text);
        else
            editor.buffer().setLineText(1, edit.text + eol + editor.buffer().lineText(1));
        editor.endUpdate();
        break;
    case LineEdit::Kind::Remove: {
        if (edit.line < 1 || edit.line > lines)
            return false;
        // The line and its line end go; the last line takes the line end before it.
        int start = editor.buffer().indexFromCoord({1, edit.line});
        int end = edit.line < lines ? editor.buffer().indexFromCoord({1, edit.line + 1}) : editor.buffer().textLength();
        if (edit.line == lines && edit.line > 1)
            start = editor.buffer().indexFromCoord({1, edit.line - 1}) + int(editor.buffer().lineText(edit.line - 1).size());
        editor.beginUpdate();
        editor.buffer().replaceRange(start, end - start, QString());
        editor.endUpdate();
        break;
    }
    }
    return true;
}

void ComparisonCommands::showTextComparerTab()
{
    QTabWidget* tabs = m_workspace.tabs().page();
    if (!tabs)
        return;
    // One comparer tab is reused. The index is -1 before the first call and also when the tab was
    // taken out of the widget; both cases make a new one.
    int index = m_comparerTab ? tabs->indexOf(m_comparerTab) : -1;
    if (index < 0) {
        m_comparerTab = new TextComparerTab(tabs);
        index = tabs->addTab(m_comparerTab, m_comparerTab->caption());
        tabs->setTabToolTip(index, m_comparerTab->toolTip());
    }
    m_workspace.tabs().activateTab(index);
}
