/*
 * Builds the objects behind the edit, clipboard and text-replacement commands and joins them to
 * the program's actions with signals and callbacks. The constructor runs the connect steps in a
 * fixed order, because later steps use the history, the edit commands and the panel made by
 * earlier ones. At run time a handler looks up the active editor when it is called, so it follows
 * tab changes and has to cope with there being none. The source of the clipboard history is kept
 * both in the settings and in the workspace file, and both set it on the same ClipboardHistory.
 */
#include "app/EditCommandWiring.h"

#include <QPointer>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QClipboard>
#include <QListWidget>
#include <QMainWindow>
#include <QCursor>
#include <QMenu>
#include <QTabWidget>

#include "documents/completion/CompletionFeature.h"
#include "files/FileManagerFeature.h"
#include "files/manager/FileManagerPane.h"
#include "files/manager/FilePanel.h"

#include <QTableView>
#include "app/FeatureSet.h"
#include "app/SecondaryWindows.h"
#include "core/windows/WindowTable.h"
#include "app/frame/MessageCentre.h"
#include "html/table/TableEditorFeature.h"
#include "search/SpellingSidePanel.h"
#include "app/frame/PanelStatusBar.h"
#include "app/frame/TipBar.h"
#include "app/settings/SettingsLifecycle.h"
#include "core/Services.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/messages/DisplayTextRules.h"
#include "core/messages/Messages.h"
#include "documents/DocumentsFeature.h"
#include "documents/window/DocumentWorkspace.h"
#include "documents/view/DocumentTabs.h"
#include "editor/completion/CompletionCommand.h"
#include "core/ProcessFlags.h"
#include "editor/commands/ClipboardHistory.h"
#include "editor/commands/EditCommands.h"
#include "editor/commands/InsertModifierCommand.h"
#include "editor/commands/SelectionModes.h"
#include "editor/commands/SystemClipboardWatcher.h"
#include "editor/commands/TextChangeMenu.h"
#include "editor/commands/TextChangeTable.h"
#include "editor/contextmenu/ContextMenuHost.h"
#include "editor/control/DocEditor.h"
#include "platform/web/WebView.h"
#include "platform/DesktopLauncher.h"
#include "preview/PreviewFeature.h"
#include "core/capabilities/PageCommands.h"
#include "core/ProgramFolders.h"
#include "core/TextTables.h"
#include "core/windows/PopupWindows.h"
#include "core/spaces/WorkspaceSections.h"
#include "utils/IniFile.h"
#include "textops/panels/ColumnEditPanel.h"
#include "textops/panels/MathPanel.h"
#include "tools/clipboard/ClipboardPanel.h"

#include <QFileInfo>
#include <QUrl>

EditCommandWiring::EditCommandWiring(const Services& services, QObject* parent)
    : QObject(parent),
      m_window(services.window),
      m_actions(services.actions),
      m_documents(services.documents),
      m_activeDocument(services.activeDocument),
      m_secondaryWindows(services.secondaryWindows),
      m_messages(services.messages),
      m_features(services.features),
      m_tipBar(services.tipBar),
      m_statusBar(services.statusBar),
      m_stored(services.stored)
{
    // Must run first: it creates m_history and m_commands, which the clipboard, file pane and
    // insert-modifier steps dereference without a check.
    connectEditCommands();
    connectClipboard();
    connectFilePane();
    connectPasteMenu();
    new InsertModifierCommand(*m_commands, m_actions, m_secondaryWindows.popups(), this);
    connectSelectionModes();
    connectTextCommands();
    connectSmallCommands();
    connectTipMenu();
}

EditCommandWiring::~EditCommandWiring()
{
    // The section's save and load callbacks capture this object, so they must leave the global
    // registry before it is gone.
    nrv::workspaceSections().remove(QStringLiteral("clipboard"));
}

void EditCommandWiring::on(ActionId name, std::function<void()> handler)
{
    // A name without an action is skipped silently. The closing flag is read at each trigger, not
    // when connecting, so a handler connected long before does nothing once the program is
    // closing.
    if (QAction* a = m_actions.action(name))
        connect(a, &QAction::triggered, this, [handler = std::move(handler)] {
            if (!nrv::closingFlag)
                handler();
        });
}

DocEditor* EditCommandWiring::activeEditor() const
{
    // The index -1 stands for the active tab.
    return editorAt(-1);
}

DocEditor* EditCommandWiring::editorAt(int index) const
{
    // The guarded pointer becomes null when the workspace is destroyed first, so callers must be
    // ready for a null editor.
    return m_documents ? m_documents->tabs().editor(index) : nullptr;
}

void EditCommandWiring::connectEditCommands()
{
    // Created before the watcher, the edit commands and the panel, which all take a reference to
    // it.
    m_history = new ClipboardHistory(this);
    // Setting 338 on: only this program's copies; off: every text copied on the desktop.
    m_history->setSource(nrv::settings().text(Setting::ProgramStoreNRVClipBoard) == QLatin1String("0")
                             ? ClipboardHistory::Source::SystemCopies
                             : ClipboardHistory::Source::ProgramCopies);
    // Connected after the stored value is applied, so applying it does not write it back. Only the
    // exact text "0" selected the desktop's copies above; an empty value selects the program's.
    // Later source changes, including those from a workspace load, are stored here.
    connect(m_history, &ClipboardHistory::sourceChanged, this, [](ClipboardHistory::Source s) {
        nrv::settings().setFlag(Setting::ProgramStoreNRVClipBoard, s == ClipboardHistory::Source::ProgramCopies);
    });
    m_watcher = new SystemClipboardWatcher(*m_history, QApplication::clipboard(), this);

    m_commands = new EditCommands(m_activeDocument, *m_history, this);
    // A missing action gives an empty text to clean instead of a crash. The lambda is copied into
    // the tip handler below, where it reads the action's text anew each time.
    auto caption = [this](ActionId name) {
        QAction* a = m_actions.action(name);
        return frame::cleanCaption(a ? a->text() : QString());
    };
    m_commands->setCaptions(caption(cmd::mi_copy), caption(cmd::mi_paste));
    // The HTML copy's page is titled with the active tab's caption.
    m_commands->connectCommands(m_actions, [this] {
        // Evaluated when the title is asked for, so it follows the tab in front. Without a
        // workspace, or with no tab (index -1), the title is empty.
        QTabWidget* page = m_documents ? m_documents->tabs().page() : nullptr;
        return page ? page->tabText(page->currentIndex()) : QString();
    });
    // While the active tab shows a page, undo, redo, cut, copy and paste act on the page.
    m_commands->setPageCommands(m_features.preview ? &m_features.preview->pageCommands() : nullptr);
    connect(m_commands, &EditCommands::copyRecorded, this, [caption] { nrv::messages().showTip(10, caption(cmd::mi_cut)); });
    // Cancels the editor's open list before the command acts on that same editor.
    connect(m_commands, &EditCommands::documentCommandStarting, this, [](DocEditor* e) { e->cancelList(); });
    on(cmd::miglobal3, [this] { escape(); });
}

void EditCommandWiring::connectClipboard()
{
    m_panel = new ClipboardPanel(*m_history, m_actions, &m_window);
    m_panel->connectShowCommand();
    // Hiding the panel by its command would otherwise leave the document without the keyboard
    // focus.
    connect(m_panel, &ClipboardPanel::hiddenByCommand, this, [this] {
        if (DocEditor* e = activeEditor())
            e->setFocus();
    });
    connect(m_panel, &ClipboardPanel::insertRequested, this, &EditCommandWiring::insertIntoDocument);
    connect(m_panel, &ClipboardPanel::newDocumentRequested, this, [this](const QString&, const QString& text) {
        if (!m_documents)
            return;
        // The new tab's index is resolved to its editor at once; if there is no editor at that
        // index the text is not inserted anywhere. The signal's first argument is not used.
        const int tab = DocumentsFeature::openTextTab(*m_documents, &m_window);
        if (DocEditor* e = editorAt(tab))
            e->setText(text);
    });
    // Comes after the panel is made, because the section's load callback sets the limit through
    // m_panel.
    registerClipboardSection();
    // Pasting what is not text saves it as a file, as the special use of the clipboard does.
    connect(m_commands, &EditCommands::nonTextPaste, this, [this] {
        if (QAction* special = m_actions.action(cmd::mi_clipbrd8))
            special->trigger();
    });
    // The edit commands on the focused history list: cut moves the entry to the clipboard.
    m_panel->whenContentsMade([this] {
        // The list widget can be registered only when the panel's contents have been made, hence
        // the callback around this call. Cut and copy report the panel's own result; every other
        // command reports false, so the list does not claim it.
        m_commands->addTarget(m_panel->list(), [this](EditCommand c) {
            if (c == EditCommand::Cut)
                return m_panel->cutEntry();
            if (c == EditCommand::Copy)
                return m_panel->copySelected();
            return false;
        });
    });
}

void EditCommandWiring::connectFilePane()
{
    // The feature can be absent; the edit commands then get no file target.
    FileManagerFeature* files = m_features.fileManager;
    if (!files)
        return;
    files->panel()->whenContentsMade([this, files] {
        FileManagerPane* pane = files->pane();
        // The handler reports true for each command, even for undo, which only shows a message.
        // That keeps a command given on the file grid from being taken as unhandled. The switch
        // has no default, so a new EditCommand value would be claimed here without doing anything
        // until it gets a case.
        m_commands->addTarget(pane->grid(), [pane](EditCommand c) {
            switch (c) {
            case EditCommand::Cut:
            case EditCommand::Copy:
                // One call serves both commands: true copies, false cuts.
                pane->copyOrCut(c == EditCommand::Copy);
                break;
            case EditCommand::Paste:
            // Files have no caret to keep, so both kinds of paste do the same.
            case EditCommand::PasteKeepingCaret:
                pane->pasteFromClipboard();
                break;
            case EditCommand::SelectAll:
                pane->selectAllFiles();
                break;
            case EditCommand::Undo:
            case EditCommand::Redo:
                nrv::messages().showInfo(QStringLiteral("Az állománykezelő műveletei nem vonhatók vissza."), MessageLevel::Information);
                break;
            }
            return true;
        });
    });
}

void EditCommandWiring::registerClipboardSection()
{
    WorkspaceSection section;
    section.name = QStringLiteral("clipboard");
    section.order = WorkspaceSections::Clipboard;
    // Captured by value in both callbacks, since they run long after this function has returned.
    const QString name = QStringLiteral("ClipBoard");
    section.save = [this, name](IniFile& file, const WorkspaceParts& parts) {
        // The history's settings travel with the left panel's part of a workspace; a save without
        // that part writes none of them.
        if (!parts.leftPanel)
            return;
        // The two flags are written as opposites: for the desktop's copies History_Anything is 1
        // and History_NRV is 0, for the program's copies the other way round.
        const bool system = m_history->source() == ClipboardHistory::Source::SystemCopies;
        file.writeString(name, QStringLiteral("Count"), QString::number(m_history->limit()));
        file.writeString(name, QStringLiteral("History_Anything"), system ? QStringLiteral("1") : QStringLiteral("0"));
        file.writeString(name, QStringLiteral("History_NRV"), system ? QStringLiteral("0") : QStringLiteral("1"));
    };
    section.load = [this, name](const IniFile& file, const WorkspaceLoad& load) {
        // A load of the searches alone, or a file without this section, leaves the present limit
        // and source untouched.
        if (load.searchesOnly || !file.hasSection(name))
            return;
        m_panel->setLimit(file.readString(name, QStringLiteral("Count")).toInt());
        // One source is recorded: the desktop's copies only when they are asked for alone.
        const bool system = file.readString(name, QStringLiteral("History_Anything"), QStringLiteral("0")) == QLatin1String("1")
            && file.readString(name, QStringLiteral("History_NRV"), QStringLiteral("1")) != QLatin1String("1");
        // When this changes the source, the sourceChanged handler also updates the program
        // setting, so the two stores agree.
        m_history->setSource(system ? ClipboardHistory::Source::SystemCopies : ClipboardHistory::Source::ProgramCopies);
    };
    nrv::workspaceSections().add(std::move(section));
}

void EditCommandWiring::connectPasteMenu()
{
    // Relies on connectClipboard having run; before that m_panel is null and nothing would be
    // connected.
    if (m_panel)
        m_panel->connectPasteMenu();
}

void EditCommandWiring::connectSelectionModes()
{
    auto* modes = new SelectionModes(m_actions, m_activeDocument, this);
    // Every document's editor takes the mode, those made later too.
    if (DocumentWorkspace* documents = m_documents) {
        // Covers the tabs already open; the connection made after the loop covers later ones, so
        // an editor is attached by one way or the other. A tab may have no editor, hence the
        // check.
        for (int i = 0; i < documents->tabs().page()->count(); ++i)
            if (DocEditor* e = editorAt(i))
                modes->attach(e);
        // With modes as the context object the connection ends when modes is destroyed, so the
        // captured pointer cannot be used after that.
        connect(&documents->tabs(), &DocumentTabs::editorCreated, modes, [modes](DocEditor* e) { modes->attach(e); });
    }
}

void EditCommandWiring::connectTextCommands()
{
    // The replacement pairs, as the settings file held them, and back when it is written.
    m_textChanges = new TextChangeTable(this);
    // The built-in pair is used only when there is no settings store. An empty stored list is
    // loaded as it is, so a user who removed all pairs does not get the built-in one back.
    if (SettingsLifecycle* stored = m_stored)
        m_textChanges->load(stored->records().textChanges);
    else
        m_textChanges->load({TextChangeTable::builtinPair()});
    // Copies the whole table into the settings records after a row is added, changed or removed.
    // It is connected only after the load, so filling the table does not write the records back.
    auto keep = [this] {
        if (SettingsLifecycle* stored = m_stored)
            stored->records().textChanges = m_textChanges->records();
    };
    connect(m_textChanges, &TextChangeTable::rowAdded, this, keep);
    connect(m_textChanges, &TextChangeTable::rowChanged, this, keep);
    connect(m_textChanges, &TextChangeTable::rowRemoved, this, keep);
    // The text operations run the pairs chosen from it.
    m_textChangeMenu = new TextChangeMenu(*m_textChanges, nullptr, &m_window, this, TextChangeMenu::Items::Later);
    // The menu is fetched through a callback when it is needed, and its items are made only when
    // the action registry fills that menu, which fits the Items::Later choice above.
    m_textChangeMenu->setMenuSource([this] { return m_actions.unfilledMenu(cmd::menu::mi_text1); });
    m_actions.whenFilled(cmd::menu::mi_text1, [items = m_textChangeMenu](QMenu*) { items->makeItems(); });
    if (ContextMenuHost* menus = m_features.contextMenus)
        m_textChangeMenu->contributeMenus(*menus);
}

void EditCommandWiring::connectSmallCommands()
{}

void EditCommandWiring::connectTipMenu()
{
    TipBar* bar = m_tipBar;
    if (!bar)
        return;
    auto* menu = new QMenu(&m_window);
    menu->setObjectName(QStringLiteral("popStatusTip"));
    QAction* run = menu->addAction(QStringLiteral("utolsó esemény"));
    run->setObjectName(QStringLiteral("mitip0"));
    QAction* never = menu->addAction(QStringLiteral("Ezt ne mutassa többé"));
    never->setObjectName(QStringLiteral("mi_tip1"));
    // The tip's number in the tips table, -1 for a tip with a file or a text of its own.
    auto tipNumber = [bar] {
        // Finds the tip by comparing its shown text with each line of the table. The number is the
        // zero-based line, the first match wins, and an empty text never matches, so blank table
        // lines cannot be taken for a tip.
        const QString text = bar->text();
        for (int n = 0; n < TextTables::instance().lineCount(TextTables::Tips); ++n)
            if (!text.isEmpty() && nrv::texts().tip(n) == text)
                return n;
        return -1;
    };
    connect(bar, &TipBar::menuRequested, this, [this, bar, menu, run, never, tipNumber](const QPoint& at) {
        // What the tip offers: its command, run after opening its file; else "never again".
        const QString name = bar->commandName();
        // Null when the tip names no known command; the first item is then hidden and keeps its
        // old text.
        QAction* command = m_actions.find(commandIdNamed(name));
        run->setVisible(command && !command->text().isEmpty());
        if (command) {
            run->setText(command->text());
            run->setToolTip(name);
        }
        // Offered only for a numbered tip without a command name, because the list of disabled
        // tips is kept by number.
        never->setVisible(tipNumber() >= 0 && name.isEmpty());
        // With both items hidden there would be only an empty menu, so none is opened.
        if (run->isVisible() || never->isVisible())
            menu->popup(at);
    });
    connect(run, &QAction::triggered, this, [this, bar] {
        // Looked up again instead of being remembered: popup returns at once, so the bar may show
        // another tip by the time the item is chosen.
        QAction* command = m_actions.find(commandIdNamed(bar->commandName()));
        if (!command)
            return;
        // The file is opened before the command is triggered, so that the command finds it as the
        // active document.
        if (!bar->fileName().isEmpty() && m_documents)
            m_documents->opener().show(QFileInfo(bar->fileName()).absoluteFilePath());
        command->trigger();
    });
    connect(never, &QAction::triggered, this, [bar, tipNumber] {
        // Checked again, since the tip may have changed while the menu was open.
        const int n = tipNumber();
        if (n < 0)
            return;
        const QString list = nrv::settings().text(Setting::ProgramDisabledTips);
        // Commas around both the list and the number make only whole numbers match. With the list
        // "12,3" and tip 2, ",12,3," does not contain ",2,", so the list becomes "12,3,2";
        // choosing tip 12 again would add nothing.
        if (!(QLatin1Char(',') + list + QLatin1Char(',')).contains(QStringLiteral(",%1,").arg(n)))
            nrv::settings().setText(Setting::ProgramDisabledTips,
                                    list.isEmpty() ? QString::number(n) : list + QLatin1Char(',') + QString::number(n));
        bar->finishNow();
    });
}

void EditCommandWiring::insertIntoDocument(const QString& text)
{
    DocEditor* e = activeEditor();
    if (!e || e->isReadOnly() || text.isEmpty())
        return;
    // Columns count from 1. The start of the selection is tested, not the caret, because the
    // inserted text replaces the selection and so begins there. It must be read before the
    // replacement moves it.
    const bool atLineStart = e->coordFromIndex(e->selStart()).Char == 1;
    e->beginUpdate();
    // The modifier gets the text, whether it starts a line, and the document's own line end, so
    // the result fits the place where it lands. The update pair around it has to stay balanced.
    e->setSelText(m_commands->modifiedForInsert(text, atLineStart, EditCommands::lineEndOf(e)));
    e->endUpdate();
    e->setFocus();
}

// The tests are ordered by priority and the first one that has something to stop, close or empty
// normally returns, so a press of Esc undoes one layer. Moving a block changes which layer wins.
// Two steps do not return: hiding a message while no highlight is shown, and closing the history
// list opened for a pick; after these the later tests still run.
void EditCommandWiring::escape()
{
    // A running spell check stops.
    if (auto* spelling = m_window.findChild<SpellingSidePanel*>(); spelling && spelling->stopCheck())
        return;
    // A page loading in the reference browser stops.
    if (auto* reference = m_window.findChild<WebView*>(QStringLiteral("wbref")); reference && reference->isLoading()) {
        reference->stop();
        return;
    }
    // A shown file preview closes first.
    if (PreviewFeature* preview = m_features.preview; preview && preview->closeFilePreview())
        return;
    // The message bar and the highlight over the status bar go first.
    const bool highlightShown = m_statusBar && m_statusBar->highlightBox()->isVisible();
    // The highlight's visibility is read before this call, so the decision below does not depend
    // on what hiding the message does to the status bar.
    m_messages.hideTopMessage(1);
    if (highlightShown) {
        nrv::messages().showPanelText(3, QString());
        return;
    }
    // The ruler switches off.
    if (auto* ruler = m_window.findChild<QWidget*>(QStringLiteral("frmruler")); ruler && ruler->isVisible()) {
        // Going through the action keeps a checkable command in step with the ruler; the ruler is
        // closed directly only if there is no such action.
        if (QAction* toggle = m_actions.action(cmd::mi_ruler))
            toggle->trigger();
        else
            ruler->close();
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    // With no focused widget the name is empty, so the name tests below fail without touching the
    // null pointer.
    const QString focusName = focus ? focus->objectName() : QString();
    // The history list shown only for a pick closes again.
    if (m_panel && m_panel->openedForPick() && focus == m_panel->list()) {
        // The mark is cleared before hiding, so the next ordinary showing of the panel is not
        // taken for a pick.
        m_panel->setOpenedForPick(false);
        m_panel->hide();
    }
    // In the table editor's cell editor Esc goes back to the grid.
    if (TableEditorFeature* table = m_features.tableEditor; table && table->escapeToGrid())
        return;
    // The favourite resources' filter empties (the tree shows everything again).
    if (focusName == QLatin1String("edtrecentfilter")) {
        if (auto* box = qobject_cast<QLineEdit*>(focus))
            box->clear();
        return;
    }
    // The group-operations window closes.
    if (QWidget* groups = m_secondaryWindows.windows().window(QStringLiteral("frmgroupoperations")); groups && groups->isVisible()) {
        groups->close();
        if (DocEditor* e = activeEditor())
            e->setFocus();
        return;
    }
    // In the table of contents the filter empties; its list hands the focus to the filter.
    if (focusName == QLatin1String("edtcontentfilter") || focusName == QLatin1String("lbcontent")) {
        // The filter is searched under the focused widget's parent, which works from the filter
        // itself and from the list beside it.
        auto* box = focus->parentWidget() ? focus->parentWidget()->findChild<QLineEdit*>(QStringLiteral("edtcontentfilter")) : nullptr;
        if (box) {
            // Only Esc in the filter empties it. From the list the first press just moves the
            // focus there and keeps the filter text; a second press clears it.
            if (focus == box)
                box->clear();
            box->setFocus();
        }
        return;
    }
    // In the overview the filter box empties; its tree hands the focus to its filter box.
    if (focus && focus->objectName().startsWith(QLatin1String("edttreeview"))) {
        if (auto* box = qobject_cast<QLineEdit*>(focus))
            box->clear();
        return;
    }
    if (focus && focus->objectName().startsWith(QLatin1String("tvtreeview")) && focus->parentWidget()) {
        // The first ten characters, "tvtreeview", are replaced and the rest kept, so the tree
        // "tvtreeview2" leads to the filter "edttreeview2". If no such box exists, the code goes
        // on to the last step.
        const QString name = QStringLiteral("edttreeview") + focus->objectName().mid(10);
        if (auto* box = focus->parentWidget()->findChild<QLineEdit*>(name)) {
            box->setFocus();
            return;
        }
    }
    // Otherwise the completion lists close and the document takes the focus.
    if (CompletionFeature* completion = m_features.completion)
        completion->command().closeLists();
    // Reached when nothing above returned; with no active editor the focus stays where it is.
    if (DocEditor* e = activeEditor()) {
        e->cancelList();
        e->setFocus();
    }
}
