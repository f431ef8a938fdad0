/*
 * Lists the style definitions the active document can use and lets the user insert a reference to
 * one, jump to it and back, add or copy one, and preview it. readDefinitions collects the text of
 * the document and its ticked sheets, has it parsed into m_rows and fills the grid; the commands
 * find their definition through currentRow. m_run is 0 when idle, 1 while reading and 2 once a
 * stop is asked for; events are processed during a read, so whatever starts one checks m_run. The
 * page is made late, so code that may run earlier asks ifMade or made first.
 */
#include "html/stylesheets/StyleManagerFeature.h"

#include <algorithm>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/widgets/CellEditors.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/capabilities/ProgramOptions.h"
#include "core/capabilities/TestPrograms.h"
#include "core/commands/ActionRegistry.h"
#include "core/messages/Messages.h"
#include "core/routines/HttpQueries.h"
#include "core/settings/AutoRefreshFlags.h"
#include "core/settings/Settings.h"
#include "editor/control/EditorView.h"
#include "editor/control/TextBuffer.h"
#include "html/stylesheets/StyleManagerPage.h"
#include "utils/AtomicFile.h"
#include "utils/EncodingDetect.h"
#include "utils/TextSearch.h"

namespace {

// Indexed by m_background, in the order of the commands mi_css9 to mi_css13 in connectCommands and
// chooseBackground; the lists have to stay in step. The empty first entry makes styles::testPage
// leave the colour attribute out.
const QString backgrounds[] = {QString(), QStringLiteral("000000"), QStringLiteral("FFFFFF"), QStringLiteral("0000FF"),
                               QStringLiteral("FF0000")};

bool isAddress(const QString& path)
{
    return path.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || path.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// The selection dialog of the linked sheets: a tick, the name and the path, which a double click
// lets the user change.
bool chooseSheetsInDialog(QWidget* parent, QList<styles::SheetLink>& links)
{
    // Grid row i stands for links[i] and is written back to it after OK. On cancel the function
    // returns before that, so `links` stays as it was.
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("pStyle"));
    dialog.setWindowTitle(nrv::texts().general(245));
    auto* lay = new QVBoxLayout(&dialog);
    auto* label = new QLabel(QStringLiteral("Jelöld be a beolvasandó stílusállományokat"), &dialog);
    label->setObjectName(QStringLiteral("lbl_style1"));
    lay->addWidget(label);
    auto* grid = new QTableWidget(int(links.size()), 3, &dialog);
    grid->setObjectName(QStringLiteral("sgcssfbeker"));
    grid->setHorizontalHeaderLabels({QString(), nrv::texts().word(11), nrv::texts().word(27)});
    grid->verticalHeader()->hide();
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked);
    for (int i = 0; i < links.size(); ++i) {
        auto* tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        tick->setCheckState(links[i].ticked ? Qt::Checked : Qt::Unchecked);
        grid->setItem(i, 0, tick);
        auto* name = new QTableWidgetItem(links[i].name);
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid->setItem(i, 1, name);
        grid->setItem(i, 2, new QTableWidgetItem(links[i].path));
    }
    grid->resizeColumnsToContents();
    grid->horizontalHeader()->setStretchLastSection(true);
    lay->addWidget(grid, 1);
    auto* hint = new QLabel(QStringLiteral("Dupla kattintás: Útvonal módosítása"), &dialog);
    hint->setObjectName(QStringLiteral("lbl_style2"));
    lay->addWidget(hint);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* ok = buttons->addButton(nrv::texts().word(41), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btncss1"));
    QPushButton* cancel = buttons->addButton(nrv::texts().word(2), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btncancel35"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    lay->addWidget(buttons);
    dialog.resize(560, 260);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    cellEditors::commit(grid); // a path still being typed in counts as the grid shows it
    for (int i = 0; i < links.size(); ++i) {
        const QString path = grid->item(i, 2)->text().trimmed();
        // A changed path can turn a local sheet into a web one or the reverse, so kind and name
        // are worked out again. Whether a typed file exists is left to readDefinitions, which
        // lists it as missing if not.
        if (path != links[i].path) {
            links[i].path = path;
            links[i].web = isAddress(path);
            links[i].name = styles::sheetName(path);
        }
        links[i].ticked = grid->item(i, 0)->checkState() == Qt::Checked && !path.isEmpty();
    }
    return true;
}

} // namespace

// Connects the commands at once but leaves the page to be made later through m_page. setTestView
// skips a page that is not made yet, so whenMade applies the stored setting when it is. The
// closing rowSelected call finds no row and thereby disables the commands that need one.
StyleManagerFeature::StyleManagerFeature(QWidget* window, ActionRegistry& actions, ActiveDocument& document, DocumentOpener& opener,
                                         ProgramOptions* options)
    : QObject(window), m_window(window), m_actions(actions), m_document(document), m_opener(opener), m_options(options)
{
    m_page.setMaker([this] { return makePage(); });
    m_page.whenMade([this](StyleManagerPage*) { applyTestView(nrv::settings().flag(Setting::StyleTestView)); });
    m_chooseSheets = [this](QList<styles::SheetLink>& links) { return chooseSheetsInDialog(m_window, links); };
    m_download = [](const QString& address, QString& text) {
        QString body;
        QString mime;
        qint64 size = 0;
        if (httpGetToFile(address, body, mime, QString(), size) != 1)
            return false;
        text = body;
        return true;
    };
    connectCommands();
    m_actions.setChecked(cmd::mi_css7, nrv::settings().flag(Setting::StyleTestView));
    m_actions.setChecked(cmd::mi_css9, true);
    setTestView(nrv::settings().flag(Setting::StyleTestView));
    rowSelected();
}

StyleManagerFeature::~StyleManagerFeature() = default;

StyleManagerPage* StyleManagerFeature::page() const
{
    return m_page.get();
}

StyleManagerPage* StyleManagerFeature::makePage()
{
    auto* page = new StyleManagerPage(m_window);
    for (ActionId id : {cmd::mi_css2, cmd::mi_css3, cmd::mi_css6, cmd::mi_css5, cmd::mi_css1})
        if (QAction* a = m_actions.actionToPlace(id))
            page->toolBar()->addAction(a);
    page->caption()->setText(nrv::texts().general(286));
    connect(page->grid(), &QTableWidget::itemSelectionChanged, this, [this] { rowSelected(); });
    connect(page, &StyleManagerPage::insertKey, this, [this] { insertReferenceCommand(); });
    connect(page, &StyleManagerPage::editKey, this, [this] { openDefinition(); });
    // With fromAction false createOrCopy stops once the definition is shown; the commands mi_css5
    // and mi_css6 pass true and go on to insert.
    connect(page, &StyleManagerPage::createKey, this, [this] { createOrCopy(false, false); });
    connect(page, &StyleManagerPage::gridMenuRequested, this, [this](const QPoint& at) { popupMenu(1)->popup(at); });
    connect(page, &StyleManagerPage::captionClicked, this, [this](const QPoint& at) { popupMenu(0)->popup(at); });
    connect(page, &StyleManagerPage::missingMenuRequested, this, [this](const QPoint& at) { popupMenu(2)->popup(at); });
    connect(page->stopButton(), &QPushButton::clicked, this, [this] { stopReading(); });
    connect(page->missing(), &QListWidget::currentRowChanged, this, [this](int row) { m_actions.setEnabled(cmd::mi_css15, row >= 0); });
    connect(page->missing(), &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const QString path = item->text().mid(item->text().indexOf(QLatin1Char('|')) + 1);
        m_page->missing()->setToolTip(path);
        nrv::messages().showInfo(nrv::texts().message(26) + QLatin1Char('\n') + path, MessageLevel::Error);
    });
    return page;
}

void StyleManagerFeature::on(OwnedId<Area::Html> id, std::function<void()> run)
{
    const auto htmlCommands = m_actions.forArea<Area::Html>();
    htmlCommands.handle(id, this, std::move(run));
}

void StyleManagerFeature::connectCommands()
{
    const auto htmlCommands = m_actions.forArea<Area::Html>();
    // Refreshing from a menu brings the page up when it is hidden.
    on(cmd::mi_css1, [this] {
        if (m_actions.contains(cmd::mi_cssbar) && !m_actions.isChecked(cmd::mi_cssbar) && m_document.view()) {
            // With m_listedFor empty, pageShown sees a different key and reads the document again,
            // even if it was the last one listed.
            m_listedFor.clear();
            m_actions.trigger(cmd::mi_cssbar);
        } else {
            refresh();
        }
    });
    // Going back needs a remembered place, the search a chosen missing sheet.
    for (ActionId id : {cmd::mi_css4, cmd::mi_css15})
        m_actions.setEnabled(id, false);
    on(cmd::mi_css2, [this] { insertReferenceCommand(); });
    on(cmd::mi_css3, [this] { openDefinition(); });
    on(cmd::mi_css4, [this] { goBack(); });
    on(cmd::mi_css5, [this] { createOrCopy(false, true); });
    on(cmd::mi_css6, [this] { createOrCopy(true, true); });
    htmlCommands.handle(cmd::mi_css7, this, [this](bool checked) { setTestView(checked); });
    const OwnedId<Area::Html> colours[] = {cmd::mi_css9, cmd::mi_css10, cmd::mi_css11, cmd::mi_css12, cmd::mi_css13};
    for (int i = 0; i < 5; ++i)
        on(colours[i], [this, i] { chooseBackground(i); });
    on(cmd::mi_css14, [this] { runTestPage(); });
    on(cmd::mi_css15, [this] {
        QListWidgetItem* item = m_page->missing()->currentItem();
        if (!item)
            return;
        const QString path = item->text().mid(item->text().indexOf(QLatin1Char('|')) + 1);
        if (EditorView* e = m_document.view())
            if (const qsizetype at = e->buffer().text().indexOf(path); at >= 0) {
                e->selectRange(int(at), int(at + path.size()));
                e->ensureCursorPosVisible();
                e->takeFocus();
            }
    });
    on(cmd::micss161, [this] { sortBy(0); });
    on(cmd::micss162, [this] { sortBy(1); });
    on(cmd::micss163, [this] { sortBy(2); });
    on(cmd::micss4, [this] {
        if (m_options)
            m_options->openOptions(120);
    });
}

// Makes a new menu for each call. m_menu keeps it and the next call deletes it, so a caller may
// show the menu but must not hold on to it.
QMenu* StyleManagerFeature::popupMenu(int kind)
{
    // 1: the grid's items, 2: the missing sheets' items, 0: what both have.
    if (TestPrograms* programs = nrv::testPrograms())
        programs->discardPageCopy();
    delete m_menu;
    m_menu = new QMenu(m_page.get());
    m_menu->setObjectName(QStringLiteral("pSynCss"));
    const auto add = [this](ActionId id) {
        if (QAction* a = m_actions.actionToPlace(id))
            m_menu->addAction(a);
    };
    if (kind == 1)
        add(cmd::mi_css2);
    add(cmd::mi_css3);
    add(cmd::mi_css5);
    if (kind == 1) {
        add(cmd::mi_css6);
        add(cmd::mi_css4);
    }
    if (kind == 2)
        add(cmd::mi_css15);
    m_menu->addSeparator();
    add(cmd::mi_css1);
    add(cmd::mi_css14);
    QMenu* test = m_menu->addMenu(QStringLiteral("Tesztnézet"));
    test->setObjectName(QStringLiteral("mi_css8"));
    if (QAction* a = m_actions.actionToPlace(cmd::mi_css7))
        test->addAction(a);
    test->addSeparator();
    for (ActionId id : {cmd::mi_css9, cmd::mi_css10, cmd::mi_css11, cmd::mi_css12, cmd::mi_css13})
        if (QAction* a = m_actions.actionToPlace(id))
            test->addAction(a);
    QMenu* sort = m_menu->addMenu(QStringLiteral("Rendezés"));
    for (ActionId id : {cmd::micss161, cmd::micss162, cmd::micss163})
        if (QAction* a = m_actions.actionToPlace(id))
            sort->addAction(a);
    m_menu->addSeparator();
    add(cmd::micss4);
    return m_menu;
}

// Reads the document unless it is the one last listed. A read that found nothing leaves
// m_listedFor empty, so such a document is read again at the next showing. While m_run is not 0 a
// read is still under way and no other is started.
void StyleManagerFeature::pageShown()
{
    const QString key = m_document.key();
    if (!key.isEmpty() && key != m_listedFor && m_run == 0)
        refresh();
    m_page->fitColumns();
}

QStringList StyleManagerFeature::missingSheets() const
{
    QStringList items;
    if (const StyleManagerPage* page = m_page.ifMade())
        for (int i = 0; i < page->missing()->count(); ++i)
            items << page->missing()->item(i)->text();
    return items;
}

// Leaves a request that readDefinitions looks at before each download: web sheets still to come go
// to the missing list, while local ones are still read. readDefinitions itself sets m_run back to
// 0 when it is through.
void StyleManagerFeature::stopReading()
{
    m_page->stopButton()->hide();
    m_page->caption()->setText(nrv::texts().general(247) + QLatin1String("..."));
    m_run = 2;
}

void StyleManagerFeature::refresh()
{
    readDefinitions(false);
}

// Does nothing unless the page is on view, automatic refresh is on and no read is running. The key
// must also equal m_choiceFor, the document whose sheets were last chosen, because m_sheetChoice
// belongs to that document.
void StyleManagerFeature::refreshAfterEdits()
{
    if (!m_actions.isChecked(cmd::mi_cssbar) || !m_page.ifMade() || !m_page.ifMade()->isVisible()
        || !AutoRefreshFlags::current(AutoRefreshFlags::StyleManager) || m_run != 0)
        return;
    // Another document's rows stay until the user refreshes them: that may ask for its sheets.
    if (!m_document.view() || m_document.key().isEmpty() || m_document.key() != m_choiceFor)
        return;
    readDefinitions(true);
}

// Works in two ways. A refresh the user asked for forgets the downloaded texts, lets the user
// choose among the linked sheets and downloads the ticked web ones. After edits it asks nothing
// and downloads nothing: it reuses the remembered choice and texts and tries to keep the chosen
// row.
void StyleManagerFeature::readDefinitions(bool afterEdits)
{
    EditorView* editor = m_document.view();
    if (!editor) {
        if (!afterEdits)
            nrv::messages().showInfo(nrv::texts().message(161), MessageLevel::Information);
        return;
    }
    // Events processed in the loop below can lead back here; a second read would clear m_rows and
    // the missing list under the first.
    if (m_run != 0)
        return;
    // After edits the chosen row stays chosen when it is still there.
    const int was = currentRow();
    const styles::Definition chosen = was >= 0 ? m_rows[was] : styles::Definition();
    m_rows.clear();
    if (!afterEdits) {
        // The copies that openDefinition wrote for web sheets go together with the texts they were
        // made from; resetting m_copies removes their folder.
        m_webText.clear();
        m_webCopies.clear();
        m_copies.reset();
    }
    m_page->missing()->clear();
    m_page->stopButton()->hide();
    const QString path = m_document.fileName();
    const QString key = m_document.key();
    // An unsaved document has no path: its key serves as the name, its folder is empty, and its
    // links are resolved against the current directory.
    const QString name = path.isEmpty() ? key : QFileInfo(path).fileName();
    const QString folder = path.isEmpty() ? QString() : QFileInfo(path).absolutePath() + QLatin1Char('/');
    m_page->caption()->setText(nrv::texts().general(239) + QLatin1Char(' ') + name);
    const QString text = editor->buffer().text();

    QString collected;
    QStringList sheets;
    if (path.endsWith(QLatin1String(".css"), Qt::CaseInsensitive)) {
        // The sheet itself: its text as the editor holds it, unsaved changes too.
        collected = styles::sheetLines(text, path);
    } else {
        // The newline drops a definition that the blocks left unclosed, so the first sheet line
        // starts with its bar and is recognised as a sheet's.
        collected = styles::styleBlockText(text) + QLatin1Char('\n');
        QList<styles::SheetLink> links = styles::linkedSheets(text, folder.isEmpty() ? QDir::currentPath() : folder);
        if (afterEdits) {
            // A sheet linked since the last asked refresh waits for the next one.
            for (styles::SheetLink& link : links)
                link.ticked = m_sheetChoice.value(link.path, false);
        } else if (!links.isEmpty()) {
            m_page->caption()->setText(QStringLiteral("Jelöld be a beolvasandó stílusállományokat"));
            // A cancel returns before m_sheetChoice, m_choiceFor and m_listedFor are touched, so
            // the choice made earlier stays in force.
            if (!m_chooseSheets(links)) {
                m_page->caption()->setText(nrv::texts().general(286));
                return;
            }
        }
        if (!afterEdits) {
            m_sheetChoice.clear();
            for (const styles::SheetLink& link : links)
                m_sheetChoice.insert(link.path, link.ticked);
        }
        for (const styles::SheetLink& link : links)
            if (link.ticked)
                sheets << link.path;
    }
    if (!afterEdits)
        m_choiceFor = key;

    m_run = 1;
    m_page->stopButton()->show();
    // Needed for processEvents below: it can run whatever destroys the window, which owns this
    // object as its parent, and after that no member may be touched.
    QPointer<StyleManagerFeature> alive(this);
    for (const QString& sheet : sheets) {
        const bool web = isAddress(sheet);
        const QString missing = styles::sheetName(sheet) + QLatin1String(" |") + sheet;
        if (!web && !QFileInfo(sheet).isFile()) {
            m_page->missing()->addItem(missing);
            continue;
        }
        m_page->caption()->setText(web ? nrv::texts().general(198).replace(QLatin1String("%s"), sheet)
                                       : nrv::texts().general(239) + QLatin1Char(' ') + styles::sheetName(sheet));
        // The stop button is pressed between sheets.
        QApplication::processEvents();
        if (!alive)
            return;
        QString css;
        if (web && afterEdits) {
            // Typing downloads nothing: the text read at the last asked refresh serves.
            const auto kept = m_webText.constFind(sheet);
            if (kept == m_webText.constEnd()) {
                m_page->missing()->addItem(missing);
                continue;
            }
            css = *kept;
        } else if (web) {
            if (m_run == 2 || !m_download(sheet, css)) {
                m_page->missing()->addItem(missing);
                continue;
            }
            // Kept under the full address, the same text that parseDefinitions puts into the
            // folder of a web row. openDefinition and the reads after edits look it up by that.
            m_webText.insert(sheet, css);
        } else {
            QFile file(sheet);
            if (!file.open(QIODevice::ReadOnly)) {
                nrv::messages().showInfo(file.errorString(), MessageLevel::Error);
                continue;
            }
            css = bodyBytesToText(file.readAll());
        }
        collected += styles::sheetLines(css, sheet);
    }
    m_page->stopButton()->hide();
    m_run = 0;

    m_rows = styles::parseDefinitions(collected, name, folder);
    fillGrid();
    const bool none = m_rows.isEmpty() && m_page->missing()->count() == 0;
    m_page->caption()->setText(none ? nrv::texts().general(240) : nrv::texts().general(286));
    m_page->caption()->setCursor(none ? Qt::PointingHandCursor : Qt::ArrowCursor);
    m_page->gridArea()->setVisible(!none);
    m_listedFor = none ? QString() : key;
    m_page->missing()->setVisible(m_page->missing()->count() > 0);
    // The declarations are left out of the comparison because they may be what was edited. If a
    // source has the same selector twice, the first one is chosen.
    if (afterEdits && !chosen.selector.isEmpty())
        for (int i = 0; i < m_rows.size(); ++i)
            if (m_rows[i].selector == chosen.selector && m_rows[i].file == chosen.file && m_rows[i].folder == chosen.folder) {
                selectRow(i);
                break;
            }
    // Has to come after the sheets are read: applyTestView also shows the left panel for missing
    // sheets alone, and their number is known only now.
    setTestView(nrv::settings().flag(Setting::StyleTestView));
}

// Grid row i must show m_rows[i], since currentRow uses the grid's row as an index; a new order
// therefore has to be made in m_rows first, as sortBy does. Signals are blocked so that
// rowSelected runs once, at the end, and not while the grid is half filled.
void StyleManagerFeature::fillGrid()
{
    QTableWidget* grid = m_page->grid();
    const QSignalBlocker quiet(grid);
    grid->setRowCount(int(m_rows.size()));
    for (int i = 0; i < m_rows.size(); ++i) {
        const styles::Definition& d = m_rows[i];
        int column = 0;
        for (const QString& cell : {d.selector, d.declarations, d.file, d.folder})
            grid->setItem(i, column++, new QTableWidgetItem(cell));
    }
    m_page->fitColumns();
    grid->clearSelection();
    rowSelected();
}

int StyleManagerFeature::currentRow() const
{
    // No row is chosen before the page is first shown.
    const StyleManagerPage* page = m_page.ifMade();
    if (!page)
        return -1;
    const int row = page->grid()->currentRow();
    // The grid can keep a current cell after its selection is cleared, so both are asked. The
    // upper bound matters while m_rows is already cleared and the grid still holds the rows of the
    // last read.
    return page->grid()->selectionModel()->hasSelection() && row >= 0 && row < m_rows.size() ? row : -1;
}

void StyleManagerFeature::selectRow(int row)
{
    m_page->grid()->selectRow(row);
    m_page->grid()->setCurrentCell(row, 0);
}

// Gives an empty text when no usable row is chosen. With Shift the whole selector goes in
// unquoted; otherwise the class name, or the full selector if StyleFullName is set, is quoted
// first. For ".box p" that means ".box p" with Shift and a quoted "box" without it, and the result
// is then put into the mask.
QString StyleManagerFeature::insertReference(bool shift) const
{
    const int row = currentRow();
    if (row < 0 || m_rows[row].selector.isEmpty())
        return QString();
    const styles::Definition& d = m_rows[row];
    QString reference;
    if (shift) {
        reference = d.selector;
    } else {
        const QString name = nrv::settings().flag(Setting::StyleFullName) ? d.selector : styles::className(d.selector);
        if (name.isEmpty())
            return QString();
        reference = quoteValue(name, QStringLiteral(" "),
                               {nrv::settings().flag(Setting::EditorBorderChars), nrv::settings().text(Setting::EditorBorderChar)});
    }
    return styles::insertText(nrv::settings().text(Setting::StyleMask), reference);
}

// Brings the commands, the hint and the preview in line with the chosen row. It also runs before
// the page is made and after the grid is filled, so having no row is a normal case that switches
// the commands off.
void StyleManagerFeature::rowSelected()
{
    // The page an earlier run showed in the browsers has done its job.
    if (TestPrograms* programs = nrv::testPrograms())
        programs->discardPageCopy();
    const int row = currentRow();
    const bool has = row >= 0 && !m_rows[row].selector.isEmpty();
    for (ActionId id : {cmd::mi_css2, cmd::mi_css3, cmd::mi_css5, cmd::mi_css6, cmd::mi_css14})
        m_actions.setEnabled(id, has);
    if (StyleManagerPage* page = m_page.ifMade())
        page->grid()->setToolTip(row >= 0 ? styles::describe(m_rows[row]) : QString());
    showTestPage();
}

// The class name is used whatever StyleFullName says, because styles::testPage puts it where the
// mask asks for the quoted class. Without a row or with an empty selector the text is empty, and
// runTestPage stops on that.
QString StyleManagerFeature::testPageText() const
{
    const int row = currentRow();
    if (row < 0 || m_rows[row].selector.isEmpty())
        return QString();
    const styles::Definition& d = m_rows[row];
    const QString quoted = quoteValue(styles::className(d.selector), QStringLiteral(" "),
                                      {nrv::settings().flag(Setting::EditorBorderChars), nrv::settings().text(Setting::EditorBorderChar)});
    return styles::testPage(d, quoted, nrv::settings().text(Setting::StyleCSSTestMask), backgrounds[m_background]);
}

void StyleManagerFeature::showTestPage()
{
    if (!m_page.made())
        return;
    const int row = currentRow();
    if (!nrv::settings().flag(Setting::StyleTestView) || row < 0) {
        m_page->testView()->clear();
        return;
    }
    // Set before the text, so that relative files named by the page are looked for in the folder
    // of this row's sheet.
    m_page->testView()->setSearchPaths({styles::baseOf(m_rows[row])});
    m_page->testView()->setHtml(testPageText());
}

void StyleManagerFeature::runTestPage()
{
    const QString page = testPageText();
    if (page.isEmpty())
        return;
    TestPrograms* programs = nrv::testPrograms();
    if (!programs) {
        nrv::messages().showInfo(QStringLiteral("A tesztprogramok listája nem érhető el."), MessageLevel::Warning);
        return;
    }
    // Three pixels above the mouse, so that the pointer rests on the first item.
    programs->popupForPage(page, QCursor::pos() - QPoint(0, 3));
}

// Shift is read at the moment the command runs, wherever the command came from. A read-only editor
// gets no text but still takes the focus.
void StyleManagerFeature::insertReferenceCommand()
{
    EditorView* editor = m_document.view();
    if (!editor) {
        nrv::messages().showInfo(nrv::texts().message(161), MessageLevel::Plain, {.asDialog = true});
        return;
    }
    const QString text = insertReference(QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier));
    if (text.isEmpty())
        return;
    if (!editor->isReadOnly()) {
        editor->buffer().beginUndoAction();
        editor->replaceSelectedText(text);
        editor->buffer().endUndoAction();
    }
    editor->takeFocus();
}

// Shows the definition of the chosen row, opening its file if needed. It returns true even when
// the selector was not found and the caret went to the end of the text; otherwise the caret stands
// behind the selector, which createOrCopy builds on.
bool StyleManagerFeature::openDefinition()
{
    if (EditorView* e = m_document.view(); e && !m_document.fileName().isEmpty()) {
        m_backFile = m_document.fileName();
        m_backCaret = e->caretIndex();
        if (m_actions.contains(cmd::mi_css4)) {
            // Just the last part of the old hint is kept, so the newly remembered file replaces
            // the earlier one: "a.css|Back" becomes "b.css|Back" and does not grow into a chain.
            m_actions.setHint(cmd::mi_css4, m_backFile + QLatin1Char('|') + m_actions.hint(cmd::mi_css4).section(QLatin1Char('|'), -1));
            m_actions.setEnabled(cmd::mi_css4, true);
        }
    }
    const int row = currentRow();
    if (row < 0 || m_rows[row].selector.isEmpty())
        return false;
    const styles::Definition d = m_rows[row];
    QString file;
    if (isAddress(d.folder)) {
        // A web sheet is opened from a copy of the program's own, never over a user's file.
        const auto text = m_webText.constFind(d.folder);
        if (text == m_webText.constEnd())
            return false;
        file = m_webCopies.value(d.folder);
        if (file.isEmpty()) {
            if (!m_copies)
                m_copies = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/norvane-css-XXXXXX"));
            file = m_copies->filePath(styles::safeFileName(d.file));
            // Sheets from different addresses can share a name; the second one gets "2_" in front,
            // the next "3_".
            for (int n = 2; QFileInfo::exists(file); ++n)
                file = m_copies->filePath(QString::number(n) + QLatin1Char('_') + styles::safeFileName(d.file));
            QString error;
            if (!m_copies->isValid() || !AtomicFile::write(file, text->toUtf8(), &error)) {
                nrv::messages().showInfo(nrv::texts().message(23) + QLatin1Char('\n') + file, MessageLevel::Information,
                                         {.asDialog = true});
                return false;
            }
            m_webCopies.insert(d.folder, file);
        }
    } else {
        file = d.folder + d.file;
    }
    // For an unsaved document the folder is empty and the file is its key. If that names no file
    // on disk, nothing is opened and the search goes on in the active document.
    if (!file.isEmpty() && file != m_document.fileName() && QFileInfo(file).isFile())
        m_opener.openFile(file);
    EditorView* editor = m_document.view();
    if (!editor)
        return false;
    const QString text = editor->buffer().text();
    const qsizetype at =
        styles::findDefinition(text, d.selector, m_document.fileName().endsWith(QLatin1String(".css"), Qt::CaseInsensitive));
    if (at < 0)
        editor->goToTextEnd();
    else {
        editor->setSelStart(int(at));
        editor->ensureCursorPosVisible();
    }
    editor->takeFocus();
    return true;
}

// Needs a place noted by openDefinition and an active document that has a file name. The place is
// not cleared, so going back can be repeated.
void StyleManagerFeature::goBack()
{
    EditorView* editor = m_document.view();
    if (!editor || m_document.fileName().isEmpty() || m_backFile.isEmpty())
        return;
    if (m_backFile != m_document.fileName())
        m_opener.openFile(m_backFile);
    // If the remembered file did not become the active document, the caret must stay where it is,
    // as the noted position means nothing in another text.
    if (m_backFile != m_document.fileName())
        return;
    if (EditorView* e = m_document.view()) {
        e->setSelStart(std::min(m_backCaret, e->buffer().textLength()));
        e->ensureCursorPosVisible();
        e->takeFocus();
    }
}

// Puts a new or copied definition behind the chosen one and leaves the caret where the name is to
// be typed. If openDefinition did not find the selector, the caret is at the end of the text, no
// closing brace follows, and nothing is inserted.
void StyleManagerFeature::createOrCopy(bool copy, bool fromAction)
{
    EditorView* editor = m_document.view();
    const int row = currentRow();
    if (!editor || editor->isReadOnly() || row < 0 || m_rows[row].selector.isEmpty())
        return;
    const styles::Definition d = m_rows[row];
    // Taken before the jump, which moves the caret and may change the document. For a new
    // definition this text becomes the declarations.
    const QString selected = m_document.selectedText();
    if (!openDefinition() || !fromAction)
        return;
    editor = m_document.view();
    if (!editor || editor->isReadOnly())
        return;
    const QString text = editor->buffer().text();
    const qsizetype close = text.indexOf(QLatin1Char('}'), editor->caretIndex());
    if (close < 0)
        return;
    const int after = int(close + 1);
    editor->setSelStart(after);
    // Example for copying ".a" in the text ".a {x}" with a line end of one character: the closing
    // brace is at 5, so `after` is 6; the inserted text starts with the line end and a dot, nameAt
    // is 2, and the caret goes to 8, right behind the dot. A new definition gets no dot, so its
    // nameAt is just the length of the line end.
    int nameAt = 0;
    const QString lineEnd = text.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    const QString insert = copy ? styles::copyText(d, lineEnd, &nameAt) : lineEnd + QLatin1String(" {") + selected + QLatin1Char('}');
    if (!copy)
        nameAt = int(lineEnd.size());
    editor->buffer().beginUndoAction();
    editor->replaceSelectedText(insert);
    editor->buffer().endUndoAction();
    editor->setSelStart(after + nameAt);
    editor->ensureCursorPosVisible();
    editor->takeFocus();
}

// May be called before the page is made: the setting and the command's tick are brought up to
// date, and whenMade applies the rest later.
void StyleManagerFeature::setTestView(bool on)
{
    nrv::settings().setFlag(Setting::StyleTestView, on);
    m_actions.setChecked(cmd::mi_css7, on);
    if (m_page.made())
        applyTestView(on);
}

void StyleManagerFeature::applyTestView(bool on)
{
    m_page->testView()->setVisible(on);
    m_page->leftPanel()->setVisible(on || m_page->missing()->count() > 0);
    // isVisibleTo is asked because the page itself may still be hidden. A panel to which the
    // splitter gives no width would stay unseen, so it gets the stored width or else 151: on a
    // page 500 wide that makes 151 and 349, on one 200 wide 151 for both.
    if (m_page->leftPanel()->isVisibleTo(m_page.get()) && m_page->splitter()->sizes().value(0) == 0) {
        const int left = nrv::settings().integer(Setting::StyleRightWidth) > 0 ? nrv::settings().integer(Setting::StyleRightWidth) : 151;
        m_page->splitter()->setSizes({left, std::max(left, m_page->width() - left)});
    }
    showTestPage();
    m_page->fitColumns();
}

// Just one of the five commands may be ticked, so the ticks of the others are taken off here. The
// choice is not written to the settings; the constructor starts with mi_css9 ticked.
void StyleManagerFeature::chooseBackground(int choice)
{
    const OwnedId<Area::Html> colours[] = {cmd::mi_css9, cmd::mi_css10, cmd::mi_css11, cmd::mi_css12, cmd::mi_css13};
    for (int i = 0; i < 5; ++i)
        m_actions.setChecked(colours[i], i == choice);
    m_background = choice;
    showTestPage();
}

// The sort is stable, so rows that are equal in this column keep the order of an earlier sort.
// Refilling the grid clears the selection. The order is not remembered: the next read lists the
// rows in the order of their sources again.
void StyleManagerFeature::sortBy(int column)
{
    std::stable_sort(m_rows.begin(), m_rows.end(), [column](const styles::Definition& a, const styles::Definition& b) {
        const QString& x = column == 0 ? a.selector : column == 1 ? a.declarations : a.file;
        const QString& y = column == 0 ? b.selector : column == 1 ? b.declarations : b.file;
        return QString::localeAwareCompare(x, y) < 0;
    });
    fillGrid();
}
