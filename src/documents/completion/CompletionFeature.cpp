/*
 * Wires clip libraries and completion to the document editors, the menus and the settings. The
 * constructor builds a loader, then the command that inserts clips and shows the lists, then
 * connects the panel, the menu commands and the tabs. A library choice from any of these goes to
 * the loader, whose started and finished signals clear and refill the panel, the clip menu and the
 * panel command's hint. Library names are held without ".cde", and a choice made in the panel is
 * kept per highlighter file, to be loaded again when a tab with that highlighter comes to the
 * front.
 */
#include "documents/completion/CompletionFeature.h"
#include "editor/contextmenu/ContextMenuHost.h"

#include <QAction>
#include <QMainWindow>
#include <QPointer>
#include <QActionGroup>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QComboBox>
#include <QTabWidget>
#include <QTableWidget>

#include "core/capabilities/TagDescriptions.h"
#include "core/ProcessFlags.h"
#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/messages/Messages.h"
#include "core/settings/Settings.h"
#include "core/TextTables.h"
#include "editor/capabilities/CellEditorTarget.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/capabilities/ProgramOptions.h"
#include "editor/capabilities/WindowHost.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/messages/DisplayTextRules.h"
#include "core/routines/TemplateFilling.h"
#include "documents/menus/ClipLibraryMenu.h"
#include "documents/model/Document.h"
#include "core/capabilities/ReferenceDocuments.h"
#include "documents/model/DocumentRegistry.h"
#include "documents/window/DocumentWorkspace.h"
#include "documents/view/DocumentTabs.h"
#include "editor/clips/ClipLibraryLoader.h"
#include "editor/clips/ClipsPanel.h"
#include "editor/completion/CompletionCommand.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/control/EditorLook.h"
#include "editor/highlight/HighlighterChoice.h"
#include "editor/highlight/ScannerLexer.h"
#include "editor/highlight/IniHighlighter.h"
#include "editor/lang/LangActions.h"
#include "editor/lang/LangDefinitions.h"
#include "platform/FileDialogs.h"
#include "platform/InputAndClipboard.h"
#include "utils/TemplateVars.h"
#include "utils/TextPlaces.h"

// The side of the feature that CompletionCommand sees. It keeps only a reference and no state of
// its own, so each answer reflects the tabs, settings and cell editor at the moment of the call.
class CompletionFeature::Host : public CompletionHost
{
public:
    explicit Host(CompletionFeature& w) : m_wiring(w) {}
    // The table editor's cell editor takes the clips and the lists while it was used last.
    DocEditor* activeEditor() const override
    {
        // Both tests are needed: m_cells may be null, and an active table editor may still have no
        // cell editor to give. In either case the document's editor answers.
        if (const CellEditorTarget* cells = m_wiring.m_cells; cells && cells->cellEditorActive())
            if (DocEditor* cell = cells->cellEditor())
                return cell;
        return m_wiring.activeEditor();
    }
    QString activeFileName() const override { return m_wiring.activeFileName(); }
    // An empty mode caption counts as no language to follow.
    bool followsLanguage() const override { return !m_wiring.m_defs.modeCaption().isEmpty(); }
    void showClipLibraries(DocEditor* editor) override { m_wiring.showLibraryMenu(editor); }
    void openReference(const QString& tag) override
    {
        // Without a reference provider the request does nothing.
        if (ReferenceDocuments* references = nrv::referenceDocuments())
            references->openReference(QStringLiteral("HTML_QuickList_H.html"), tag);
    }
    // The same options page that F2 opens from the tag list.
    void openTagOptions() override { m_wiring.m_window.programOptions().openOptions(135); }
    void setEscapeEnabled(bool enabled) override { m_wiring.m_actions.setEnabled(cmd::miglobal3, enabled); }
    bool askText(const QString& caption, QString& answer) override
    {
        bool ok = false;
        // The answer is overwritten even when the question is cancelled, so a caller must look at
        // the returned flag before using it.
        answer = askForText(caption, QString(), QString(), ok, -1, -1);
        return ok;
    }
    // Receivers have to be connected directly, so that the preview has given the editor back by
    // the time this returns and the clip is inserted.
    void leavePreview() override { emit m_wiring.editorNeeded(); }

private:
    CompletionFeature& m_wiring;
};

// Host receives *this while the feature is still being built. That works because Host's
// constructor only stores the reference; it must not call into the feature, whose loader, command
// and panel are still null then.
CompletionFeature::CompletionFeature(LangDefinitions& defs, WindowHost& host, DocumentWorkspace& documents, LangActions* lang,
                                     CellEditorTarget* cells, std::unique_ptr<TagDescriptions> tags, QObject* parent)
    : QObject(parent),
      m_defs(defs),
      m_window(host),
      m_actions(host.actions()),
      m_documents(documents),
      m_opener(host.documentOpener()),
      m_lang(lang),
      m_cells(cells),
      m_tags(std::move(tags)),
      m_host(std::make_unique<Host>(*this))
{
    // The order of these steps matters: the command takes the loader by reference, connectPanel()
    // connects signals of both, and connectDocuments() attaches editors to the command. The first
    // load comes after all of them, so its signals find the panel and the menu connected.
    m_loader = new ClipLibraryLoader(this);
    m_loader->setFixed(nrv::settings().integer(Setting::ProgramActualFixed) == 1);
    m_command = new CompletionCommand(m_defs, *m_host, *m_loader, *m_tags, this);
    connectPanel();
    connectCommands();
    connectDocuments();
    // The library of the start page's language; later the language at the caret decides.
    m_loader->load(m_defs.languageDefinitionValue(QStringLiteral("html"), QStringLiteral("Clip_Filename")), true);
}

// The main window (and with it the panel) may be gone already.
CompletionFeature::~CompletionFeature() = default;

QStringList CompletionFeature::clipLibraries() const
{
    return ClipLibraryLoader::findLibraries();
}

QString CompletionFeature::loadedClipLibrary() const
{
    return m_loader->lastLoaded();
}

// Ties a library to the highlighter of the active document. Nothing is stored without a document,
// with an empty name, or when the editor's lexer does not run an IniHighlighter.
void CompletionFeature::rememberLibraryForHighlighter(const QString& name)
{
    DocEditor* e = activeEditor();
    const Document* d = e ? m_documents.tabs().documentAt(-1) : nullptr;
    auto* lexer = e ? qobject_cast<ScannerLexer*>(e->look().lexer()) : nullptr;
    const auto high = lexer ? std::dynamic_pointer_cast<const IniHighlighter>(lexer->scanner()) : nullptr;
    if (!d || !high || name.isEmpty())
        return;
    // A choice made during this run goes before the name in the highlighter. The ending is cut
    // before comparing, so a stored "html.cde" equals a chosen "html" and the file is not written
    // again.
    QString stored = m_chosenLibraries.value(high->fileName(), high->patternName());
    if (stored.endsWith(QLatin1String(".cde"), Qt::CaseInsensitive))
        stored.chop(4);
    if (stored == name)
        return;
    // Kept in the highlighter's file, so the next document of this kind brings it too.
    HighlighterChoice::writeIniValue(d->path(), QStringLiteral("Basic"), QStringLiteral("AutoreplacePatternName"), name);
    // A tab change looks in this map before asking patternName(), so the choice holds for the rest
    // of the run even where a highlighter object still reports the name it was read with.
    m_chosenLibraries.insert(high->fileName(), name);
}

DocEditor* CompletionFeature::activeEditor() const
{
    return m_documents.tabs().editor(-1);
}

QString CompletionFeature::activeFileName() const
{
    // Empty without an editor and for a document that has no file yet. insertDynamicString()
    // relies on this to tell an unsaved text from a template.
    const Document* d = activeEditor() ? m_documents.tabs().documentAt(-1) : nullptr;
    return d && d->hasFile() ? d->path() : QString();
}

void CompletionFeature::connectPanel()
{
    // The window's widget owns the panel, not this object, so the panel can live longer or shorter
    // than the feature.
    m_panel = new ClipsPanel(m_window.parentWidget());
    m_window.addDock(Qt::RightDockWidgetArea, m_panel);
    m_panel->hide();
    m_panel->addCommands(m_actions.actionToPlace(cmd::mi_clip1), m_actions.actionToPlace(cmd::mi_clip2));
    // Showing also raises the dock, which may be tabbed behind another one. Hiding it hands the
    // keyboard focus back to the document, if there is one.
    m_actions.forArea<Area::Documents>().handle(cmd::mi_clippanel, this, [this](bool checked) {
        m_panel->setVisible(checked);
        if (checked)
            m_panel->raise();
        else if (DocEditor* e = activeEditor())
            e->setFocus();
    });
    // Tied to this wiring: the window hides its docks while it is destroyed, which may be after
    // this wiring has gone.
    connect(m_panel, &QDockWidget::visibilityChanged, this, [this] { m_actions.setChecked(cmd::mi_clippanel, m_panel->isVisible()); });
    // Only a choice made in the panel is remembered for the highlighter. The clip menu and the
    // shared context menu load a library without tying it to the document's kind.
    connect(m_panel, &ClipsPanel::libraryChosen, this, [this](const QString& name) {
        m_loader->load(name, true);
        rememberLibraryForHighlighter(name);
        nrv::messages().showTip(12, frame::cleanCaption(m_actions.text(cmd::mi_clippanel)));
    });
    // Entries travel as indexes into the loaded library: an activated one goes to the command
    // here, and the command's current entry comes back to the panel below.
    connect(m_panel, &ClipsPanel::entryActivated, this, [this](int entry) { m_command->insertClip(entry); });
    connect(m_panel, &ClipsPanel::sourceRequested, this, &CompletionFeature::openClipSource);
    connect(m_command, &CompletionCommand::currentEntryChanged, m_panel, &ClipsPanel::setCurrentEntry);
    // The old clips go as soon as a load starts, so no entry of the previous library can be
    // activated against the new one. An empty name clears the panel without a message.
    connect(m_loader, &ClipLibraryLoader::started, this, [this](const QString& name) {
        if (!name.isEmpty())
            nrv::messages().showInfo(fillPlaces(nrv::texts().message(25), name + QStringLiteral(".cde")), MessageLevel::Plain,
                                     {.toStatus = false});
        m_panel->clearClips();
    });
    connect(m_loader, &ClipLibraryLoader::namesChanged, this,
            [this](const QStringList& names) { m_panel->setLibraries(names, m_loader->lastLoaded()); });
    connect(m_loader, &ClipLibraryLoader::finished, this, &CompletionFeature::libraryFinished);
}

// Runs after each finished load and brings the panel, the clip menu and the command's hint in line
// with the library now loaded.
void CompletionFeature::libraryFinished()
{
    m_panel->showLibrary(m_loader->library());
    // The clip menu: one radio item per library, the loaded one ticked.
    m_documents.clipLibraries().fillClipMenu(m_actions, QString(), m_loader->lastLoaded());
    // The tip names the library; the status text stays the caption.
    if (m_actions.contains(cmd::mi_clippanel)) {
        // The hint has two parts divided by "|": the tip before it and the status text after it.
        // With library "html" the result is the caption, " [html]. ", the tip text and the trigger
        // in brackets, then "|" and the caption again.
        const QString caption = frame::cleanCaption(m_actions.text(cmd::mi_clippanel));
        const QString trigger = m_loader->library().params().blockBegin;
        m_actions.setHint(cmd::mi_clippanel,
                          caption + QStringLiteral(" [") + m_loader->lastLoaded() + QStringLiteral("]. ") + nrv::texts().tip(12)
                              + QStringLiteral(" (") + trigger + QStringLiteral(")|") + caption);
    }
}

// Showing alone would leave the dock behind another one in the same tab group, hence the raise.
// The menu tick follows through the visibility signal.
void CompletionFeature::showPanel()
{
    m_panel->show();
    m_panel->raise();
}

void CompletionFeature::connectCommands()
{
    const auto documentCommands = m_actions.forArea<Area::Documents>();
    documentCommands.handle(cmd::mi_dinamicdict, this, [this] { chooseWordList(); });
    // Done once at the start, so the hint names the word list of the settings before the user has
    // chosen another.
    nameWordListInHint();
    // The key of the settings, on the window.
    if (QAction* completion = m_actions.actionToPlace(cmd::micompletion)) {
        // Portable text reads the same under any interface language. An empty setting falls back
        // to Ctrl+Space, so the completion command is not left without a key.
        const QKeySequence key(nrv::settings().text(Setting::WordCompletionHotKey), QKeySequence::PortableText);
        completion->setShortcut(key.isEmpty() ? QKeySequence(Qt::CTRL | Qt::Key_Space) : key);
        completion->setShortcutContext(Qt::WindowShortcut);
    }
    documentCommands.handle(cmd::micompletion, this, [this] { m_command->run(); });
    // The tick is set before the toggle handler exists, so restoring it does not write the setting
    // back. For the same reason the language part has to be told separately here.
    m_actions.setChecked(cmd::mi_clip1, nrv::settings().integer(Setting::ProgramActualFixed) == 1);
    if (m_lang)
        m_lang->setClipListLocked(m_actions.isChecked(cmd::mi_clip1));
    // Three places hold this state and must change together: the setting for the next start, the
    // loader, and the language actions where present.
    documentCommands.handleToggled(cmd::mi_clip1, this, [this](bool on) {
        nrv::settings().setInteger(Setting::ProgramActualFixed, on ? 1 : 0);
        m_loader->setFixed(on);
        if (m_lang)
            m_lang->setClipListLocked(on);
    });
    // Set before its handler is connected, as with the command above, so that start-up does not
    // write the setting.
    m_actions.setChecked(cmd::mi_clip2, nrv::settings().integer(Setting::ProgramAutoReplace) == 1);
    documentCommands.handleToggled(cmd::mi_clip2, this,
                                   [](bool on) { nrv::settings().setInteger(Setting::ProgramAutoReplace, on ? 1 : 0); });
    // The clip menu's commands load into the clips panel, which opens to show what they loaded.
    documentCommands.handle(cmd::mi_pattern2, this, [this] {
        // The same pair of calls follows when a library is saved from the editor: the names are
        // dropped first, then the loaded library is read again.
        m_loader->forgetNames();
        m_loader->load(m_loader->lastLoaded(), true);
        showPanel();
    });
    // F2: renaming while the file panel has the focus, else the floating file preview's page
    // takes the focus while it shows, else the options page of tag recognition while the tag
    // list shows. Anywhere else it says where it works rather than doing nothing.
    documentCommands.handle(cmd::midefault1, this, [this] {
        // The signal carries the address of this local. A receiver must be connected directly and
        // set it before the emit returns; a queued one would come too late.
        bool taken = false;
        emit f2Offered(&taken);
        if (taken)
            return;
        if (m_command->tagListShows()) {
            // The list is closed before the options open, so it does not stay over them.
            m_command->tagList()->cancel();
            m_window.programOptions().openOptions(135);
            return;
        }
        nrv::messages().showInfo(QStringLiteral("Az F2 itt nem végez műveletet: az állománykezelőben átnevez, a lebegő "
                                                "előnézetbe lép, a TAG-listából a Tagfelismerés beállításait nyitja meg."),
                                 MessageLevel::Information);
    });

    // Both commands open the same menu.
    documentCommands.handle(cmd::mi_jokers, this, [this] { showDynamicStrings(); });
    documentCommands.handle(cmd::mi_pattern4, this, [this] { showDynamicStrings(); });
}

void CompletionFeature::connectDocuments()
{
    DocumentWorkspace* documents = &m_documents;
    // Editors that exist already are attached here, and those made later through editorCreated, so
    // the order in which documents and this feature start does not matter. A tab without an editor
    // is skipped.
    for (int i = 0; i < documents->tabs().count(); ++i)
        if (DocEditor* e = documents->tabs().editor(i))
            m_command->attach(e);
    connect(&documents->tabs(), &DocumentTabs::editorCreated, this, [this](DocEditor* e) { m_command->attach(e); });
    // The panel opens here because the choice was made in a menu, where the loaded clips would
    // otherwise stay unseen.
    connect(&documents->clipLibraries(), &ClipLibraryMenu::chosen, this, [this](const QString& name) {
        m_loader->load(name, true);
        showPanel();
    });
    if (LangActions* lang = m_lang) {
        // The request brings a path, while the loader works with bare names: a path ending in
        // "html.cde" gives "html", and "a.b.cde" gives "a.b". This load and the one on a tab
        // change leave out the second argument, which the other loads pass as true.
        connect(lang, &LangActions::clipLibraryRequested, this,
                [this](const QString& path) { m_loader->load(QFileInfo(path).completeBaseName()); });
        // The new character replaces the former triggers; a null one leaves none.
        connect(lang, &LangActions::completionTriggerChanged, this,
                [this](QChar trigger) { m_command->codeList()->triggerChars = trigger.isNull() ? QString() : QString(trigger); });
    }
    // A document whose highlighter names a clip library brings it, unless the list is fixed.
    connect(documents->tabs().page(), &QTabWidget::currentChanged, this, [this] {
        DocEditor* e = activeEditor();
        auto* lexer = e ? qobject_cast<ScannerLexer*>(e->look().lexer()) : nullptr;
        const auto high = lexer ? std::dynamic_pointer_cast<const IniHighlighter>(lexer->scanner()) : nullptr;
        // A fixed list must not follow the tabs, and while the program closes, the tabs going away
        // would only start useless loads.
        if (!high || m_loader->fixed() || nrv::closingFlag)
            return;
        // The library chosen in this run goes before the one named by the highlighter. Where
        // neither gives a name, the present library stays.
        QString name = m_chosenLibraries.value(high->fileName(), high->patternName());
        if (name.isEmpty())
            return;
        if (name.endsWith(QLatin1String(".cde"), Qt::CaseInsensitive))
            name.chop(4);
        // Moving between tabs of the same kind keeps the library already shown instead of reading
        // it again.
        if (name != m_panel->currentLibrary())
            m_loader->load(name);
    });
    // A library or the word list saved from the editor is read again.
    connect(&documents->documents(), &DocumentRegistry::saved, this, [this](Document* d) {
        const QString path = QFileInfo(d->path()).absoluteFilePath();
        // The closing slash keeps a neighbour folder out: a file in "Patterns2" does not start
        // with "Patterns/". Files in subfolders do match.
        const QString patterns = QFileInfo(ProgramFolders::dataPath(QStringLiteral("Patterns"))).absoluteFilePath() + QLatin1Char('/');
        // Saving any library here reloads the one in use, even if it is a different file, since
        // the list of names may have changed too.
        if (path.startsWith(patterns) && path.endsWith(QLatin1String(".cde"), Qt::CaseInsensitive)) {
            m_loader->forgetNames();
            m_loader->load(m_loader->lastLoaded(), true);
        }
        // Both sides are made absolute, so a relative path in the settings still matches the saved
        // document.
        if (path == QFileInfo(m_command->words().fileName()).absoluteFilePath()) {
            m_command->reloadWords();
            m_command->refreshTagList(QString());
        }
    });
}

void CompletionFeature::chooseWordList()
{
    const QString current = nrv::settings().text(Setting::ProgramCustomCompletionFile);
    // With Ctrl held the current list opens for editing. If none is set or its file is gone, the
    // command goes on to the file dialog instead.
    if ((QGuiApplication::keyboardModifiers() & Qt::ControlModifier) && !current.isEmpty() && QFileInfo::exists(current)) {
        m_opener.openFile(current);
        return;
    }
    nrv::messages().showTip(36);
    const QString chosen = selectOpenFile(m_window.parentWidget(), ProgramFolders::dataPath(QStringLiteral("Patterns")),
                                          QStringLiteral("Szószótár (*.cus)|*.cus"), QString());
    if (chosen.isEmpty())
        return;
    // Set before the comparison below, so picking the list already in use still turns its words on
    // in the completion list.
    nrv::settings().setFlag(Setting::EdithelpShowCustomWordsInCompletionList, true);
    if (QFileInfo(chosen).absoluteFilePath() == QFileInfo(current).absoluteFilePath())
        return;
    // The list saves itself on every change, so nothing of the old list is lost.
    nrv::settings().setText(Setting::ProgramCustomCompletionFile, chosen);
    // The setting is written before these calls; the hint in particular is built from the stored
    // file name, not from the one chosen here.
    m_command->reloadWords();
    m_command->refreshTagList(QString());
    nameWordListInHint();
}

void CompletionFeature::nameWordListInHint()
{
    // The command may be absent from the registry, and then there is no hint to set.
    if (!m_actions.contains(cmd::mi_dinamicdict))
        return;
    const QString file = nrv::settings().text(Setting::ProgramCustomCompletionFile);
    QString name = QFileInfo(file).completeBaseName();
    // Only a file that exists gets the label in front; a missing one shows its bare name, and an
    // empty setting gives an empty name.
    if (!file.isEmpty() && QFileInfo::exists(file))
        name = nrv::texts().general(225) + QStringLiteral(": ") + name;
    const QString hint = fillPlaces(nrv::texts().general(82), name);
    // Keeps the text as it is where it has a "|", and adds one where it has none: "a|b" stays
    // "a|b", while "a" becomes "a|", with an empty status part.
    m_actions.setHint(cmd::mi_dinamicdict, hint.section(QLatin1Char('|'), 0, 0) + QLatin1Char('|') + hint.section(QLatin1Char('|'), 1));
}

void CompletionFeature::openClipSource(int entry)
{
    const ClipLibrary& lib = m_loader->library();
    // The index comes from the panel, so it is checked against the library loaded now before it is
    // used.
    if (entry < 0 || entry >= lib.entries().size())
        return;
    const ClipLibraryParams& p = lib.params();
    const QString name = lib.entries().at(entry).name;
    // Builds the text that marks the entry in the library file. For an entry "if", a simple
    // library with "=" as paramEqual gives "if=", and another with "#" as sectionChar gives
    // "#if#".
    const QString find = p.simple ? name + p.paramEqual : p.sectionChar + name + p.sectionChar;
    m_opener.openFile(ClipLibraryLoader::libraryFile(lib.name()), find);
    nrv::messages().showTip(24, frame::cleanCaption(m_actions.text(cmd::mi_clippanel)));
}

// The editor only decides the place: with one the menu opens at the caret, with nullptr at the
// mouse.
void CompletionFeature::showLibraryMenu(DocEditor* editor)
{
    // The shared context menu lists the libraries, numbered, with the clip menu after them.
    emit sharedMenuRequested(22, editor == nullptr);
}

void CompletionFeature::showDynamicStrings()
{
    // The dynamic strings: every template variable, the first nine with a number key. The menu
    // is made when first shown.
    if (!m_dynamicStrings) {
        // Built once and reused; the window's widget owns it.
        m_dynamicStrings = new QMenu(m_window.parentWidget());
        m_dynamicStrings->setObjectName(QStringLiteral("popDynamicStrings"));
        int n = 0;
        for (const QString& variable : templateVariableList().split(QLatin1Char('\n'))) {
            // Blank lines and separators do not count towards the numbers: "A", "-", "B" give "&1:
            // A", a separator and "&2: B".
            if (variable.trimmed().isEmpty())
                continue;
            if (variable.trimmed() == QLatin1String("-")) {
                m_dynamicStrings->addSeparator();
                continue;
            }
            ++n;
            // The variable is filled in last, so a percent sign inside it is not taken for a place
            // to fill. From the tenth on the caption is the variable alone.
            const QString caption = n <= 9 ? QStringLiteral("&%1: %2").arg(n).arg(variable) : variable;
            QAction* item = m_dynamicStrings->addAction(caption);
            connect(item, &QAction::triggered, this, [this, variable] { insertDynamicString(variable); });
        }
    }
    // popup() returns at once; the text is inserted later, when an item is triggered, into
    // whichever editor is active then.
    m_dynamicStrings->popup(QCursor::pos());
}

void CompletionFeature::insertDynamicString(const QString& variable)
{
    DocEditor* e = activeEditor();
    if (!e || e->isReadOnly())
        return;
    // Templates below "Patterns" keep their variables.
    const QString file = activeFileName();
    // The file's own folder is compared with this one, so the variable stays unfilled for a
    // template directly in it. A document without a file gets the values.
    const QString patterns = QDir(ProgramFolders::dataPath(QStringLiteral("Patterns"))).absolutePath();
    QString text = variable;
    if (file.isEmpty() || QFileInfo(file).absolutePath() != patterns) {
        TemplateValues v;
        v.hasDocument = true;
        v.fileName = file;
        // The selection is read before replaceSelectedText() below overwrites it, so a variable
        // can wrap the text it replaces.
        v.selectedText = e->selText();
        v.wordAtCursor = e->wordAtCursor();
        v.actualLine = e->buffer().lineText(e->caretY());
        v.language = m_defs.ActualProgLanguage;
        text = fillTemplateVariables(variable, v);
    }
    e->replaceSelectedText(text);
    e->setFocus();
}

void CompletionFeature::contributeMenus(ContextMenuHost& menus)
{
    // The menus keep a plain pointer to this object, which is why it has to be withdrawn when the
    // object goes.
    menus.sources().clipLibraries = this;
    // The menu lists the libraries while both live.
    connect(this, &QObject::destroyed, &menus, [&menus, this] {
        // The comparison leaves a source set by someone else in the meantime alone. destroyed()
        // comes when this class's own members are already gone, so only the address may be used
        // here.
        if (menus.sources().clipLibraries == this)
            menus.sources().clipLibraries = nullptr;
    });
    // The item's hint carries the library's name.
    menus.handle(UniversalCommand::LoadClipLibrary, this,
                 [this](const UniversalMenuItem& item, Qt::KeyboardModifiers) { loader().load(item.hint, true); });
}
