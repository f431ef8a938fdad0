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
#include "app/MainWindowCapabilities.h"
#include "app/EditorEventWiring.h"
#include "app/MainWindow.h"
#include "documents/DocumentsWiring.h"
#include "app/InputDialogCommands.h"
#include "app/StartupSequence.h"
#include "app/frame/MessageCentre.h"
#include "app/frame/PanelStatusBar.h"
#include "app/settings/SettingsLifecycle.h"
#include "app/skins/ThemeColors.h"
#include "core/TextTables.h"
#include "core/commands/CommandIds.h"
#include "core/panels/PanelRegistry.h"
#include "documents/model/Document.h"
#include "documents/model/DocumentRegistry.h"
#include "documents/workspace/DocumentWorkspace.h"
#include "documents/save/SaveActions.h"
#include "editor/completion/CompletionCommand.h"
#include "editor/control/DocEditor.h"
#include "editor/events/EditorEvents.h"
#include "editor/events/EditorStatusText.h"
#include "editor/events/LinkRunner.h"
#include "editor/marks/HighlightStyleMenu.h"
#include "editor/marks/HighlightStyles.h"
#include "app/options/InputDialog.h"
#include "html/tagdialogs/TagDialogs.h"
#include "html/tagdialogs/TagReEdit.h"
#include "html/wizards/PageWizards.h"
#include "tools/ExternalProgramsFeature.h"
#include "tools/userprograms/UserCommandRunner.h"
#include "core/messages/DisplayTextRules.h"
#include "utils/ColorTexts.h"

// What the editors' events ask of the main window.
class EditorEventBridge : public QObject, public EditorEventHost, public LinkTargets
{
public:
    EditorEventBridge(MainWindow* main, EditorEventWiring* wiring) : QObject(main), m_main(main), m_wiring(wiring) {}

    DocEditor* activeEditor() const override { return m_main->editorAt(-1); }
    bool startupDone() const override { return m_main->startup().startupDone(); }
    QString documentFolder() const override
    {
        const Document* d = m_main->documents() ? m_main->documents()->tabs().documentAt(-1) : nullptr;
        return d && d->hasFile() ? QFileInfo(d->path()).absolutePath() : QString();
    }
    LinkTargets& linkTargets() override { return *this; }
    void showMousePosition(const QString& text) override { m_main->messageCentre().showOnPanel(0, text); }
    void runCompletion() override
    {
        if (QAction* completion = m_main->action(cmd::micompletion); completion && completion->isEnabled())
            completion->trigger();
    }
    QString clipTrigger() const override
    {
        return m_main->features().completion ? m_main->features().completion->command().clipTrigger() : QString();
    }
    bool hasClip(const QString& name) const override
    {
        return m_main->features().completion && m_main->features().completion->command().hasClip(name);
    }
    void insertClip(const QString& name) override
    {
        if (m_main->features().completion)
            m_main->features().completion->command().insertClipByName(name);
    }
    void showClipLibraries() override
    {
        if (m_main->features().completion)
            m_main->features().completion->showLibraryMenu(m_main->editorAt(-1));
    }
    void offerTagList(const QString& word) override
    {
        if (m_main->features().completion)
            m_main->features().completion->command().offerTagList(word);
    }
    // The selected tag in the dialog of its kind (font, picture, link, rule, marquee, body).
    void reeditSelectedTag() override
    {
        DocEditor* e = m_main->editorAt(-1);
        if (e && tagReEdit::tagName(e->selText()) == QLatin1String("body")) {
            if (auto* wizards = m_main->findChild<PageWizards*>())
                wizards->editBodyTag(true);
            return;
        }
        const ActionId* command = e ? TagDialogs::commandForTag(tagReEdit::tagName(e->selText())) : nullptr;
        if (QAction* a = command ? m_main->action(*command) : nullptr; a && a->isEnabled())
            a->trigger();
    }
    bool replacesSelectionWithClipboard() const override
    {
        const QAction* a = m_main->action(cmd::mi_clipbrd9);
        return a && a->isChecked();
    }
    void focusDocument() override
    {
        if (DocEditor* e = m_main->editorAt(-1))
            e->setFocus();
    }

    // LinkTargets
    void openInProgram(const QString& target) override
    {
        const qsizetype hash = target.indexOf(QLatin1Char('#'));
        m_main->capabilities().openFile(hash < 0 ? target : target.left(hash), hash < 0 ? QString() : target.mid(hash + 1));
    }
    void runUserCommand(const QString& name, const QString& text) override
    {
        if (ExternalProgramsFeature* programs = m_main->features().externalPrograms)
            programs->runner()->runForDocumentText(name, text);
    }
    void offerActions(const QStringList& actions, const QString& target) override
    {
        QMenu menu(m_main);
        for (const QString& a : actions) {
            QAction* item = menu.addAction(a);
            item->setToolTip(target);
        }
        if (QAction* chosen = menu.exec(QCursor::pos()))
            LinkRunner(*this, documentFolder()).run(chosen->text().toLower(), target, false);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            if (auto* e = DocEditor::fromWidget(watched))
                m_wiring->editorEntered(e);
        return QObject::eventFilter(watched, event);
    }

private:
    MainWindow* m_main;
    EditorEventWiring* m_wiring;
};

EditorEventWiring::EditorEventWiring(MainWindow& window) : QObject(&window), m_window(window)
{
    m_editorBridge = new EditorEventBridge(&m_window, this);
    m_editorEvents = new EditorEvents(*m_window.features().langDefinitions, *m_editorBridge, this);
    m_highlightStyles = new HighlightStyles(this);
    connect(m_highlightStyles, &HighlightStyles::changed, this, [this] {
        if (SettingsLifecycle* life = m_window.storedSettings())
            life->records().highlightWords = m_highlightStyles->records();
        // The marks take the active style's colours as it is edited.
        applyHighlightStyle(m_highlightStyles->activeName());
    });
    // The size shown is the file's as it was read or last saved.
    if (m_window.documents()) {
        auto forget = [this](Document* d) {
            m_fileSizes.remove(d->path());
            updateEditorPanels(); // a save changes the size shown at once
        };
        connect(&m_window.documents()->documents(), &DocumentRegistry::saved, this, forget);
        connect(&m_window.documents()->documents(), &DocumentRegistry::opened, this, forget);
        connect(&m_window.documents()->documents(), &DocumentRegistry::renamed, this, forget);
    }
    for (int i = 0; m_window.documents() && i < m_window.tabWidget()->count(); ++i)
        if (DocEditor* e = m_window.editorAt(i))
            connectEditor(e);

    // The highlight submenu: the styles, then its settings; the command itself highlights
    // the selected text (again: switches it off).
    if (QAction* highlight = m_window.action(cmd::mihighlightwords)) {
        auto* menu = new QMenu(highlight->text(), &m_window);
        menu->setObjectName(QStringLiteral("mihighlightwords"));
        auto* settings = new QAction(QStringLiteral("Beállítások"), &m_window);
        settings->setObjectName(QStringLiteral("mi_highlightwords3"));
        menu->addSeparator();
        menu->addAction(settings);
        auto* styleMenu = new HighlightStyleMenu(menu, *m_highlightStyles, this);
        highlight->setMenu(menu);
        connect(highlight, &QAction::triggered, this, [this] {
            DocEditor* e = m_window.editorAt(-1);
            if (!e)
                return;
            const QString text = e->selAvail() ? e->selText() : e->wordAtCursor();
            m_editorEvents->highlightText(text == m_editorEvents->highlightedText() ? QString() : text);
        });
        // A style chosen paints the highlight in its colours at once: the selected text (the word
        // at the caret) is highlighted in it, else the text highlighted so far.
        connect(styleMenu, &HighlightStyleMenu::styleChosen, this, [this](const QString& name) {
            applyHighlightStyle(name);
            DocEditor* e = m_window.editorAt(-1);
            if (!e)
                return;
            QString text = e->selAvail() ? e->selText() : m_editorEvents->highlightedText();
            if (text.isEmpty())
                text = e->wordAtCursor();
            m_editorEvents->highlightText(text);
        });
        // The styles' panel, which the input dialog's panels include.
        connect(settings, &QAction::triggered, this, [this, settings] {
            InputDialog* d = m_window.inputDialogs().inputDialog();
            if (!d
                || !d->showPanel(frame::cleanCaption(settings->text()), QStringLiteral("pHighlightText"), QStringLiteral("highlighttext")))
                return;
            d->exec();
            if (DocEditor* e = m_window.editorAt(-1))
                e->setFocus();
        });
    }
    // Alt+F1 and Alt+F2 step to the previous and next highlighted word.
    for (ActionId name : {cmd::miglobal1, cmd::miglobal2}) {
        QAction* step = m_window.action(name);
        if (!step)
            continue;
        connect(step, &QAction::triggered, this, [this, backward = name.name[8] == '1'] {
            if (nrv::closingFlag)
                return;
            m_editorEvents->stepToOccurrence(backward);
        });
    }
    // Indent and unindent the selected lines.
    for (ActionId name : {cmd::mi_text7, cmd::mi_text8}) {
        QAction* indent = m_window.action(name);
        if (!indent)
            continue;
        connect(indent, &QAction::triggered, this,
                [this, unindent = name.name[7] == '8'] { EditorEvents::indentLines(m_window.editorAt(-1), unindent, true); });
    }
}

void EditorEventWiring::loadHighlightStyles(const QVector<QStringList>& records)
{
    if (!m_highlightStyles)
        return;
    m_highlightStyles->load(records, quint32(themeColor(QStringLiteral("fore"))));
    applyHighlightStyle(m_highlightStyles->activeName());
}

void EditorEventWiring::applyHighlightStyle(const QString& name)
{
    bool backOk = false, foreOk = false;
    const long back = m_highlightStyles->value(name, HighlightStyles::Background).toLong(&backOk);
    const long fore = m_highlightStyles->value(name, HighlightStyles::Foreground).toLong(&foreOk);
    if (backOk && foreOk)
        m_editorEvents->setHighlightColours(back, fore);
}

void EditorEventWiring::connectEditor(DocEditor* editor)
{
    connect(editor, &DocEditor::cursorPositionChanged, this, [this] { updateEditorPanels(); });
    connect(editor, &DocEditor::modificationChanged, this, [this] { updateEditorPanels(); });
    connect(editor, &DocEditor::selectionChanged, this, [this] { updateEditorPanels(); });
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
    if (nrv::closingFlag)
        return;
    m_window.startup().updateWindowTitle();
    for (int i = 0; i < 3; ++i)
        m_window.messageCentre().showOnPanel(i, QString());
    DocEditor* e = m_window.editorAt(-1);
    Document* d = e && m_window.documents() ? m_window.documents()->tabs().documentAt(-1) : nullptr;
    if (e && d) {
        const BufferCoord caret = e->caretXY();
        const qint64 size = e->modified() && d->hasFile()
            ? EditorStatusText::savedSize(e->textBytes().size(), e->textLength(), d->encoding())
            : recordedFileSize(d);
        m_window.messageCentre().showOnPanel(0, EditorStatusText::position(caret.Line, caret.Char, e->lineCount(), size));
        const bool modified = e->modified();
        m_window.messageCentre().showOnPanel(1, modified ? nrv::texts().word(13) : QString());
        const QString caption = EditorStatusText::tabCaption(d->caption(), d->path(), modified, e->isReadOnly());
        if (caption != d->caption())
            d->setCaption(caption);
        m_window.messageCentre().showOnPanel(2, e->overwriteMode() ? nrv::texts().word(30) : nrv::texts().word(36));
        const bool canEdit = !e->isReadOnly();
        if (QAction* a = m_window.action(cmd::mi_undo))
            a->setEnabled(canEdit && e->isUndoAvailable());
        if (QAction* a = m_window.action(cmd::mi_redo))
            a->setEnabled(canEdit && e->isRedoAvailable());
        if (m_window.documentsWiring().saveActions() && m_window.documentsWiring().saveActions()->readOnly())
            m_window.documentsWiring().saveActions()->readOnly()->setChecked(e->isReadOnly());
        if (QAction* a = m_window.action(cmd::mi_wordwrap))
            a->setChecked(e->wordWrap());
        if (m_editorEvents) {
            m_editorEvents->caretMoved(e);
            m_editorEvents->moveTagLabel(e);
        }
        // The encoding and line-end menus show the active document's.
        if (QMenu* m = m_window.actionRegistry().menu(cmd::menu::mi_encodings))
            m->setTitle(d->encoding().name());
        if (QMenu* m = m_window.actionRegistry().menu(cmd::menu::mi_lineends); m && d->lineEnd())
            m->setTitle(lineEndName(*d->lineEnd()));
    }
    m_window.panelStatusBar()->setPanelWidth(6, m_window.messageCentre().eventLog().hasGroup(m_window.activeFileName()) ? 17 : 0);
}

void EditorEventWiring::editorTextChanged(DocEditor* e)
{
    if (nrv::closingFlag || !e || e != m_window.editorAt(-1))
        return;
    if (m_lastEdit.recording) {
        m_lastEdit.fileName = m_window.activeFileName();
        m_lastEdit.column = e->caretX();
        m_lastEdit.line = e->caretY();
        m_lastEdit.topLine = e->topLine();
    }
    updateEditorPanels();
}

void EditorEventWiring::editorEntered(DocEditor* e)
{
    if (nrv::closingFlag || !e || e != m_window.editorAt(-1))
        return;
    if (m_window.documentsWiring().saveActions() && m_window.documentsWiring().saveActions()->readOnly())
        m_window.documentsWiring().saveActions()->readOnly()->setChecked(e->isReadOnly());
    const bool canEdit = !e->isReadOnly();
    if (QAction* a = m_window.action(cmd::mi_undo))
        a->setEnabled(canEdit && e->isUndoAvailable());
    if (QAction* a = m_window.action(cmd::mi_redo))
        a->setEnabled(canEdit && e->isRedoAvailable());
    // The active line's colour, when the settings ask for one.
    if (nrv::settings().text(Setting::EditorActiveLineColorEnable).trimmed() == QLatin1String("1")) {
        const int c = htmlHexToColor(nrv::settings().text(Setting::EditorActiveLineColor));
        e->setActiveLineColor(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    } else {
        e->setActiveLineColor(QColor());
    }
}
