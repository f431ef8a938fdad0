/*
 * Ties Tidy, the user's own commands, the plug-ins and the command palette to the main window.
 * Lines from Tidy checks and user commands go to one output list, whose page is requested before
 * the lines are added; jumps from that list open the document and select the place. The palette is
 * filled anew at each opening from the menus, the text replacements, the user commands and the
 * plug-ins, and runPaletteKey() resolves the chosen key back to one of these. Plug-ins work only
 * after addPlugins(); their captions and the chosen index are kept in members because the combo
 * box is made later.
 */
#include "tools/ExternalProgramsFeature.h"
#include "tools/tidy/TidyMenuItems.h"

#include <QAction>
#include <QApplication>
#include <QStyle>
#include <QClipboard>
#include <QComboBox>
#include <QShortcut>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include "core/widgets/FirstShowing.h"
#include "core/Services.h"
#include "core/capabilities/ComponentDownloads.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/capabilities/Help.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/messages/DisplayTextRules.h"
#include "core/settings/Settings.h"
#include "core/widgets/StyleIcon.h"
#include "core/windows/PopupWindows.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "platform/DesktopLauncher.h"
#include "tools/output/OutputListPanel.h"
#include "tools/palette/CommandPalettePage.h"
#include "tools/plugins/PluginRunner.h"
#include "tools/tidy/TidyRunner.h"
#include "tools/userprograms/UserCommandBar.h"
#include "tools/userprograms/UserCommandRunner.h"
#include "tools/userprograms/UserCommandTable.h"
#include "utils/ReferenceTables.h"

namespace {
// The popup window's page of the palette.
constexpr int kPalettePage = 5;

// Each command of the menu bar's menus (and their submenus) with the title of its top menu, the
// palette's category. Other menus may hold the same commands; the menu bar decides.
void collectCategories(QMenu* menu, const QString& title, QHash<QAction*, QString>& out, int depth = 0)
{
    // A menu bar entry without a menu arrives here as null. The depth limit ends the walk if menus
    // contain each other; the top menu counts as depth 0, so nine levels are read.
    if (!menu || depth > 8)
        return;
    // The first place found wins: a command in two top menus keeps the title of the leftmost.
    // Separators are collected too, and palettePage() leaves them out.
    for (QAction* a : menu->actions()) {
        if (a->menu())
            collectCategories(a->menu(), title, out, depth + 1);
        else if (!out.contains(a))
            out.insert(a, title);
    }
}
} // namespace

ExternalProgramsFeature::ExternalProgramsFeature(QMainWindow* window, ActionRegistry& actions, ActiveDocument& document,
                                                 DocumentOpener& opener, UserCommandTable& table)
    : QObject(window), m_window(window), m_actions(actions), m_document(document), m_opener(opener), m_table(table)
{
    const auto toolCommands = actions.forArea<Area::Tools>();
    m_output = new OutputListPanel(window);
    m_tidy = new TidyRunner(this);
    m_runner = new UserCommandRunner(window, table, document);
    m_bar = new UserCommandBar(window, table);
    connect(m_bar, &UserCommandBar::runRequested, this, [this](const QString& name) {
        m_runner->run(name);
        m_document.focusEditor();
    });
    // Has to run after m_output is made, since that becomes the parent of the bar's own actions,
    // and before the connections below, which use m_previous, m_next and m_search.
    addTidyBar();

    connect(m_output, &OutputListPanel::jumpRequested, this, &ExternalProgramsFeature::jumpTo);
    connect(m_output, &OutputListPanel::documentFocusRequested, this, [this] { m_document.focusEditor(); });
    // The page is requested before the list gets the focus, as a hidden widget cannot take it. The
    // caption is empty here; for a check-only run, runTidy() has already sent one with the
    // configuration's name.
    connect(m_tidy, &TidyRunner::checked, this, [this](const QStringList& block) {
        emit outputPageRequested(QString());
        m_output->addLines(block);
        m_output->list()->setFocus();
    });
    // The reason why a result was not applied is shown as a dialog, not as a line in the output
    // list.
    connect(m_tidy, &TidyRunner::notApplied, this,
            [](const QString& reason) { nrv::messages().showInfo(reason, MessageLevel::Warning, {.asDialog = true}); });
    connect(m_tidy, &TidyRunner::applied, this, [](DocEditor* e) { e->setFocus(); });
    connect(m_runner, &UserCommandRunner::outputLines, this, [this](const QStringList& lines) {
        emit outputPageRequested(QString());
        m_output->addLines(lines);
    });

    toolCommands.handle(cmd::mi_tidycontrol, this, [this] { runTidy(); });
    // The Ctrl key is read when the action fires and handed to step() as its second argument; the
    // same goes for the next action.
    connect(m_previous, &QAction::triggered, this,
            [this] { m_output->step(false, QApplication::keyboardModifiers() & Qt::ControlModifier); });
    connect(m_next, &QAction::triggered, this, [this] { m_output->step(true, QApplication::keyboardModifiers() & Qt::ControlModifier); });
    connect(m_search, &QAction::triggered, this, [this] {
        const QString text = m_output->currentSearchText();
        const QString address = referenceUrlAt(39);
        if (text.isEmpty() || address.isEmpty())
            return;
        // Spaces become plus signs first, and the encoding then leaves plus signs alone. "a b&c"
        // turns into "a+b&c" and then "a+b%26c", so the ampersand cannot split the query. The
        // result replaces %s in the address.
        QString query = text;
        query.replace(QLatin1Char(' '), QLatin1Char('+'));
        nrv::launcher().openUrl(
            QUrl(QString(address).replace(QStringLiteral("%s"), QString::fromUtf8(QUrl::toPercentEncoding(query, "+")))));
    });
    // runTidy() reads this command's check state into keepNotes, so triggering it starts a run
    // with the state it now has.
    toolCommands.handle(cmd::mi_cmd5, this, [this] { runTidy(); });
    toolCommands.handle(cmd::mi_cmd6, this, [this] {
        // The path comes from the configuration chosen in the settings. Only an existing file is
        // passed to the opener; otherwise the message shows the path that was looked for.
        const QString file = TidyRunner::configurationFile(nrv::settings().text(Setting::TidyActual));
        if (QFileInfo::exists(file))
            m_opener.openFile(file);
        else
            nrv::messages().showInfo(nrv::texts().message(26) + QLatin1Char('\n') + file, MessageLevel::Information);
    });
    toolCommands.handle(cmd::mi_commands, this, [this] { openPalette(); });
}

void ExternalProgramsFeature::addTidyBar()
{
    const auto toolCommands = m_actions.forArea<Area::Tools>();
    // The bar's own steps: they act on the list alone.
    auto own = [this](const char* name, const QString& caption, const char* icon) {
        // These actions are made here and not by the registry, so the constructor connects their
        // triggered signals itself. The output panel owns them.
        auto* a = new QAction(lazyThemeIcon(QString::fromLatin1(icon), std::nullopt), caption, m_output);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    m_previous = own("mi_cmd1", QStringLiteral("Előző hiba/állomány"), "go-previous");
    m_next = own("mi_cmd2", QStringLiteral("Következő hiba/állomány"), "go-next");
    m_search = own("mi_cmd4", QStringLiteral("Keresés"), "edit-find");
    // Icons are looked up in the theme when first drawn; the commands are made when shown.
    m_actions.whenMade(cmd::mi_tidycontrol, this, [](QAction* tidy) {
        // An icon the command already has is kept.
        if (tidy->icon().isNull())
            tidy->setIcon(lazyThemeIcon(QStringLiteral("tools-check-spelling"), QStringLiteral("dialog-ok")));
    });
    // Without the theme's icon a tool button shows its caption among the icons: the style's
    // own picture stands in.
    const struct
    {
        ActionId id;
        const char* icon;
        QStyle::StandardPixmap fallback;
    } settings[] = {{cmd::mi_cmd5, "view-list-details", QStyle::SP_FileDialogDetailedView},
                    {cmd::mi_cmd6, "preferences-system", QStyle::SP_FileDialogInfoView}};
    // Each callback captures its table row by value, because the command may be made long after
    // this local table is gone.
    for (const auto& s : settings)
        m_actions.whenMade(s.id, this, [s](QAction* a) {
            const QString name = QString::fromLatin1(s.icon);
            // Replaces a missing icon or one that merely names the same theme icon, so that the
            // style's picture can stand in; an icon with another name stays.
            if (a->icon().isNull() || a->icon().name() == name)
                a->setIcon(lazyThemeIcon(name, s.fallback));
        });
    // Emptying an empty list closes the page; the selected lines go to the document or the clipboard.
    toolCommands.handle(cmd::mi_cmd7, this, [this] {
        // Asking contentsMade() first avoids building the panel just to find it empty. The check
        // of mi_cmdbar below matters because triggering the command while it is unchecked would
        // turn it on.
        if (m_output->contentsMade() && m_output->list()->count() > 0)
            m_output->clear();
        else if (m_actions.isChecked(cmd::mi_cmdbar))
            m_actions.trigger(cmd::mi_cmdbar);
    });
    // Inserting and copying need selected lines.
    const auto followSelection = [this] {
        // Contents that have not been made count as no selection, so asking does not build them.
        const bool any = m_output->contentsMade() && !m_output->list()->selectedItems().isEmpty();
        for (ActionId id : {cmd::mi_cmd8, cmd::mi_cmd9})
            m_actions.setEnabled(id, any);
    };
    // Run once now, so both commands start disabled; later calls come from the list's selection
    // signal.
    followSelection();
    toolCommands.handle(cmd::mi_cmd8, this, [this] {
        const QString text = m_output->selectedText();
        DocEditor* e = m_document.editor();
        // With nothing selected in the list, replacing would delete the document's selection, so
        // an empty text stops here like a missing or read-only editor.
        if (text.isEmpty() || !e || e->isReadOnly())
            return;
        // The undo group makes the insertion one step, even where it removes a selection and
        // inserts text.
        e->buffer().beginUndoAction();
        e->replaceSelectedText(text);
        e->buffer().endUndoAction();
    });
    toolCommands.handle(cmd::mi_cmd9, this, [this] {
        // An empty selection leaves the clipboard as it is.
        if (const QString text = m_output->selectedText(); !text.isEmpty())
            QApplication::clipboard()->setText(text);
    });
    // The bar and the list's own commands, once the panel has them.
    m_output->whenContentsMade([this, followSelection] {
        // The order of the addAction() calls below is the order of the buttons. Actions added to
        // the list as well are available there, with their shortcuts.
        QToolBar* bar = m_output->toolBar();
        QListWidget* list = m_output->list();
        if (QAction* tidy = m_actions.actionToPlace(cmd::mi_tidycontrol))
            bar->addAction(tidy);
        bar->addAction(m_previous);
        bar->addAction(m_next);
        bar->addAction(m_search);
        for (ActionId id : {cmd::mi_cmd5, cmd::mi_cmd6})
            if (QAction* a = m_actions.actionToPlace(id))
                bar->addAction(a);
        if (QAction* clear = m_actions.actionToPlace(cmd::mi_cmd7)) {
            bar->addAction(clear);
            list->addAction(clear);
        }
        // The same lambda that set the starting state follows later selection changes.
        connect(list, &QListWidget::itemSelectionChanged, this, followSelection);
        for (ActionId id : {cmd::mi_cmd8, cmd::mi_cmd9})
            if (QAction* a = m_actions.actionToPlace(id))
                list->addAction(a);
    });
}

// An empty configuration means the one chosen in the settings. A false return from run() is
// reported here; results arrive later or at once through the runner's checked, applied and
// notApplied signals, connected in the constructor.
void ExternalProgramsFeature::runTidy(const QString& configuration)
{
    const QString caption = frame::cleanCaption(m_actions.text(cmd::mi_tidycontrol));
    DocEditor* e = m_document.editor();
    if (!e) {
        nrv::messages().showInfo(nrv::texts().message(2) + QLatin1Char(' ') + caption, MessageLevel::Warning);
        return;
    }
    if (!TidyRunner::isAvailable()) {
        nrv::messages().showInfo(caption + QStringLiteral(": ") + nrv::texts().message(26)
                                     + QStringLiteral("\ntidy\n(Debian: apt-get install tidy)"),
                                 MessageLevel::Warning, {.asDialog = true});
        return;
    }
    const QString config = configuration.isEmpty() ? nrv::settings().text(Setting::TidyActual) : configuration;
    TidyRunner::Request request;
    request.editor = e;
    // A document without a file name is identified by its key. jumpTo() accepts either, so output
    // lines of an unsaved document can still lead back to it.
    request.fileName = m_document.fileName().isEmpty() ? m_document.key() : m_document.fileName();
    request.configuration = config;
    request.keepNotes = m_actions.isChecked(cmd::mi_cmd5);
    // For a check-only configuration the output page gets its caption before the run starts. A
    // command caption "Tidy..." and a configuration caption "strict" give "Tidy [strict]".
    if (TidyRunner::isCheckOnly(config, nrv::settings().text(Setting::TidyOnlyResult)))
        emit outputPageRequested(QString(caption).remove(QStringLiteral("...")).trimmed() + QStringLiteral(" [")
                                 + TidyRunner::configurationCaption(config) + QLatin1Char(']'));
    QString error;
    if (!m_tidy->run(request, &error))
        nrv::messages().showOperationFailed(caption, error, MessageLevel::Error);
}

void ExternalProgramsFeature::jumpTo(const QString& fileName, int line, int column)
{
    // The document in front may match by file name or by key, which covers unsaved ones.
    const bool shown = m_document.editor() && (m_document.fileName() == fileName || m_document.key() == fileName);
    if (!shown && !m_opener.showIfOpen(fileName)) {
        // Reached when the document is neither in front nor open. A missing file or a folder ends
        // the jump without a message.
        if (!QFileInfo(fileName).isFile())
            return;
        m_opener.openFile(fileName);
    }
    DocEditor* e = m_document.editor();
    // Checked again because opening may fail or leave another document in front; without this the
    // jump would select text in the wrong one.
    if (!e || (m_document.fileName() != fileName && m_document.key() != fileName))
        return;
    // The list may hold line numbers from before an edit, so a line past the end is dropped. Lines
    // count from 1.
    if (line < 1 || line > e->buffer().lineCount())
        return;
    // Column 0 stands for no known column. It is raised to 1 only for this lookup; the test below
    // still sees 0 and puts the caret at the start of the line. With column 5 the one character
    // there is selected, cut off at the end of the text.
    const int index = e->buffer().indexFromCoord({std::max(column, 1), line});
    if (column > 0)
        e->selectRange(index, std::min(index + 1, e->buffer().textLength()));
    else
        e->setCaretXY({1, line});
    e->ensureCursorPosVisible();
    // The focus goes back to the list, so the user can step on from the same entry.
    m_output->list()->setFocus();
}

void ExternalProgramsFeature::setPopupWindows(PopupWindows& popups)
{
    // Only the address is kept, so the popup windows must live as long as the palette can be
    // opened.
    m_popups = &popups;
    PopupWindows::Page page;
    page.size = QSize(400, 175);
    page.modal = true;
    page.make = [this](QWidget* parent) {
        // m_palette is set only when this callback runs, so palettePage() checks for the page
        // before it uses the pointer.
        m_palette = new CommandPalettePage(parent);
        connect(m_palette, &CommandPalettePage::chosen, this, [this] { m_popups->finish(true); });
        return m_palette;
    };
    page.showing = [](QWidget* w) { static_cast<CommandPalettePage*>(w)->prepareToShow(); };
    popups.setPage(kPalettePage, std::move(page));
}

CommandPalettePage* ExternalProgramsFeature::palettePage()
{
    if (m_popups) {
        // Without a page widget there is no palette to fill, and m_palette may still be null.
        if (!m_popups->pageWidget(kPalettePage))
            return nullptr;
    } else if (!m_paletteWindow) {
        // A window of its own when there is no popup window.
        m_paletteWindow = new QDialog(m_window);
        m_paletteWindow->setObjectName(QStringLiteral("frmcommandpalette"));
        auto* layout = new QVBoxLayout(m_paletteWindow);
        layout->setContentsMargins(0, 0, 0, 0);
        m_palette = new CommandPalettePage(m_paletteWindow);
        layout->addWidget(m_palette);
        m_paletteWindow->resize(480, 320);
        connect(m_palette, &CommandPalettePage::chosen, m_paletteWindow, [this] { m_paletteWindow->accept(); });
    }
    QHash<QAction*, QString> categories;
    // Must come before the menus are walked: a command not found in them gets no category and is
    // dropped below.
    m_actions.fillMenus();
    for (QAction* top : m_window->menuBar()->actions())
        collectCategories(top->menu(), top->text(), categories);
    QVector<PaletteEntry> entries;
    for (QAction* a : m_actions.actions()) {
        const QString name = a->objectName();
        // Names without an underscore are left out, so mi_cmd5 can appear and miplugin1 cannot.
        // The palette's own command is skipped as well.
        if (!name.contains(QLatin1Char('_')) || name == QStringLiteral("mi_commands") || !a->isVisible() || a->isSeparator())
            continue;
        const QString category = categories.value(a);
        if (category.isEmpty())
            continue;
        // The tip of a command that comes later says so; it is no part of the command's name.
        const QString hint = ActionRegistry::isComingLater(a) ? QString() : a->statusTip();
        PaletteEntry entry = palette::commandEntry(category, a->text(), hint, name);
        // A disabled command stays in the list with a tip that says why it cannot run, whereas the
        // text replacements below are listed only when enabled.
        entry.enabled = a->isEnabled();
        if (!entry.enabled)
            entry.tip = ActionRegistry::isComingLater(a) ? ActionRegistry::comingLaterText()
                                                         : QStringLiteral("Most nem elérhető (nincs mire alkalmazni).");
        entries << entry;
    }
    // The text replacements of "Csere": items its menu makes at run time, beside the commands.
    if (QMenu* replacements = m_actions.menu(cmd::menu::mi_text1)) {
        // Used to leave out menu items that are registry commands, which the loop above has
        // already handled.
        const QList<QAction*> commands = m_actions.actions();
        const QString category = frame::cleanCaption(replacements->title());
        for (QAction* item : replacements->actions())
            if (item->objectName().contains(QLatin1Char('_')) && item->isVisible() && item->isEnabled() && !commands.contains(item))
                entries << palette::commandEntry(category, item->text(), item->statusTip(), item->objectName());
    }
    // Rows without a name are skipped; the name is what the key carries and what runPaletteKey()
    // looks up again.
    for (int i = 0; i < m_table.rowCount(); ++i)
        if (const QString name = m_table.row(i).value(UserCommandTable::Name); !name.isEmpty())
            entries << palette::userCommandEntry(name);
    // These captions come from the last refresh; opening the palette does not search for plug-ins.
    for (const QString& caption : m_pluginCaptions)
        entries << palette::pluginEntry(caption);
    // Sorting waits until the entries from all four sources are together.
    palette::sortEntries(entries);
    m_palette->setEntries(std::move(entries));
    return m_palette;
}

void ExternalProgramsFeature::openPalette()
{
    CommandPalettePage* page = palettePage();
    if (!page)
        return;
    const QString caption = frame::cleanCaption(m_actions.text(cmd::mi_commands));
    if (m_popups) {
        // The chosen key is run only after exec() has returned, so the command does not start
        // under the modal window.
        if (m_popups->exec(kPalettePage, caption))
            runPaletteKey(page->selectedKey());
        return;
    }
    m_paletteWindow->setWindowTitle(caption);
    page->prepareToShow();
    if (m_paletteWindow->exec() == QDialog::Accepted)
        runPaletteKey(page->selectedKey());
}

// Resolves the key in a fixed order: registry command, text replacement, user command, plug-in.
// Returns false when nothing was run.
bool ExternalProgramsFeature::runPaletteKey(const QString& key)
{
    if (key.isEmpty())
        return false;
    if (const std::optional<ActionId> id = commandIdNamed(key); m_actions.contains(id)) {
        // A disabled command ends the search here; the key is not tried as anything else.
        if (!m_actions.isEnabled(*id))
            return false;
        m_actions.trigger(*id);
        return true;
    }
    if (QMenu* replacements = m_actions.menu(cmd::menu::mi_text1))
        for (QAction* item : replacements->actions())
            if (item->objectName() == key && item->isEnabled()) {
                // The item is looked up again by object name and not kept from the palette,
                // because that menu's items are made at run time.
                item->trigger();
                return true;
            }
    if (key.startsWith(palette::userCommandPrefix())) {
        const QString name = key.mid(palette::userCommandPrefix().size());
        // The row may have gone since the palette was filled. What follows the prefix is the
        // command's name, so the prefix plus "Build" looks up "Build".
        if (m_table.find(name) < 0)
            return false;
        m_runner->run(name);
        return true;
    }
    // Before addPlugins() there is no runner, and a plug-in key then yields false.
    if (key.startsWith(palette::pluginPrefix()) && m_plugins)
        return m_plugins->run(key.mid(palette::pluginPrefix().size()));
    return false;
}

void ExternalProgramsFeature::userCommandsChanged()
{
    // The bar holds its own copy of the commands; the palette needs no notice, as it reads the
    // table at each opening.
    m_bar->rebuild();
}

namespace {
// The plug-in list of the tool bar; opening it while it is empty asks for the plug-ins.
class PluginList : public QComboBox
{
public:
    using QComboBox::QComboBox;
    std::function<void()> openedEmpty;
    void showPopup() override
    {
        // An empty list opens no popup when a callback is set; the callback runs in its place.
        if (count() == 0 && openedEmpty)
            openedEmpty();
        else
            QComboBox::showPopup();
    }
};
} // namespace

bool ExternalProgramsFeature::runOnText(const QString& caption, QString& text)
{
    // Returns false while there is no plug-in runner.
    return m_plugins && m_plugins->runOnText(caption, text);
}

void ExternalProgramsFeature::addPlugins(Help& help, DocumentTabs* tabs)
{
    const auto toolCommands = m_actions.forArea<Area::Tools>();
    // A second call does nothing; it would otherwise add another tool bar and connect the commands
    // again.
    if (m_plugins)
        return;
    m_plugins = new PluginRunner(m_window, m_document, tabs, this);
    auto* bar = new QToolBar(QStringLiteral("Bővítmények"), m_window);
    bar->setObjectName(QStringLiteral("tool_plugin"));
    bar->setIconSize(QSize(16, 16));
    m_window->addToolBar(Qt::TopToolBarArea, bar);
    // The order here is the order on the bar.
    const ActionId ids[] = {cmd::miplugin2, cmd::miplugin1, cmd::miplugin3, cmd::miplugin4, cmd::miplugin5, cmd::miplugin6, cmd::miplugin7};
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (ActionId id : ids)
        if (QAction* a = m_actions.actionToPlace(id)) {
            if (a->icon().isNull())
                a->setIcon(QIcon::fromTheme(a->objectName() == QStringLiteral("miplugin6") ? QStringLiteral("document-new")
                                                                                           : QStringLiteral("text-x-generic")));
            bar->addAction(a);
        }

    m_pluginBar = bar;
    // The list waits for the bar to be shown: a combo box is a good part of a start's toolkit code.
    whenFirstShown(bar, this, [this, bar] { makePluginList(bar); });
    // Connected before the refresh() at the end of this method, so the first set of plug-ins
    // reaches listPlugins().
    connect(m_plugins, &PluginRunner::refreshed, this, &ExternalProgramsFeature::listPlugins);
    connect(m_plugins, &PluginRunner::runFinished, this, [this] { m_document.focusEditor(); });
    toolCommands.handle(cmd::miplugin1, this, [this] {
        m_plugins->refresh();
        // The count is that of m_pluginCaptions, which listPlugins() replaces when the runner
        // reports a refresh.
        nrv::messages().showInfo(nrv::texts().word(165) + QStringLiteral(": ") + QString::number(m_pluginCaptions.size()),
                                 MessageLevel::Plain);
    });
    toolCommands.handle(cmd::miplugin2, this, [this] {
        // Works without the combo box, since the choice is kept as an index beside the captions.
        const QString caption = chosenPlugin();
        if (caption.isEmpty()) {
            nrv::messages().showInfo(nrv::texts().word(165) + QStringLiteral(": ") + nrv::texts().message(26) + QLatin1Char('\n')
                                         + plugins::folder(),
                                     MessageLevel::Information);
            return;
        }
        m_plugins->run(caption);
    });
    toolCommands.handle(cmd::miplugin3, this, [this] { openPluginFile(QStringLiteral("nrvconfig.ini")); });
    toolCommands.handle(cmd::miplugin4, this, [this] { openPluginFile(QString()); });
    toolCommands.handle(cmd::miplugin5, this, [this] { openPluginFile(QStringLiteral("readme.txt")); });
    // The handler keeps only the address of the help object, which therefore has to outlive it.
    toolCommands.handle(cmd::miplugin7, this, [h = &help] { h->openPage(QStringLiteral("plugin")); });
    m_plugins->refresh();
}

QComboBox* ExternalProgramsFeature::pluginList()
{
    // Makes the combo box early when a caller needs it before the bar is shown. Before
    // addPlugins() there is no bar and the result is null.
    if (!m_pluginList && m_pluginBar)
        makePluginList(m_pluginBar);
    return m_pluginList;
}

void ExternalProgramsFeature::makePluginList(QToolBar* bar)
{
    // Both the first showing of the bar and pluginList() lead here; the second finds the list
    // made.
    if (m_pluginList)
        return;
    auto* list = new PluginList(bar);
    // An empty list offers the plug-ins from the download centre, then lists what it brought.
    list->openedEmpty = [] {
        if (ComponentDownloads* downloads = nrv::componentDownloads())
            downloads->request(plugins::kDownloadComponent, nrv::texts().word(165), true, true, QStringLiteral("miplugin1"));
    };
    m_pluginList = list;
    m_pluginList->setObjectName(QStringLiteral("lstplugin"));
    m_pluginList->setMinimumWidth(300);
    m_pluginList->setToolTip(nrv::texts().word(165));
    m_pluginList->addItems(m_pluginCaptions);
    // Adding items to an empty combo box selects the first, so the kept choice is set after them
    // and the signal connected last. With 2 chosen, an earlier connection would have changed
    // m_chosenPlugin to 0 before it was used.
    m_pluginList->setCurrentIndex(m_chosenPlugin);
    connect(m_pluginList, &QComboBox::currentIndexChanged, this, [this](int index) { m_chosenPlugin = index; });
    // First on the bar, before the commands.
    bar->insertWidget(bar->actions().value(0), m_pluginList);
    // Enter on the list runs the plug-in shown; picking one only selects it.
    auto* enter = new QShortcut(QKeySequence(Qt::Key_Return), m_pluginList, nullptr, nullptr, Qt::WidgetShortcut);
    connect(enter, &QShortcut::activated, this, [this] { m_actions.trigger(cmd::miplugin2); });
}

void ExternalProgramsFeature::listPlugins(const QStringList& captions)
{
    m_pluginCaptions = captions;
    if (m_pluginList) {
        // Clearing and filling change m_chosenPlugin through the index signal, so it is set once
        // more at the end, which also covers the time before the combo box exists. After a refresh
        // the first plug-in is chosen, or -1 when there is none.
        m_pluginList->clear();
        m_pluginList->addItems(captions);
        m_pluginList->setCurrentIndex(captions.isEmpty() ? -1 : 0);
    }
    m_chosenPlugin = captions.isEmpty() ? -1 : 0;
}

QString ExternalProgramsFeature::chosenPlugin() const
{
    // value() gives an empty string for -1 or an index past the end, which callers take as no
    // plug-in chosen.
    return m_pluginCaptions.value(m_chosenPlugin);
}

void ExternalProgramsFeature::openPluginFile(const QString& name)
{
    // The chosen caption is looked up in the runner's current records; a negative index means no
    // match. m_plugins is set by then, as the commands that lead here are connected in
    // addPlugins().
    const int index = plugins::find(m_plugins->plugins(), chosenPlugin());
    if (index < 0) {
        nrv::messages().showInfo(nrv::texts().word(165) + QStringLiteral(": ") + nrv::texts().message(26) + QLatin1Char('\n')
                                     + plugins::folder(),
                                 MessageLevel::Information);
        return;
    }
    const PluginRecord& p = m_plugins->plugins()[index];
    // An empty name means the plug-in's own file; another, such as readme.txt, is looked for in
    // the plug-in's folder.
    const QString file = name.isEmpty() ? p.file : QDir(p.folder()).filePath(name);
    if (QFileInfo(file).isFile())
        m_opener.openFile(file);
    else
        nrv::messages().showInfo(nrv::texts().message(26) + QLatin1Char('\n') + file, MessageLevel::Information);
}

void ExternalProgramsFeature::contributeMenus(ContextMenuHost& menus, TidyCheckOnlyPage* options)
{
    auto* items = new TidyMenuItems(menus, m_output, m_actions, m_opener, options, this);
    // The menu items may name a configuration for this run; an empty one falls back to the setting
    // in runTidy().
    connect(items, &TidyMenuItems::runAsked, this, [this](const QString& configuration) { runTidy(configuration); });
}
