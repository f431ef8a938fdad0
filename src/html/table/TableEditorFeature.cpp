/*
 * Runs the bottom dock with its table, style and output pages, and the commands that create, open,
 * save, import, export and insert the edited table. The table panel is made late, so code that can
 * do without it asks ifMade() or made() first. showPage switches pages and may load the document's
 * table at the caret, noting its place in m_readFrom; insertTable then writes over that table if
 * it is unchanged. Loading a file drops that note. The modified flag decides whether closing,
 * hiding or replacing the table asks about saving through offerSaving.
 */
#include "html/table/TableEditorFeature.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrl>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

#include "core/capabilities/InputPanels.h"
#include "core/Services.h"
#include "core/SoftAssert.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/capabilities/Help.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/panels/ControlTags.h"
#include "core/panels/PanelRegistry.h"
#include "core/widgets/FirstShowing.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/control/EditorLook.h"
#include "platform/DesktopLauncher.h"
#include "platform/FileDialogs.h"
#include "utils/AtomicFile.h"
#include "utils/LegacyCodePage.h"
#include "html/table/HtmlTableGrid.h"
#include "html/table/OfficeTables.h"
#include "html/table/TableCodeBuilder.h"
#include "html/table/TableExportPanel.h"
#include "html/table/TableFile.h"
#include "html/table/TableEditorPanel.h"
#include "html/table/TableModel.h"
#include "html/table/TableReader.h"
#include "html/table/XlsFile.h"

// Sets up a hidden dock without pages and leaves the rest for later: the table panel gets a maker,
// the help bar waits for the first showing. The file dialogs, the modifier query and the table
// question are function members, so the methods below call them without knowing the widgets behind
// them.
TableEditorFeature::TableEditorFeature(QMainWindow* window, ActionRegistry& actions, ActiveDocument& document, DocumentOpener& opener,
                                       Help* help)
    : QObject(window), m_window(window), m_actions(actions), m_document(document), m_opener(opener), m_help(help)
{
    m_dock = new QDockWidget(window);
    m_dock->setObjectName(QStringLiteral("tool_bottom"));
    auto* body = new QWidget(m_dock);
    auto* lay = new QHBoxLayout(body);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_pages = new QStackedWidget(body);
    m_pages->setObjectName(QStringLiteral("pgbottom"));
    m_panel.setMaker([this] { return makePanel(); });
    lay->addWidget(m_pages, 1);
    m_dock->setWidget(body);
    window->addDockWidget(Qt::BottomDockWidgetArea, m_dock);
    m_dock->hide();
    m_dock->installEventFilter(this);
    // The help button's bar, left of the pages, and its command are made when the panel first shows.
    whenFirstShown(m_dock, this, [this, lay, body] {
        auto* bar = new QToolBar(body);
        bar->setObjectName(QStringLiteral("tbbottom"));
        bar->setOrientation(Qt::Vertical);
        bar->setIconSize(QSize(16, 16));
        if (QAction* help = m_actions.actionToPlace(cmd::mi_bottomhelp)) {
            if (help->icon().isNull())
                help->setIcon(QIcon::fromTheme(QStringLiteral("help-about")));
            bar->addAction(help);
        }
        lay->insertWidget(0, bar);
    });

    // The save dialog carries the export command's caption, the open dialog its command's hint.
    m_chooseFile = [this](bool forSaving, const QString& folder, const QString& filter) {
        if (forSaving) {
            return selectSaveFile(m_window, folder, QString(), filter, controls::cleanCaption(m_actions.text(cmd::mi_createxls)));
        }
        // The hint's part before the first bar is the caption: "Open table|Loads a file" gives
        // "Open table".
        return selectOpenFile(m_window, folder, filter, QString(), QString(), false,
                              m_actions.hint(cmd::mi_tableopen).section(QLatin1Char('|'), 0, 0));
    };
    m_modifiers = [] { return QGuiApplication::queryKeyboardModifiers(); };
    m_pickTable = [this](int count) {
        bool ok = false;
        const QString answer = QInputDialog::getText(m_window, nrv::texts().message(76),
                                                     QString(nrv::texts().message(77)).replace(QLatin1String("%s"), QString::number(count)),
                                                     QLineEdit::Normal, QStringLiteral("1"), &ok);
        // A cancelled dialog returns empty text, which toInt refuses, so ok ends up false then
        // too. The answer counts from 1; with 3 tables, 0, 4 or "x" gives 0, meaning none chosen.
        const int chosen = answer.trimmed().toInt(&ok);
        return ok && chosen >= 1 && chosen <= count ? chosen : 0;
    };
    registerTableExportPanel(nrv::panels());
    connectCommands();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusChanged(now); });
    // Closing the panel hides every page.
    connect(m_dock, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        // Qt reports lost visibility also when the window is minimised; the panel is not closed
        // then, and the checks must stay.
        if (!visible && !m_dock->isVisible() && !m_window->isMinimized())
            for (ActionId name : {cmd::mi_tablebar, cmd::mi_cssbar, cmd::mi_cmdbar})
                m_actions.setChecked(name, false);
    });
}

TableEditorFeature::~TableEditorFeature() = default;

// Makes the table panel and applies what was gathered before it existed: side width, side page and
// the parameter table's check.
TableEditorPanel* TableEditorFeature::makePanel()
{
    auto* panel = new TableEditorPanel(m_pages);
    panel->setDocument(&m_document);
    m_pages->insertWidget(0, panel);
    panel->setSideWidth(m_sideWidth);
    // A stored page number may exceed the pages there are: 5 with three pages selects index 2.
    panel->sidePages()->setCurrentIndex(std::clamp(m_sidePage, 0, panel->sidePages()->count() - 1));
    if (m_actions.isChecked(cmd::mi_table36) != panel->parameterTableShown())
        panel->setParameterTableShown(m_actions.isChecked(cmd::mi_table36));
    connect(panel, &TableEditorPanel::insertRequested, this, [this](bool newDocument) { insertTable(newDocument); });
    connect(panel, &TableEditorPanel::showRequested, this, [this] { showPage(BottomPage::Table, true); });
    connect(panel->insertButton(), &QToolButton::clicked, this, [this] { insertTable(false); });
    buildInsertMenu(panel);
    return panel;
}

TableEditorPanel* TableEditorFeature::panel() const
{
    return m_panel.get();
}

void TableEditorFeature::whenCellEditorMade(std::function<void(DocEditor*)> then)
{
    m_panel.whenMade([then = std::move(then)](TableEditorPanel* panel) { then(panel->cellEditor()); });
}

// Wraps a command so that it is reported as used after its work returns. A save the user cancelled
// is reported as well, since `run` gives no result back. The commands that tick a page or the
// parameter table are connected without this wrapper.
void TableEditorFeature::on(OwnedId<Area::Html> name, std::function<void()> run)
{
    const auto htmlCommands = m_actions.forArea<Area::Html>();
    htmlCommands.handle(name, this, [this, name, run = std::move(run)] {
        run();
        // It ran: it is a QAction, which the used commands' menu lists.
        emit commandRecorded(m_actions.actionToPlace(name));
    });
}

void TableEditorFeature::connectCommands()
{
    const auto htmlCommands = m_actions.forArea<Area::Html>();
    htmlCommands.handle(cmd::mi_tablebar, this, [this](bool checked) { showPage(BottomPage::Table, checked); });
    on(cmd::mi_bottomhelp, [this] {
        if (!m_help)
            return;
        if (m_actions.isChecked(cmd::mi_tablebar))
            m_help->setTopic(QStringLiteral("manager-table"));
        if (m_actions.isChecked(cmd::mi_cssbar))
            m_help->setTopic(QStringLiteral("manager-style"));
        if (m_actions.isChecked(cmd::mi_cmdbar))
            m_help->setTopic(QStringLiteral("manager-cmd"));
        m_help->openTopic();
    });
    on(cmd::mi_table34, [this] {
        m_panel->applyView(true);
        // isHidden reads the side pages' own state, so the check comes out right even while the
        // dock around them is closed.
        m_actions.setChecked(cmd::mi_table34, m_panel->sidePages()->isHidden());
    });
    htmlCommands.handleToggled(cmd::mi_table36, this, [this](bool on) {
        // Before the panel exists the command's check alone holds the choice; makePanel reads it
        // from there.
        if (TableEditorPanel* panel = m_panel.ifMade())
            panel->setParameterTableShown(on);
    });
    on(cmd::mi_table35, [this] { insertTable(true); });
    on(cmd::mi_newrow, [this] { newRow(); });
    on(cmd::mi_newcol, [this] { newColumn(); });
    on(cmd::mi_newtable, [this] { newTable(); });
    on(cmd::mi_selectrow, [this] { m_panel->selectCurrentRow(); });
    on(cmd::mi_selectcol, [this] { m_panel->selectCurrentColumn(); });
    on(cmd::mi_selecttable, [this] { m_panel->selectAll(); });
    on(cmd::mi_tableopen, [this] { openTableFile(); });
    on(cmd::mi_tablesave, [this] { saveTable(); });
    on(cmd::mi_tablesaveas, [this] { saveTableAs(); });
    on(cmd::mi_createxls, [this] { exportHtmlTable(); });
}

// A null name in the list stands for a separator. Commands without an action to place are left
// out, while the separators around them stay.
void TableEditorFeature::buildInsertMenu(TableEditorPanel* panel)
{
    auto* menu = new QMenu(panel->insertButton());
    menu->setObjectName(QStringLiteral("pTableInsertMenu"));
    const ActionId separator{nullptr};
    const ActionId items[] = {cmd::mi_table35,     separator,         cmd::mi_newrow,    cmd::mi_newcol,
                              cmd::mi_newtable,    separator,         cmd::mi_selectrow, cmd::mi_selectcol,
                              cmd::mi_selecttable, separator,         cmd::mi_table34,   cmd::mi_table36,
                              separator,           cmd::mi_tableopen, cmd::mi_tablesave, cmd::mi_tablesaveas};
    for (ActionId name : items) {
        if (!name.name)
            menu->addSeparator();
        else if (QAction* a = m_actions.actionToPlace(name))
            menu->addAction(a);
    }
    panel->insertButton()->setMenu(menu);
}

// Stored sizes of zero or less give way to 254 and 222. The values stay in the members for
// makePanel and showPage, and go to the panel at once if it exists. The page's upper limit is
// applied where the page count is known.
void TableEditorFeature::applyStoredSizes(int sideWidth, int bottomHeight, int page)
{
    m_sideWidth = sideWidth > 0 ? sideWidth : 254;
    m_bottomHeight = bottomHeight > 0 ? bottomHeight : 222;
    m_sidePage = std::max(page, 0);
    if (TableEditorPanel* panel = m_panel.ifMade()) {
        panel->setSideWidth(m_sideWidth);
        panel->sidePages()->setCurrentIndex(std::clamp(m_sidePage, 0, panel->sidePages()->count() - 1));
    }
}

int TableEditorFeature::sideWidth() const
{
    const TableEditorPanel* panel = m_panel.ifMade();
    if (!panel)
        return m_sideWidth;
    return panel->sideWidth() > 0 ? panel->sideWidth() : 254;
}

// A closed dock answers with the remembered height, which showPage updates on closing.
int TableEditorFeature::bottomHeight() const
{
    return m_dock->isVisible() && m_dock->height() > 0 ? m_dock->height() : m_bottomHeight;
}

int TableEditorFeature::sidePage() const
{
    const TableEditorPanel* panel = m_panel.ifMade();
    return panel ? panel->sidePages()->currentIndex() : m_sidePage;
}

// Returning true keeps the close event from the dock, so it stays open when the user cancels the
// question or the save fails. The question comes last in the test: other events must not raise it.
bool TableEditorFeature::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_dock && event->type() == QEvent::Close && !allowsHiding()) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// Brings up one page of the dock, or closes the dock when `on` is false or the page has not been
// provided. The checks of the three commands are set here, so callers that did not come from a
// command keep them right too.
void TableEditorFeature::showPage(BottomPage page, bool on)
{
    // The page's command unticked closes the panel: an unsaved table is asked about first.
    if (!on && m_dock->isVisible() && !allowsHiding()) {
        // The click has already unticked the command; its check is put back because the page
        // stays.
        const ActionId shown = page == BottomPage::Style ? cmd::mi_cssbar : page == BottomPage::Output ? cmd::mi_cmdbar : cmd::mi_tablebar;
        m_actions.setChecked(shown, true);
        return;
    }
    // The pages are exclusive: the other two go and their commands lose their checks.
    const std::pair<BottomPage, ActionId> commands[] = {
        {BottomPage::Table, cmd::mi_tablebar}, {BottomPage::Style, cmd::mi_cssbar}, {BottomPage::Output, cmd::mi_cmdbar}};
    for (const auto& [kind, name] : commands)
        m_actions.setChecked(name, kind == page && on);
    const bool table = page == BottomPage::Table && on;
    // Once a page has been asked for, the default set up in setStylePage no longer steps in.
    m_pageChosen = m_pageChosen || on;
    if (table) {
        // Opened with the caret in a table of the document, the editor takes that table; a
        // table changed in the editor and not inserted yet stays.
        if (!m_dock->isVisible() && !m_panel->isModified())
            if (DocEditor* e = m_document.editor())
                if (const QString text = e->buffer().text(); const auto found = tableAt(text, e->caretIndex())) {
                    m_panel->loadTable(*found);
                    // Notes the editor, the place and the exact text: a table from 120 to 300 is
                    // kept as start 120 and its 180 characters. replaceReadTable compares them
                    // before it writes.
                    m_readFrom = ReadFrom{e, found->start, text.mid(found->start, found->end - found->start)};
                }
        m_pages->setCurrentWidget(m_panel.get());
        m_panel->applyView(false);
        if (!m_dock->isVisible()) {
            m_dock->show();
            // The remembered height is applied when the dock opens; switching pages in an open
            // dock leaves the height the user has set.
            m_window->resizeDocks({m_dock}, {m_bottomHeight}, Qt::Vertical);
        }
        m_dock->setWindowTitle(controls::cleanCaption(m_actions.text(cmd::mi_tablebar)));
        m_panel->fitColumns();
    } else if (page == BottomPage::Style && on && (m_stylePage || m_makeStylePage)) {
        m_pages->setCurrentWidget(stylePage());
        if (!m_dock->isVisible()) {
            m_dock->show();
            m_window->resizeDocks({m_dock}, {m_bottomHeight}, Qt::Vertical);
        }
        m_dock->setWindowTitle(controls::cleanCaption(m_actions.text(cmd::mi_cssbar)));
        emit stylePageShown();
    } else if (page == BottomPage::Output && on && m_outputPage) {
        m_pages->setCurrentWidget(m_outputPage);
        if (!m_dock->isVisible()) {
            m_dock->show();
            m_window->resizeDocks({m_dock}, {m_bottomHeight}, Qt::Vertical);
        }
        m_dock->setWindowTitle(m_outputTitle.isEmpty() ? controls::cleanCaption(m_actions.text(cmd::mi_cmdbar)) : m_outputTitle);
    } else {
        // The height is read before hide() and from a visible dock, so the next opening restores
        // what the user left.
        if (m_dock->isVisible())
            m_bottomHeight = m_dock->height();
        m_dock->hide();
        m_document.focusEditor();
    }
}

// Makes the page on first use and keeps it. m_makeStylePage must be set by then; calling an empty
// function object throws.
QWidget* TableEditorFeature::stylePage()
{
    if (!m_stylePage) {
        m_stylePage = m_makeStylePage();
        m_pages->insertWidget(0, m_stylePage);
    }
    return m_stylePage;
}

void TableEditorFeature::setStylePage(std::function<QWidget*()> makePage)
{
    m_makeStylePage = std::move(makePage);
    // The style page is the panel's first: brought up by the window's layout before any page's
    // command, the panel shows it.
    connect(m_dock, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible && !m_pageChosen && !m_stylePage && !m_panel.made())
            m_pages->setCurrentWidget(stylePage());
    });
    m_actions.forArea<Area::Html>().handle(cmd::mi_cssbar, this, [this](bool checked) { showPage(BottomPage::Style, checked); });
}

void TableEditorFeature::setOutputPage(QWidget* page)
{
    m_outputPage = page;
    m_pages->addWidget(page);
    m_actions.forArea<Area::Html>().handle(cmd::mi_cmdbar, this, [this](bool checked) {
        m_outputTitle.clear();
        showPage(BottomPage::Output, checked);
    });
}

// The stacked widget hides the pages not in front, so the panel's own visibility tells whether the
// table page is the current one.
bool TableEditorFeature::tableShown() const
{
    return m_dock->isVisible() && m_panel.ifMade() && m_panel.ifMade()->isVisible();
}

// Keeps track of which editor was used last, the document's or the cell's. Focus on other widgets,
// or leaving the program, does not change it, so a click on a toolbar in between does not lose the
// answer.
void TableEditorFeature::focusChanged(QWidget* now)
{
    TableEditorPanel* panel = m_panel.ifMade();
    if (!now)
        return;
    if (panel && DocEditor::fromWidget(now) == panel->cellEditor()) {
        m_cellEditorLast = true;
        m_actions.setChecked(cmd::mi_tablebar, true);
    } else if (DocEditor::fromWidget(now)) {
        m_cellEditorLast = false;
    } else if (panel && panel->isAncestorOf(now)) {
        m_actions.setChecked(cmd::mi_tablebar, true);
    }
    // The clips panel reads which editor was used last from its grid's Tag.
    if (QObject* clips = controls::findNamed(m_window, QStringLiteral("sgclip")))
        controls::setTag(clips, m_cellEditorLast ? 1 : 0);
}

// Last use alone is not enough: after the panel closes the flag may still be set, so visibility is
// checked too. A true tableShown() also means that the panel exists.
bool TableEditorFeature::cellEditorActive() const
{
    return m_cellEditorLast && tableShown() && m_panel->cellEditor()->isVisible();
}

DocEditor* TableEditorFeature::cellEditor() const
{
    // Nothing to write into before the table editor is first opened.
    const TableEditorPanel* panel = m_panel.ifMade();
    return panel ? panel->cellEditor() : nullptr;
}

bool TableEditorFeature::tableFocused() const
{
    const TableEditorPanel* panel = m_panel.ifMade();
    return panel && (panel->grid()->hasFocus() || (panel->cellEditor() && panel->cellEditor()->hasFocus()));
}

// Moves focus from the cell editor, or a widget inside it, to the grid. False means nothing was
// done: focus was elsewhere, the panel does not exist, or the grid is hidden and could not take
// it.
bool TableEditorFeature::escapeToGrid()
{
    QWidget* focus = QApplication::focusWidget();
    if (!m_panel.made())
        return false;
    DocEditor* cell = m_panel->cellEditor();
    if (!focus || (focus != cell && !cell->isAncestorOf(focus)) || !m_panel->grid()->isVisible())
        return false;
    m_panel->grid()->setFocus();
    return true;
}

// Builds the code and puts it in the first place that fits: a new document if one is asked for or
// no editor is open, the table it was read from, else the document through m_markup. Build
// problems are shown first, and the return value tells whether the code was handed over.
bool TableEditorFeature::insertTable(bool newDocument)
{
    const TableCode code = tableCode::build(m_panel->model(), m_panel->settings(), TableTemplates::program(), false, documentFolder());
    for (const TableCode::Problem& p : code.problems)
        nrv::messages().showInfo(p.text, p.level, {.asDialog = true});
    bool inserted = false;
    if (code.ok && !code.lines.isEmpty()) {
        DocEditor* editor = m_document.editor();
        if (!editor || newDocument) {
            m_opener.openText(code.text(QStringLiteral("\n")));
            inserted = true;
        } else if (!editor->isReadOnly() && replaceReadTable(editor, code.text(QStringLiteral("\n")))) {
            inserted = true;
        } else if (!editor->isReadOnly()) {
            NRV_CHECK(m_markup, return false);
            // The table's own code goes to the document even from the cell editor.
            m_markup->insertMarkup({.code = code.text(QStringLiteral("\n")), .toDocument = true});
            inserted = true;
        } else {
            nrv::messages().showInfo(nrv::texts().message(82), MessageLevel::Information, {.asDialog = true});
        }
    }
    if (!inserted)
        nrv::messages().showInfo(nrv::texts().message(2), MessageLevel::Information, {.asDialog = true});
    return inserted;
}

// Writes the code over the table that showPage read. It returns false, with the document
// untouched, if no table was read from this editor or its text is no longer at the noted place;
// text typed ahead of the table moves it and counts as such a change.
bool TableEditorFeature::replaceReadTable(DocEditor* editor, const QString& code)
{
    if (!m_readFrom || m_readFrom->editor != editor)
        return false;
    const QString text = editor->buffer().text();
    // A table edited in the document meanwhile is not overwritten: the code goes in as new.
    if (text.mid(m_readFrom->start, m_readFrom->text.size()) != m_readFrom->text) {
        m_readFrom.reset();
        return false;
    }
    // The code arrives with LF; the buffer's own line end is put in so that the text noted below
    // matches what the buffer returns. With CR LF, three lines grow by two characters.
    const QString replacement = QString(code).replace(QLatin1Char('\n'), lineBreak(editor->buffer().lineEndMode()));
    editor->buffer().replaceRange(int(m_readFrom->start), int(m_readFrom->text.size()), replacement);
    editor->setSelStart(int(m_readFrom->start));
    // The start has not moved, so noting the new text is enough for a second insert to replace
    // this one.
    m_readFrom->text = replacement;
    m_panel->setModified(false);
    return true;
}

void TableEditorFeature::newRow()
{
    m_panel->addRow();
    if (!tableShown())
        showPage(BottomPage::Table, true);
}

void TableEditorFeature::newColumn()
{
    m_panel->addColumn();
    if (!tableShown())
        showPage(BottomPage::Table, true);
}

// True when closing may go on. A table panel that was not made or holds no change raises no
// question; otherwise the answer in offerSaving decides.
bool TableEditorFeature::allowsClosing()
{
    if (!m_panel.made() || !m_panel->isModified())
        return true;
    nrv::messages().showInfo(nrv::texts().word(9) + QLatin1String("..."), MessageLevel::Plain);
    const QString question = m_tableFileName.isEmpty()
        ? nrv::texts().message(39)
        : QString(nrv::texts().message(40)).replace(QLatin1String("%s"), QStringLiteral("\n") + m_tableFileName);
    return offerSaving(question);
}

// Used by showPage and eventFilter before the dock goes. It passes showTable as false, since
// bringing up the table page would work against the closing under way.
bool TableEditorFeature::allowsHiding()
{
    if (!m_panel.made() || !m_panel->isModified())
        return true;
    // No keeps the table as it is: reopening the panel shows it, and the end asks nothing.
    return offerSaving(QStringLiteral("A táblázatszerkesztő bezárása előtt mented az aktuális, még nem mentett táblázat állapotát?")
                           + (m_tableFileName.isEmpty() ? QString() : QStringLiteral("\n") + m_tableFileName),
                       false);
}

// True means the caller may go on to hide or replace the table. Yes returns saveTable's result, so
// a cancelled dialog or a failed write holds the caller back too; No clears the modified flag and
// goes on; Cancel keeps the flag and stops.
bool TableEditorFeature::offerSaving(const QString& question, bool showTable)
{
    if (!m_panel->isModified())
        return true;
    if (showTable)
        showPage(BottomPage::Table, true);
    switch (nrv::messages().ask(question, Question::YesNoCancel)) {
    case Answer::Yes:
        return saveTable();
    case Answer::No:
        m_panel->setModified(false);
        return true;
    default:
        return false;
    }
}

// A file name of "." counts as none and leads to the dialog.
bool TableEditorFeature::saveTable()
{
    if (m_tableFileName.isEmpty() || m_tableFileName == QLatin1String("."))
        return saveTableAs();
    return saveTableTo(m_tableFileName);
}

bool TableEditorFeature::saveTableAs()
{
    return saveGridAs(m_panel->model(), false, ExportFormat::Any, false);
}

namespace {
QString saveFilter(TableEditorFeature::ExportFormat preset)
{
    switch (preset) {
    case TableEditorFeature::ExportFormat::TableFile:
        return QStringLiteral("*.tbl");
    case TableEditorFeature::ExportFormat::Word:
        return QStringLiteral("*.docx;*.doc");
    case TableEditorFeature::ExportFormat::Spreadsheet:
        return QStringLiteral("*.xls;*.xlsx;*.ods");
    default:
        return QStringLiteral("*.tbl;*.xls;*.xlsx;*.ods;*.docx;*.doc");
    }
}

QString defaultExtension(TableEditorFeature::ExportFormat preset)
{
    switch (preset) {
    case TableEditorFeature::ExportFormat::Word:
        return QStringLiteral(".docx");
    case TableEditorFeature::ExportFormat::Spreadsheet:
        return QStringLiteral(".xls");
    default:
        return QStringLiteral(".tbl");
    }
}

bool hasSuffix(const QString& path, const char* suffix)
{
    return QFileInfo(path).suffix().compare(QLatin1String(suffix), Qt::CaseInsensitive) == 0;
}
} // namespace

// Asks for a name and lets its extension pick the writer; `preset` sets just the dialog's filter
// and the extension added to a bare name. A Word export saved as "prices.ods" is therefore a
// spreadsheet. `header` leaves out the first column and row. False covers a cancelled dialog, a
// refused overwrite, an unknown extension and a failed write.
bool TableEditorFeature::saveGridAs(const TableModel& grid, bool openAfterwards, ExportFormat preset, bool header)
{
    // The address decides: the edited table takes over the file name and loses its modified flag
    // on saving as a table file, while an exported grid must not touch either.
    const bool ownTable = &grid == &m_panel->model();
    if (tableShown())
        m_actions.setChecked(cmd::mi_tablebar, true);
    // Setting 7 starts the dialogs in the document's folder, else in the program's current one.
    const bool inDocumentFolder = nrv::settings().integer(Setting::ProgramBrowse) == 1;
    QString path = m_chooseFile(true, inDocumentFolder ? documentFolder() : QDir::currentPath(), saveFilter(preset));
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty()) {
        // "prices" becomes "prices.docx" with the Word preset and "prices.tbl" with Any.
        path += defaultExtension(preset);
        // The dialog asked about the name without the extension.
        if (QFileInfo::exists(path)
            && nrv::messages().ask(QString(nrv::texts().message(1)).replace(QLatin1String("%s"), QStringLiteral("\n")), Question::YesNo,
                                   Answer::Yes)
                != Answer::No)
            return false;
    }
    const int first = header ? 1 : 0;
    bool saved = false;
    if (hasSuffix(path, "tbl")) {
        if (ownTable && !header) {
            saved = saveTableTo(path);
        } else {
            const QString text = tableFile::compose(grid, m_panel->settings(), TableTemplates::program().quoting, first, first);
            QString error;
            saved = AtomicFile::write(path, tableFile::encode(text), &error);
            if (!saved)
                nrv::messages().showInfo(nrv::texts().message(23) + QStringLiteral("\n") + path
                                             + (error.isEmpty() ? QString() : QStringLiteral("\n\n") + error),
                                         MessageLevel::Error, {.asDialog = true});
        }
        // A table file opens in this program; returning here keeps it from the desktop launcher
        // below.
        if (saved && openAfterwards)
            m_opener.openFile(path);
        return saved;
    }
    if (hasSuffix(path, "xls")) {
        // Tested before kindOf: this format has its own writer and needs no LibreOffice.
        saved = saveSpreadsheet(grid, first, path);
    } else if (const auto kind = officeTables::kindOf(path); kind == officeTables::Kind::WordXml || kind == officeTables::Kind::WordBinary
               || kind == officeTables::Kind::SheetXml || kind == officeTables::Kind::SheetOpen) {
        saved = saveOfficeFile(grid, first, path);
    } else {
        nrv::messages().showInfo(QStringLiteral("A táblázat „.tbl”, „.xls”, „.xlsx”, „.ods”, „.docx” vagy „.doc” kiterjesztésű "
                                                "állományba menthető; ez a kiterjesztés ismeretlen: .")
                                     + QFileInfo(path).suffix(),
                                 MessageLevel::Warning, {.asDialog = true});
        return false;
    }
    // Queued, so the launcher runs after control has returned to the event loop; the path is
    // captured by copy because the local is gone by then.
    if (saved && openAfterwards)
        QMetaObject::invokeMethod(
            this, [path] { nrv::launcher().openUrl(QUrl::fromLocalFile(path)); }, Qt::QueuedConnection);
    return saved;
}

// The whole file is composed in memory first, so a grid over the limit is refused before anything
// on disk is touched. Shortened cells do not count as failure: the file stays and a warning gives
// their number.
bool TableEditorFeature::saveSpreadsheet(const TableModel& grid, int first, const QString& path)
{
    const XlsFile file = xlsFile::write(grid, first, first);
    if (file.tooLarge) {
        nrv::messages().showInfo(
            QStringLiteral("A táblázat túl nagy az Excel-állományhoz: legfeljebb 256 oszlop és 65536 sor fér el benne."),
            MessageLevel::Warning, {.asDialog = true});
        return false;
    }
    if (!AtomicFile::write(path, file.bytes)) {
        nrv::messages().showInfo(
            QString(nrv::texts().message(44)).replace(QLatin1String("%s"), QStringLiteral("\n(") + path + QStringLiteral(")\n\n")),
            MessageLevel::Error, {.asDialog = true});
        return false;
    }
    if (file.cellsShortened > 0)
        nrv::messages().showInfo(QStringLiteral("Az Excel-állomány elkészült, de %1 cella szövegét nem tudta teljes egészében tartalmazni "
                                                "(csak a %2 kódlap betűi és cellánként 255 bájt férnek el benne): %3")
                                     .arg(file.cellsShortened)
                                     .arg(LegacyCodePage::name(), QDir::toNativeSeparators(path)),
                                 MessageLevel::Warning, {.asDialog = true});
    else
        nrv::messages().showInfo(QStringLiteral("A táblázat Excel-állományba mentve: ") + QDir::toNativeSeparators(path),
                                 MessageLevel::Information);
    return true;
}

// Expects a kind that saveGridAs lets through: the last branch takes whatever is not xlsx, ods or
// docx for the binary Word format. Writer and converter share one error text, shown at the end.
bool TableEditorFeature::saveOfficeFile(const TableModel& grid, int first, const QString& path)
{
    using officeTables::Kind;
    const Kind kind = officeTables::kindOf(path);
    QString error;
    bool saved = false;
    if (kind == Kind::SheetXml) {
        saved = officeTables::writeXlsx(grid, path, first, first, &error);
    } else if (kind == Kind::SheetOpen) {
        saved = officeTables::writeOds(grid, path, first, first, &error);
    } else if (kind == Kind::WordXml) {
        saved = officeTables::writeDocx(grid, path, first, first, &error);
    } else {
        // The old Word format: a ".docx" converted by LibreOffice, then put in place whole.
        if (officeTables::libreOffice().isEmpty()) {
            reportMissingLibreOffice(nrv::texts().word(115));
            return false;
        }
        // The folder and its files go when this block ends, so the result is read into memory and
        // written to `path` inside it. For "prices.doc" the intermediate file is "prices.docx".
        QTemporaryDir dir;
        const QString docx = dir.filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".docx"));
        // Declared after `dir`, so it is destroyed, and the file closed, before the folder is
        // removed.
        QFile converted;
        if (officeTables::writeDocx(grid, docx, first, first, &error)) {
            converted.setFileName(officeTables::convert(docx, QStringLiteral("doc"), dir.path(), &error));
            if (!converted.fileName().isEmpty() && converted.open(QIODevice::ReadOnly))
                saved = AtomicFile::write(path, converted.readAll(), &error);
        }
    }
    if (!saved) {
        nrv::messages().showInfo(
            QString(nrv::texts().message(44)).replace(QLatin1String("%s"), QStringLiteral("\n(") + path + QStringLiteral(")\n\n")) + error,
            MessageLevel::Error, {.asDialog = true});
        return false;
    }
    nrv::messages().showInfo(QStringLiteral("A táblázat mentve: ") + QDir::toNativeSeparators(path), MessageLevel::Information);
    return true;
}

void TableEditorFeature::reportMissingLibreOffice(const QString& caption)
{
    nrv::messages().showOperationFailed(caption,
                                        QString(nrv::texts().message(166)).replace(QLatin1String("%s"), QStringLiteral("LibreOffice"))
                                            + QStringLiteral(" Ehhez a formátumhoz a LibreOffice telepítése szükséges; "
                                                             "a „.docx” és „.xlsx” formátum nélküle is használható."),
                                        MessageLevel::Warning);
}

// Saves the edited table in the program's own format and makes `path` its file name. That, and
// clearing both modified flags, waits until the write has succeeded; after a failure the table
// still counts as unsaved.
bool TableEditorFeature::saveTableTo(const QString& path)
{
    // A file open in a tab is not written over from here: its tab shows, and another name may
    // be chosen.
    if (m_opener.showIfOpen(path)) {
        if (nrv::messages().ask(QString(nrv::texts().message(63)).replace(QLatin1String("%s"), QStringLiteral("\n")), Question::YesNo)
            == Answer::Yes)
            return saveTableAs();
        return false;
    }
    const QString text = tableFile::compose(m_panel->model(), m_panel->settings(), TableTemplates::program().quoting);
    QString error;
    if (!AtomicFile::write(path, tableFile::encode(text), &error)) {
        nrv::messages().showInfo(nrv::texts().message(23) + QStringLiteral("\n") + path
                                     + (error.isEmpty() ? QString() : QStringLiteral("\n\n") + error),
                                 MessageLevel::Error, {.asDialog = true});
        return false;
    }
    m_tableFileName = path;
    m_panel->cellEditor()->setModified(false);
    m_panel->setModified(false);
    nrv::messages().showInfo(QStringLiteral("A táblázat mentve: ") + QDir::toNativeSeparators(path), MessageLevel::Information);
    return true;
}

// The question about unsaved changes comes before the file dialog; Cancel, or a save that fails,
// ends the command with the table in place.
void TableEditorFeature::openTableFile()
{
    if (tableShown())
        m_actions.setChecked(cmd::mi_tablebar, true);
    if (!offerSaving(nrv::texts().message(61)))
        return;
    // Shift starts the dialog in the document's folder.
    const bool inDocumentFolder = m_modifiers && (m_modifiers() & Qt::ShiftModifier);
    const QString path = m_chooseFile(false, inDocumentFolder ? documentFolder() : QDir::currentPath(),
                                      QStringLiteral("*.tbl;*.docx;*.odt;*.doc;*.xlsx;*.ods;*.xls"));
    if (!path.isEmpty())
        loadTableFile(path);
}

// Office kinds go to importOfficeFile; what is left is read as a table file. The panel takes over
// the parsed content even if its cells could not be read; the warning and the false result then
// tell of it.
bool TableEditorFeature::loadTableFile(const QString& path)
{
    if (officeTables::kindOf(path) != officeTables::Kind::Unknown)
        return importOfficeFile(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        nrv::messages().showInfo(nrv::texts().message(26) + QStringLiteral("\n") + path, MessageLevel::Warning, {.asDialog = true});
        return false;
    }
    const TableFileContent content = tableFile::parse(tableFile::decode(file.readAll()), m_panel->settings());
    // Shown first: showing the page would read the table at the caret in its place.
    showPage(BottomPage::Table, true);
    // showPage may have just noted the document's table at the caret. Without this reset,
    // inserting the loaded table would write over that one.
    m_readFrom.reset();
    m_panel->loadFile(content);
    m_tableFileName = path;
    if (!content.cellsRead) {
        nrv::messages().showInfo(QString(nrv::texts().message(62)).replace(QLatin1String("%s"), QStringLiteral("\n")),
                                 MessageLevel::Warning, {.asDialog = true});
        return false;
    }
    m_panel->cellEditor()->setFocus();
    return true;
}

// Reads the document's tables, lets the user pick one if there are several and loads it as if it
// came from a table file. The old binary formats take a detour through a converted copy. Until a
// table is chosen the panel's content is not replaced, so the early returns leave the current
// table alone.
bool TableEditorFeature::importOfficeFile(const QString& path)
{
    using officeTables::Kind;
    if (!QFileInfo::exists(path)) {
        nrv::messages().showInfo(nrv::texts().message(26) + QStringLiteral("\n") + path, MessageLevel::Warning, {.asDialog = true});
        return false;
    }
    const Kind kind = officeTables::kindOf(path);
    const bool word = kind == Kind::WordXml || kind == Kind::WordOpen || kind == Kind::WordBinary;
    nrv::messages().showInfo(nrv::texts().general(22), MessageLevel::Plain);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    QList<OfficeGrid> tables;
    bool noConverter = false;
    if (kind == Kind::WordBinary || kind == Kind::SheetBinary) {
        // The old binary formats are read as their XML counterparts, converted by LibreOffice.
        QTemporaryDir dir;
        if (officeTables::libreOffice().isEmpty()) {
            noConverter = true;
        } else {
            // The copy lies in `dir` and vanishes with it; the texts are already in `tables` by
            // then.
            const QString converted =
                officeTables::convert(path, word ? QStringLiteral("docx") : QStringLiteral("xlsx"), dir.path(), &error);
            if (!converted.isEmpty())
                tables = officeTables::read(converted, &error);
        }
    } else {
        tables = officeTables::read(path, &error);
    }
    QApplication::restoreOverrideCursor();
    nrv::messages().showInfo(QString(), MessageLevel::Plain);
    const QString commandCaption = controls::cleanCaption(m_actions.text(cmd::mi_tableopen));
    if (noConverter) {
        reportMissingLibreOffice(commandCaption);
        return false;
    }
    // An error counts here only if no table came back; tables read despite one are still offered.
    if (!error.isEmpty() && tables.isEmpty()) {
        nrv::messages().showOperationFailed(commandCaption, QDir::toNativeSeparators(path) + QStringLiteral("\n") + error,
                                            MessageLevel::Error);
        return false;
    }
    if (tables.isEmpty()) {
        nrv::messages().showInfo(word ? nrv::texts().message(78) : QStringLiteral("A munkalap üres, nincs betölthető táblázat."),
                                 MessageLevel::Warning, {.asDialog = true});
        return false;
    }
    int chosen = 1;
    if (tables.size() > 1) {
        chosen = m_pickTable(static_cast<int>(tables.size()));
        if (chosen < 1 || chosen > tables.size())
            return false;
    }
    const OfficeGrid& grid = tables.at(chosen - 1);
    TableFileContent content;
    content.settings = m_panel->settings();
    content.cellsRead = true;
    // At least one row and column, so an empty grid still gives a table with one cell.
    content.rows = std::max(1, static_cast<int>(grid.size()));
    content.columns = std::max(1, officeTables::columnsOf(grid));
    // The settings keep the counts as text, and build checks them there, so they must follow the
    // imported size.
    content.settings.rows = QString::number(content.rows);
    content.settings.columns = QString::number(content.columns);
    content.cells.resize(content.rows * content.columns);
    // Cells are stored column by column: with 3 rows, column 1 row 2 goes to 1 * 3 + 2 = 5. Rows
    // shorter than the longest leave their remaining cells empty.
    for (int row = 0; row < grid.size(); ++row)
        for (int column = 0; column < grid.at(row).size(); ++column)
            content.cells[column * content.rows + row].text = grid.at(row).at(column);
    showPage(BottomPage::Table, true);
    m_readFrom.reset();
    m_panel->loadFile(content); // an import leaves the table file name as it was
    m_panel->cellEditor()->setFocus();
    return true;
}

// Exports table code without touching the table in the editor. The export panel offers the
// choices; its preview, or a fresh reading of the code, fills a separate grid, which saveGridAs
// then treats as a foreign one.
void TableEditorFeature::exportHtmlTable()
{
    // The selection's table code, else the clipboard's text.
    QString code;
    if (DocEditor* e = m_document.editor())
        code = e->selText();
    if (code.isEmpty())
        code = QApplication::clipboard()->text();
    if (code.isEmpty()) {
        nrv::messages().showBox(nrv::texts().general(253));
        return;
    }
    auto* panel = m_panels ? qobject_cast<TableExportPanel*>(m_panels->inputPanel(QStringLiteral("pTableExport"))) : nullptr;
    if (!panel)
        return;
    const QString caption = controls::cleanCaption(m_actions.text(cmd::mi_createxls));
    if (!panel->run(caption, code))
        return;
    const TableExportChoice choice = panel->choice();
    TableModel grid;
    if (choice.usePreview)
        panel->copyPreview(grid);
    else
        htmlTableGrid::read(grid, htmlTableGrid::reduce(code, choice.tableTagsOnly, choice.headersToCells), false);
    const ExportFormat preset = choice.format == TableExportChoice::Format::Word ? ExportFormat::Word
        : choice.format == TableExportChoice::Format::TableFile                  ? ExportFormat::TableFile
                                                                                 : ExportFormat::Spreadsheet;
    saveGridAs(grid, choice.openAfterwards, preset, false);
}

// Starts a new table once the old one is saved or given up; Cancel in the question leaves it as it
// was. Clearing the file name makes the next save ask for one.
void TableEditorFeature::newTable()
{
    if (m_panel->isModified() && !offerSaving(nrv::texts().message(61)))
        return;
    // Noted before the changes below: a shown panel needs just the focus, a hidden one is opened
    // and fitted with the editor's font family and selection colours.
    const bool shown = tableShown();
    if (shown)
        m_actions.setChecked(cmd::mi_tablebar, true);
    m_panel->resetForNewTable();
    m_readFrom.reset();
    m_tableFileName.clear();
    if (shown) {
        m_panel->cellEditor()->setFocus();
    } else {
        showPage(BottomPage::Table, true);
        if (DocEditor* e = m_document.editor())
            m_panel->grid()->setFont(QFont(e->look().font().family(), m_panel->grid()->font().pointSize()));
        // The selection colours of the editors (settings 107 and 108, hexadecimal).
        const auto colour = [](Setting s) { return QColor(QLatin1Char('#') + nrv::settings().text(s).remove(QLatin1Char('#'))); };
        // A # in the setting is dropped and one put in front, so "FF0000" and "#FF0000" give the
        // same colour.
        m_panel->cellEditor()->look().setSelectionColors(colour(Setting::EditorSelectBackcolor), colour(Setting::EditorSelectForecolor));
        m_panel->applySize();
    }
    // Last, so that filling and fitting the panel above does not leave the new table marked as
    // changed.
    m_panel->cellEditor()->setModified(false);
    m_panel->setModified(false);
}

QString TableEditorFeature::documentFolder() const
{
    // A document never saved has the program's current folder (the data folder) as its place.
    const QString file = m_document.fileName();
    return file.isEmpty() ? QDir::currentPath() : QFileInfo(file).absolutePath();
}

// The preview follows the focus: an open table page is not enough, the cell editor or the
// parameter table must be in use.
bool TableEditorFeature::previewsTable() const
{
    if (!tableShown())
        return false;
    QWidget* focus = QApplication::focusWidget();
    return (focus && DocEditor::fromWidget(focus) == m_panel->cellEditor()) || focus == m_panel->parameterTable()
        || m_panel->parameterTableActive();
}

// Unlike insertTable it asks build for the full image path, so the page does not depend on the
// folder it is loaded from. Problems raise their dialogs here too, and a failed check gives a page
// with an empty body.
QString TableEditorFeature::tablePage()
{
    const TableCode code = tableCode::build(m_panel->model(), m_panel->settings(), TableTemplates::program(), true, documentFolder());
    for (const TableCode::Problem& p : code.problems)
        nrv::messages().showInfo(p.text, p.level, {.asDialog = true});
    return tableCode::previewPage(code);
}
