/*
 * Builds the clip-library loader, the clips panel and the completion command, and joins them to
 * the main window's actions and documents with signals. A library request from the panel, the clip
 * menu, the language actions or a change of tab goes to the loader; its finished signal then
 * refreshes the panel, the menu and the tool tip. The completion command reaches the window
 * through the nested Host. The constructor's order matters: loader and command first, then the
 * panel, then the commands and documents that use them, and the first load last, when its signals
 * have receivers. The menu of dynamic strings is separate: it fills a template variable from the
 * active document and inserts it.
 */
#include "app/CompletionWiring.h"
#include "app/ContextMenuWiring.h"

#include <QAction>
#include <QPointer>
#include <QActionGroup>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QComboBox>
#include <QTabWidget>
#include <QTableWidget>

#include "app/MainWindowCapabilities.h"
#include "app/MainWindow.h"
#include "app/InputDialogCommands.h"
#include "html/table/TableEditorFeature.h"
#include "preview/PreviewFeature.h"
#include "preview/TabPreview.h"
#include "core/ProcessFlags.h"
#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "core/commands/ActionRegistry.h"
#include "core/messages/DisplayTextRules.h"
#include "core/routines/TemplateFilling.h"
#include "documents/ClipLibraryMenu.h"
#include "documents/Document.h"
#include "documents/DocumentRegistry.h"
#include "documents/DocumentWorkspace.h"
#include "documents/view/DocumentTabs.h"
#include "editor/clips/ClipLibraryLoader.h"
#include "editor/clips/ClipsPanel.h"
#include "editor/completion/CompletionCommand.h"
#include "editor/control/DocEditor.h"
#include "editor/highlight/ScannerLexer.h"
#include "editor/highlight/IniHighlighter.h"
#include "editor/lang/LangActions.h"
#include "editor/lang/LangDefinitions.h"
#include "platform/InputAndClipboard.h"
#include "utils/TemplateVars.h"
#include "utils/TextPlaces.h"

// Carries the completion command's questions and requests to the window. The wiring owns it
// through a unique_ptr, so the reference back stays valid for its whole life. The header only
// declares this class, which is why the wiring's destructor is defaulted here, where the type is
// complete.
class CompletionWiring::Host : public CompletionHost
{
public:
    explicit Host(CompletionWiring& w) : m_wiring(w) {}
    // The table editor's cell editor takes the clips and the lists while it was used last.
    DocEditor* activeEditor() const override
    {
        if (TableEditorFeature* table = m_wiring.m_window.tableEditor(); table && table->cellEditorActive())
            return table->cellEditor();
        // The index -1 asks for the active tab's editor. The result can be null, and the code here
        // tests it before use.
        return m_wiring.m_window.editorAt(-1);
    }
    QString activeFileName() const override { return m_wiring.m_window.activeFileName(); }
    bool followsLanguage() const override { return !LangDefinitions::instance().modeCaption().isEmpty(); }
    void showClipLibraries(DocEditor* editor) override { m_wiring.showLibraryMenu(editor); }
    void openReference(const QString& tag) override
    {
        // The offline reference pages come with the help feature.
        nrv::messages().showComingLater(tag.isEmpty() ? QStringLiteral("Referencialista") : QStringLiteral("Referencialista: ") + tag);
    }
    // The same options page that F2 opens from the tag list in connectCommands.
    void openTagOptions() override { m_wiring.m_window.inputDialogs().openOptions(135, 0); }
    void setEscapeEnabled(bool enabled) override
    {
        // A disabled QAction does not take its shortcut, so a key bound to it goes on to the
        // focused widget.
        if (QAction* esc = m_wiring.action("miglobal3"))
            esc->setEnabled(enabled);
    }
    // The answer is overwritten even when the question is cancelled, so the caller must go by the
    // returned value and not by the text.
    bool askText(const QString& caption, QString& answer) override
    {
        bool ok = false;
        answer = askForText(caption, QString(), QString(), ok, -1, -1);
        return ok;
    }
    void leavePreview() override
    {
        if (PreviewFeature* preview = m_wiring.m_window.preview())
            preview->tabPreview().close(-1);
    }

private:
    CompletionWiring& m_wiring;
};

// Host receives this object while it is still being built, which works because its constructor
// only stores the reference.
CompletionWiring::CompletionWiring(MainWindow& window, QObject* parent)
    : QObject(parent), m_window(window), m_host(std::make_unique<Host>(*this))
{
    // The loader and the command are children of this object, so QObject deletes them.
    m_loader = new ClipLibraryLoader(this);
    m_loader->setFixed(nrv::settings().integer(Setting::ProgramActualFixed) == 1);
    m_command = new CompletionCommand(*m_host, *m_loader, this);
    m_window.setCompletion(this);
    connectPanel();
    connectCommands();
    connectDocuments();
    // The library of the start page's language; later the language at the caret decides.
    m_loader->load(languageDefinitionValue(QStringLiteral("html"), QStringLiteral("Clip_Filename")), true);
}

// The main window (and with it the panel) may be gone already.
CompletionWiring::~CompletionWiring() = default;

// Null means that the window has no such command; the callers then leave out what depends on it.
QAction* CompletionWiring::action(const char* name) const
{
    return m_window.action(QString::fromLatin1(name));
}

void CompletionWiring::connectPanel()
{
    // The window is the panel's parent and deletes it, so the panel's life is not tied to this
    // wiring.
    m_panel = new ClipsPanel(&m_window);
    m_window.addDockWidget(Qt::RightDockWidgetArea, m_panel);
    // Without an explicit hide the dock would appear together with the window.
    m_panel->hide();
    m_panel->addCommands(action("mi_clip1"), action("mi_clip2"));
    if (QAction* show = action("mi_clippanel")) {
        // Uses triggered and not toggled: setChecked in the visibility handler below does not emit
        // triggered, so the two handlers cannot call each other in a circle.
        connect(show, &QAction::triggered, this, [this](bool checked) {
            m_panel->setVisible(checked);
            if (checked)
                m_panel->raise();
            else if (DocEditor* e = m_window.editorAt(-1))
                e->setFocus();
        });
        // Tied to this wiring, not to the action: the window hides its docks while it is destroyed,
        // which may be after this wiring has gone.
        connect(m_panel, &QDockWidget::visibilityChanged, this, [this, show = QPointer<QAction>(show)] {
            // The signal also comes when the dock moves behind or before another one in a tab
            // group, so the tick is read from isVisible() and not from the signal's value.
            if (show)
                show->setChecked(m_panel->isVisible());
        });
    }
    connect(m_panel, &ClipsPanel::libraryChosen, this, [this](const QString& name) {
        // The second argument is true where a load is asked for outright (a choice, a reload, the
        // start); it is left out where the load only follows a document's language.
        m_loader->load(name, true);
        QAction* clips = action("mi_clippanel");
        nrv::messages().showTip(12, frame::cleanCaption(clips ? clips->text() : QString()));
    });
    connect(m_panel, &ClipsPanel::entryActivated, this, [this](int entry) { m_command->insertClip(entry); });
    connect(m_panel, &ClipsPanel::sourceRequested, this, &CompletionWiring::openClipSource);
    connect(m_command, &CompletionCommand::currentEntryChanged, m_panel, &ClipsPanel::setCurrentEntry);
    connect(m_loader, &ClipLibraryLoader::started, this, [this](const QString& name) {
        if (!name.isEmpty())
            nrv::messages().showInfo(fillPlaces(nrv::texts().message(25), name + QStringLiteral(".cde")), MessageLevel::Plain,
                                     {.toStatus = false});
        // The rows stand for entry numbers in the loader's library, so the old ones go before
        // another library takes its place.
        m_panel->clearClips();
    });
    connect(m_loader, &ClipLibraryLoader::namesChanged, this,
            [this](const QStringList& names) { m_panel->setLibraries(names, m_loader->lastLoaded()); });
    connect(m_loader, &ClipLibraryLoader::finished, this, &CompletionWiring::libraryFinished);
}

// Runs after a load. The panel, the ticked menu item and the tool tip all take their state from
// the loader here, so they agree on which library is loaded.
void CompletionWiring::libraryFinished()
{
    m_panel->showLibrary(m_loader->library());
    // The clip menu: one radio item per library, the loaded one ticked.
    if (DocumentWorkspace* documents = m_window.documents())
        documents->clipLibraries().fill(m_window.actionRegistry().menu(QStringLiteral("mi_clip")), QString(), m_loader->lastLoaded());
    if (QAction* clips = action("mi_clippanel")) {
        const QString trigger = m_loader->library().params().blockBegin;
        // With the caption "Clips", the library "html" and the trigger "," the tip reads "Clips
        // [html]. ", then tip text 12, then " (,)".
        clips->setToolTip(frame::cleanCaption(clips->text()) + QStringLiteral(" [") + m_loader->lastLoaded() + QStringLiteral("]. ")
                          + nrv::texts().tip(12) + QStringLiteral(" (") + trigger + QLatin1Char(')'));
    }
}

void CompletionWiring::connectCommands()
{
    // Connects a command only if the window has it. The wiring is the context object, so the
    // connection ends with it.
    auto on = [this](const char* name, auto fn) {
        if (QAction* a = action(name))
            connect(a, &QAction::triggered, this, fn);
    };
    if (QAction* completion = action("micompletion")) {
        const QKeySequence key(nrv::settings().text(Setting::WordCompletionHotKey), QKeySequence::PortableText);
        // An empty setting falls back to Ctrl+Space.
        completion->setShortcut(key.isEmpty() ? QKeySequence(Qt::CTRL | Qt::Key_Space) : key);
        completion->setShortcutContext(Qt::WindowShortcut);
        connect(completion, &QAction::triggered, this, [this] { m_command->run(); });
    }
    if (QAction* fixed = action("mi_clip1")) {
        // Ticked before toggled is connected, so that showing the stored value does not write it
        // back. The loader got the same value in the constructor; the language actions get it
        // here.
        fixed->setChecked(nrv::settings().integer(Setting::ProgramActualFixed) == 1);
        if (LangActions* lang = m_window.langActions())
            lang->setClipListLocked(fixed->isChecked());
        // The lock is held in three places, the setting, the loader and the language actions, and
        // they must change together.
        connect(fixed, &QAction::toggled, this, [this](bool on) {
            nrv::settings().setInteger(Setting::ProgramActualFixed, on ? 1 : 0);
            m_loader->setFixed(on);
            if (LangActions* lang = m_window.langActions())
                lang->setClipListLocked(on);
        });
    }
    if (QAction* autoInsert = action("mi_clip2")) {
        // Again ticked before connecting. The handler writes only the setting and passes the
        // change to nothing else.
        autoInsert->setChecked(nrv::settings().integer(Setting::ProgramAutoReplace) == 1);
        connect(autoInsert, &QAction::toggled, this, [](bool on) { nrv::settings().setInteger(Setting::ProgramAutoReplace, on ? 1 : 0); });
    }
    on("mi_pattern2", [this] {
        // The known names are dropped before the load, so that the reload does not go by the old
        // list.
        m_loader->forgetNames();
        m_loader->load(m_loader->lastLoaded(), true);
    });
    // F2: the floating file preview's page takes the focus while it shows, else the options page
    // of tag recognition while the tag list shows. Renaming in the file panes comes with them.
    on("midefault1", [this] {
        if (PreviewFeature* preview = m_window.preview(); preview && preview->focusFilePreview())
            return;
        if (m_command->tagListShows()) {
            // The list is closed first, so that it does not stay open over the options page.
            m_command->tagList()->cancel();
            m_window.inputDialogs().openOptions(135, 0);
        }
    });

    // The dynamic strings: every template variable, the first nine with a number key.
    m_dynamicStrings = new QMenu(&m_window);
    m_dynamicStrings->setObjectName(QStringLiteral("popDynamicStrings"));
    // Counts variables only, not blank lines or separators: the lines A, -, B give A the key 1 and
    // B the key 2.
    int n = 0;
    for (const QString& variable : templateVariableList().split(QLatin1Char('\n'))) {
        if (variable.trimmed().isEmpty())
            continue;
        if (variable.trimmed() == QLatin1String("-")) {
            m_dynamicStrings->addSeparator();
            continue;
        }
        ++n;
        // The variable is put in last, so a percent sign inside it is not taken for a place
        // marker. From the tenth entry on, the caption is the bare variable.
        const QString caption = n <= 9 ? QStringLiteral("&%1: %2").arg(n).arg(variable) : variable;
        QAction* item = m_dynamicStrings->addAction(caption);
        // Captures the variable as listed and not the caption, which may carry the number key.
        connect(item, &QAction::triggered, this, [this, variable] { insertDynamicString(variable); });
    }
    on("mi_jokers", [this] { showDynamicStrings(); });
    on("mi_pattern4", [this] { showDynamicStrings(); });
}

// Without a document workspace nothing here is connected, the language actions and the table's
// cell editor included.
void CompletionWiring::connectDocuments()
{
    DocumentWorkspace* documents = m_window.documents();
    if (!documents)
        return;
    // Editors that are already open are attached here, later ones by editorCreated below. Tabs
    // without an editor give null and are skipped.
    for (int i = 0; i < documents->tabs().count(); ++i)
        if (DocEditor* e = m_window.editorAt(i))
            m_command->attach(e);
    connect(&documents->tabs(), &DocumentTabs::editorCreated, this, [this](DocEditor* e) { m_command->attach(e); });
    // The table editor's cell editor gets the completion lists too.
    if (TableEditorFeature* table = m_window.tableEditor())
        m_command->attach(table->cellEditor());
    connect(&documents->clipLibraries(), &ClipLibraryMenu::chosen, this, [this](const QString& name) { m_loader->load(name, true); });
    if (LangActions* lang = m_window.langActions()) {
        // The loader takes names without folder or extension: "Patterns/html.cde" becomes "html".
        // Only the last suffix is cut, so "a.b.cde" gives "a.b".
        connect(lang, &LangActions::clipLibraryRequested, this,
                [this](const QString& path) { m_loader->load(QFileInfo(path).completeBaseName()); });
        // A null character must become an empty string, meaning no trigger; converted directly it
        // would give a string holding one null character.
        connect(lang, &LangActions::completionTriggerChanged, this,
                [this](QChar trigger) { m_command->codeList()->triggerChars = trigger.isNull() ? QString() : QString(trigger); });
    }
    // A document whose highlighter names a clip library brings it, unless the list is fixed.
    connect(m_window.tabWidget(), &QTabWidget::currentChanged, this, [this] {
        DocEditor* e = m_window.editorAt(-1);
        auto* lexer = e ? qobject_cast<ScannerLexer*>(e->lexer()) : nullptr;
        // Null when there is no editor, or when its lexer or scanner is of another kind; such tabs
        // keep the present library.
        const auto high = lexer ? std::dynamic_pointer_cast<const IniHighlighter>(lexer->scanner()) : nullptr;
        // Closing the tabs at shutdown also changes the current one, and the closing flag keeps
        // that from starting loads.
        if (!high || high->patternName().isEmpty() || m_loader->fixed() || nrv::closingFlag)
            return;
        QString name = high->patternName();
        // The highlighter may name its library with or without the extension; "html.CDE" and
        // "html" both lead to "html".
        if (name.endsWith(QLatin1String(".cde"), Qt::CaseInsensitive))
            name.chop(4);
        // Moving between documents that share a library does not load it again.
        if (name != m_panel->libraries()->currentText())
            m_loader->load(name);
    });
    // A library or the word list saved from the editor is read again.
    connect(&documents->documents(), &DocumentRegistry::saved, this, [this](Document* d) {
        const QString path = QFileInfo(d->path()).absoluteFilePath();
        // The closing slash keeps a neighbouring folder such as "Patterns2" from matching the
        // prefix test.
        const QString patterns = QFileInfo(ProgramFolders::dataPath(QStringLiteral("Patterns"))).absoluteFilePath() + QLatin1Char('/');
        if (path.startsWith(patterns) && path.endsWith(QLatin1String(".cde"), Qt::CaseInsensitive)) {
            m_loader->forgetNames();
            // Saving any library reloads the one loaded last, since the save may also have added a
            // new name to the list.
            m_loader->load(m_loader->lastLoaded(), true);
        }
        if (path == QFileInfo(m_command->words().fileName()).absoluteFilePath()) {
            // The words are read again before the tag list is refreshed, so that the refresh can
            // use them.
            m_command->reloadWords();
            m_command->refreshTagList(QString());
        }
    });
}

// Opens the loaded library's file at the place where the entry is defined.
void CompletionWiring::openClipSource(int entry)
{
    const ClipLibrary& lib = m_loader->library();
    // The number comes from the panel, so one that does not fit the present library is ignored.
    if (entry < 0 || entry >= lib.entries().size())
        return;
    const ClipLibraryParams& p = lib.params();
    const QString name = lib.entries().at(entry).name;
    // The text to jump to depends on the library's form. For an entry "br", a simple library with
    // "=" as its sign gives "br=", and one with sections marked by "#" gives "#br#".
    const QString find = p.simple ? name + p.paramEqual : p.sectionChar + name + p.sectionChar;
    m_window.capabilities().openFile(ClipLibraryLoader::libraryFile(lib.name()), find);
    QAction* clips = action("mi_clippanel");
    nrv::messages().showTip(24, frame::cleanCaption(clips ? clips->text() : QString()));
}

void CompletionWiring::showLibraryMenu(DocEditor* editor)
{
    // The shared context menu lists the libraries, numbered, with the clip menu after them.
    if (ContextMenuWiring* menus = m_window.contextMenus())
        menus->show(22, {}, editor == nullptr);
}

void CompletionWiring::showDynamicStrings()
{
    m_dynamicStrings->popup(QCursor::pos());
}

// Fills the variable with values from the active document and puts the result in place of the
// selection. A missing or read-only editor is left alone.
void CompletionWiring::insertDynamicString(const QString& variable)
{
    DocEditor* e = m_window.editorAt(-1);
    if (!e || e->isReadOnly())
        return;
    // Templates below "Patterns" keep their variables.
    const QString file = m_window.activeFileName();
    const QString patterns = QDir(ProgramFolders::dataPath(QStringLiteral("Patterns"))).absolutePath();
    QString text = variable;
    // A document without a file name cannot be one of these templates, so its variables are
    // filled.
    if (file.isEmpty() || QFileInfo(file).absolutePath() != patterns) {
        TemplateValues v;
        v.hasDocument = true;
        v.fileName = file;
        // The selection has to be read before setSelText below replaces it.
        v.selectedText = e->selText();
        v.wordAtCursor = e->wordAtCursor();
        v.actualLine = e->lineText(e->caretY());
        v.language = LangDefinitions::instance().ActualProgLanguage;
        text = fillTemplateVariables(variable, v);
    }
    e->setSelText(text);
    // The menu or another widget may have had the focus; typing goes on in the document.
    e->setFocus();
}
