// The main window's side of the editors' events: the status change that keeps the status bar,
// the tab caption and the edit commands in step with the active editor, the text change and
// focus events, the highlight styles with their submenu, the stepping between highlighted
// words, and what the editors' typing aids and links ask of the rest of the program.
#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QFileInfo>
#include <QMenu>
#include <QTabWidget>

#include "documents/completion/CompletionFeature.h"
#include "app/FeatureSet.h"
#include "app/EditorEventWiring.h"
#include <QMainWindow>
#include "documents/window/WindowDocuments.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/DocumentOpener.h"
#include "editor/capabilities/WindowHost.h"
#include "core/commands/ActionRegistry.h"
#include "core/panels/InputPanel.h"
#include "app/StartupSequence.h"
#include "app/frame/MessageCentre.h"
#include "app/frame/PanelStatusBar.h"
#include "app/settings/SettingsLifecycle.h"
#include "app/skins/ThemeColors.h"
#include "core/ProcessFlags.h"
#include "core/TextTables.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "documents/view/DocumentTabs.h"
#include "core/panels/PanelRegistry.h"
#include "documents/model/Document.h"
#include "documents/model/DocumentRegistry.h"
#include "documents/window/DocumentWorkspace.h"
#include "documents/save/SaveActions.h"
#include "editor/completion/CompletionCommand.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/control/EditorLook.h"
#include "editor/events/EditorEventCommands.h"
#include "editor/events/EditorEvents.h"
#include "editor/events/EditorStatusText.h"
#include "editor/events/LastEditJump.h"
#include "editor/events/LinkRunner.h"
#include "editor/marks/HighlightWordsCommand.h"
#include "editor/marks/HighlightStyles.h"
#include "html/tagdialogs/TagDialogs.h"
#include "html/tagdialogs/TagReEdit.h"
#include "html/wizards/PageWizards.h"
#include "tools/ExternalProgramsFeature.h"
#include "tools/userprograms/UserCommandRunner.h"
#include "core/messages/DisplayTextRules.h"
#include "utils/ColorTexts.h"
#include "core/routines/FailureMessages.h"

// What the editors' events ask of the main window.
class EditorEventBridge : public QObject, public EditorEventHost, public LinkTargets
{
public:
    // One object serves as the host of EditorEvents, as the target of links and as the input
    // filter of the connected editors. It keeps its own copy of the services and calls back into
    // the wiring only when an editor gets the focus.
    EditorEventBridge(const EditorEventWiring::Services& services, EditorEventWiring* wiring)
        : QObject(&services.window), m_s(services), m_wiring(wiring)
    {}

    DocEditor* activeEditor() const override { return m_s.host.activeDocument().editor(); }
    bool startupDone() const override { return m_s.startup.startupDone(); }
    QString documentFolder() const override
    {
        const Document* d = m_s.documents.workspace().tabs().documentAt(-1);
        // A document not yet saved to a file has no folder, so the result is empty.
        return d && d->hasFile() ? QFileInfo(d->path()).absolutePath() : QString();
    }
    LinkTargets& linkTargets() override { return *this; }
    void showMousePosition(const QString& text) override { m_s.messages.showOnPanel(0, text); }
    void runCompletion() override
    {
        // The command runs through its action and only while that is enabled, so typing cannot
        // start a completion that the menu would refuse.
        if (m_s.actions.isEnabled(cmd::micompletion))
            m_s.actions.trigger(cmd::micompletion);
    }
    // Without the completion feature the trigger is empty and no clip exists, so typing aids find
    // nothing to expand.
    QString clipTrigger() const override { return m_s.features.completion ? m_s.features.completion->command().clipTrigger() : QString(); }
    bool hasClip(const QString& name) const override { return m_s.features.completion && m_s.features.completion->command().hasClip(name); }
    void insertClip(const QString& name) override
    {
        if (m_s.features.completion)
            m_s.features.completion->command().insertClipByName(name);
    }
    void showClipLibraries() override
    {
        if (m_s.features.completion)
            m_s.features.completion->showLibraryMenu(m_s.host.activeDocument().editor());
    }
    void offerTagList(const QString& word) override
    {
        if (m_s.features.completion)
            m_s.features.completion->command().offerTagList(word);
    }
    // The selected tag in the dialog of its kind (font, picture, link, rule, marquee, body).
    void reeditSelectedTag() override
    {
        DocEditor* e = m_s.host.activeDocument().editor();
        // The body tag is handled by the page wizards, not by a tag dialog command, so it is
        // tested first and returns even if there is no such object.
        if (e && tagReEdit::tagName(e->selText()) == QLatin1String("body")) {
            if (auto* wizards = m_s.window.findChild<PageWizards*>())
                wizards->editBodyTag(true);
            return;
        }
        // Null when there is no editor or no dialog for the selected tag; nothing is then
        // triggered.
        const ActionId* command = e ? TagDialogs::commandForTag(tagReEdit::tagName(e->selText())) : nullptr;
        if (command && m_s.actions.isEnabled(*command))
            m_s.actions.trigger(*command);
    }
    bool replacesSelectionWithClipboard() const override { return m_s.actions.isChecked(cmd::mi_clipbrd9); }
    void focusDocument() override { m_s.host.activeDocument().focusEditor(); }

    // LinkTargets
    void openInProgram(const QString& target) override
    {
        // Splits at the first "#": "page.html#top" opens "page.html" with "top" as the second
        // argument, and a target without "#" passes an empty one.
        const qsizetype hash = target.indexOf(QLatin1Char('#'));
        m_s.host.documentOpener().openFile(hash < 0 ? target : target.left(hash), hash < 0 ? QString() : target.mid(hash + 1));
    }
    void runUserCommand(const QString& name, const QString& text) override
    {
        if (ExternalProgramsFeature* programs = m_s.features.externalPrograms)
            programs->runner()->runForDocumentText(name, text);
    }
    void offerActions(const QStringList& actions, const QString& target) override
    {
        QMenu menu(&m_s.window);
        for (const QString& a : actions) {
            QAction* item = menu.addAction(a);
            item->setToolTip(target);
        }
        // The call blocks until the menu closes and gives null when it is dismissed. The chosen
        // item's text, in lower case, is itself the action name handed to LinkRunner, so changing
        // the captions shown here would also change which action runs.
        if (QAction* chosen = menu.exec(QCursor::pos()))
            LinkRunner(*this, documentFolder()).run(chosen->text().toLower(), target, false);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only watches: the base class returns false, so the focus event still reaches the editor.
        // A watched object that belongs to no DocEditor gives null and is ignored.
        if (event->type() == QEvent::FocusIn)
            if (auto* e = DocEditor::fromWidget(watched))
                m_wiring->editorEntered(e);
        return QObject::eventFilter(watched, event);
    }

private:
    EditorEventWiring::Services m_s;
    EditorEventWiring* m_wiring;
};

EditorEventWiring::EditorEventWiring(const Services& services) : QObject(&services.window), m_s(services)
{
    // The bridge comes before EditorEvents, which takes a reference to it, and both before the
    // loop that connects the open editors, since connectEditor skips whichever is missing.
    m_editorBridge = new EditorEventBridge(m_s, this);
    m_editorEvents = new EditorEvents(*m_s.features.langDefinitions, *m_editorBridge, this);
    m_highlightStyles = new HighlightStyles(this);
    m_lastEdit = new LastEditJump(m_s.actions, m_s.host.activeDocument(), m_s.host.documentOpener(), this);
    // The complete set of styles is copied into the settings records on each change, then the
    // active style is applied again.
    connect(m_highlightStyles, &HighlightStyles::changed, this, [this] {
        if (SettingsLifecycle* life = m_s.stored)
            life->records().highlightWords = m_highlightStyles->records();
        // The marks take the active style's colours as it is edited.
        applyHighlightStyle(m_highlightStyles->activeName());
    });
    // The size shown is the file's as it was read or last saved.
    {
        // Dropping the cached size makes recordedFileSize read it from the disk the next time it
        // is asked. The removal must come before the refresh, or the old size would be shown
        // again.
        auto forget = [this](Document* d) {
            m_fileSizes.remove(d->path());
            updateEditorPanels(); // a save changes the size shown at once
        };
        DocumentRegistry& registry = m_s.documents.workspace().documents();
        connect(&registry, &DocumentRegistry::saved, this, forget);
        connect(&registry, &DocumentRegistry::opened, this, forget);
        connect(&registry, &DocumentRegistry::renamed, this, forget);
    }
    // Connects only the editors that exist now; one made later needs its own call to
    // connectEditor.
    for (int i = 0; i < m_s.documents.workspace().tabs().count(); ++i)
        if (DocEditor* e = m_s.documents.workspace().tabs().editor(i))
            connectEditor(e);

    // The highlight command and its menu of styles; a style chosen paints the highlight in its
    // colours at once: the selected text (the word at the caret) is highlighted in it, else the
    // text highlighted so far.
    auto* highlight =
        new HighlightWordsCommand(*m_editorEvents, *m_highlightStyles, m_s.actions, m_s.host.activeDocument(), m_s.host, &m_s.window, this);
    // The colours are set before the text is highlighted, so the marks are painted in the chosen
    // style.
    connect(highlight, &HighlightWordsCommand::styleChosen, this, [this](const QString& name) {
        applyHighlightStyle(name);
        DocEditor* e = m_s.host.activeDocument().editor();
        if (!e)
            return;
        // A selection wins, then the text highlighted so far; the word at the caret is taken only
        // when the result is still empty.
        QString text = e->selAvail() ? e->selText() : m_editorEvents->highlightedText();
        if (text.isEmpty())
            text = e->wordAtCursor();
        m_editorEvents->highlightText(text);
    });
    // Alt+F1 and Alt+F2, indent and unindent.
    new EditorEventCommands(*m_editorEvents, m_s.actions, m_s.host.activeDocument(), this);
}

void EditorEventWiring::loadHighlightStyles(const QVector<QStringList>& records)
{
    if (!m_highlightStyles)
        return;
    // The theme's text colour is passed along with the records. The active style is applied
    // explicitly afterwards, so its colours are in force without waiting for a change signal.
    m_highlightStyles->load(records, quint32(themeColor(QStringLiteral("fore"))));
    applyHighlightStyle(m_highlightStyles->activeName());
}

void EditorEventWiring::applyHighlightStyle(const QString& name)
{
    // Both values must be decimal numbers. If either is missing or unreadable, the colours in use
    // stay, so a half-filled style never mixes with them.
    bool backOk = false, foreOk = false;
    const long back = m_highlightStyles->value(name, HighlightStyles::Background).toLong(&backOk);
    const long fore = m_highlightStyles->value(name, HighlightStyles::Foreground).toLong(&foreOk);
    if (backOk && foreOk)
        m_editorEvents->setHighlightColours(back, fore);
}

// To be called once for each editor: the lambda connections are not checked for duplicates, so a
// second call would run the refresh twice for each signal.
void EditorEventWiring::connectEditor(DocEditor* editor)
{
    connect(editor, &DocEditor::cursorPositionChanged, this, [this] { updateEditorPanels(); });
    connect(editor, &DocEditor::modificationChanged, this, [this] { updateEditorPanels(); });
    connect(editor, &DocEditor::selectionChanged, this, [this] { updateEditorPanels(); });
    // Goes through editorTextChanged instead of refreshing directly, because a text change also
    // has to be recorded as the last edit and counts only in the active editor.
    connect(editor, &DocEditor::textChanged, this, [this, editor] { editorTextChanged(editor); });
    if (m_editorEvents)
        m_editorEvents->attach(editor);
    if (m_editorBridge)
        editor->installInputFilter(m_editorBridge);
}

qint64 EditorEventWiring::recordedFileSize(const Document* d)
{
    if (!d || !d->hasFile())
        return -1;
    const auto it = m_fileSizes.constFind(d->path());
    // Caret moves ask for the size constantly; the cache keeps them from reading the disk each
    // time. An absent file is cached as -1 as well, until a save, open or rename drops the entry.
    if (it != m_fileSizes.cend())
        return *it;
    const QFileInfo fi(d->path());
    const qint64 size = fi.isFile() ? fi.size() : -1;
    m_fileSizes.insert(d->path(), size);
    return size;
}

// The status change: after every caret move, selection, text or mode change of the active
// editor, and after commands that moved the caret.
void EditorEventWiring::updateEditorPanels()
{
    // Signals can still arrive while the program closes; nothing of the window is touched then.
    if (nrv::closingFlag)
        return;
    m_s.startup.updateWindowTitle();
    // Panels 0 to 2 are emptied first, so without an active editor or document they do not keep
    // the previous one's texts.
    for (int i = 0; i < 3; ++i)
        m_s.messages.showOnPanel(i, QString());
    DocEditor* e = m_s.host.activeDocument().editor();
    Document* d = e ? m_s.documents.workspace().tabs().documentAt(-1) : nullptr;
    if (e && d) {
        const BufferCoord caret = e->caretXY();
        // An edited document that has a file shows the size worked out from its present text and
        // encoding; otherwise the recorded size is used, which is -1 without a file. The text is
        // passed as a function, so it is built only if savedSize calls it.
        const qint64 size = e->modified() && d->hasFile() ? EditorStatusText::savedSize(
                                e->buffer().length(), [e] { return e->buffer().textLength(); }, d->encoding())
                                                          : recordedFileSize(d);
        m_s.messages.showOnPanel(0, EditorStatusText::position(caret.Line, caret.Char, e->buffer().lineCount(), size));
        const bool modified = e->modified();
        m_s.messages.showOnPanel(1, modified ? nrv::texts().word(13) : QString());
        // The present caption is an input as well as the result, so with an unchanged state the
        // function has to give the same caption back. The comparison then avoids setting it again
        // on each caret move.
        const QString caption = EditorStatusText::tabCaption(d->caption(), d->path(), modified, e->isReadOnly());
        if (caption != d->caption())
            d->setCaption(caption);
        m_s.messages.showOnPanel(2, e->overwriteMode() ? nrv::texts().word(30) : nrv::texts().word(36));
        // Read-only switches both commands off even if the buffer still holds steps to undo.
        const bool canEdit = !e->isReadOnly();
        m_s.actions.setEnabled(cmd::mi_undo, canEdit && e->buffer().canUndo());
        m_s.actions.setEnabled(cmd::mi_redo, canEdit && e->buffer().canRedo());
        m_s.actions.setChecked(cmd::mi_readonly, e->isReadOnly());
        m_s.actions.setChecked(cmd::mi_wordwrap, e->look().wordWrap());
        if (m_editorEvents) {
            m_editorEvents->caretMoved(e);
            m_editorEvents->moveTagLabel(e);
        }
        // The encoding and line-end menus show the active document's.
        m_s.actions.setMenuTitle(cmd::menu::mi_encodings, d->encoding().name());
        // The line end may be unset; the menu then keeps its earlier title.
        if (d->lineEnd())
            m_s.actions.setMenuTitle(cmd::menu::mi_lineends, lineEndName(*d->lineEnd()));
    }
    // Runs without an editor too, so the panel also narrows to 0 when the active file has no group
    // in the event log; with one it is 17 wide.
    m_s.statusBar.setPanelWidth(6, m_s.messages.eventLog().hasGroup(m_s.host.activeDocument().fileName()) ? 17 : 0);
}

void EditorEventWiring::editorTextChanged(DocEditor* e)
{
    // Editors in the background can change their text as well; such changes are neither recorded
    // as the last edit nor shown.
    if (nrv::closingFlag || !e || e != m_s.host.activeDocument().editor())
        return;
    m_lastEdit->record(e);
    updateEditorPanels();
}

void EditorEventWiring::editorEntered(DocEditor* e)
{
    if (nrv::closingFlag || !e || e != m_s.host.activeDocument().editor())
        return;
    // Entering an editor need not move its caret, so the states of the read-only, undo and redo
    // actions are set here too and not left to updateEditorPanels.
    m_s.actions.setChecked(cmd::mi_readonly, e->isReadOnly());
    const bool canEdit = !e->isReadOnly();
    m_s.actions.setEnabled(cmd::mi_undo, canEdit && e->buffer().canUndo());
    m_s.actions.setEnabled(cmd::mi_redo, canEdit && e->buffer().canRedo());
    // The active line's colour, when the settings ask for one.
    if (nrv::settings().text(Setting::EditorActiveLineColorEnable).trimmed() == QLatin1String("1")) {
        const int c = htmlHexToColor(nrv::settings().text(Setting::EditorActiveLineColor));
        // The lowest byte is red, then green, then blue: 0x336699 gives red 0x99 (153), green 0x66
        // (102) and blue 0x33 (51).
        e->look().setActiveLineColor(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    } else {
        // A default QColor is invalid, which stands for no colour and clears one set while the
        // setting was on.
        e->look().setActiveLineColor(QColor());
    }
}
