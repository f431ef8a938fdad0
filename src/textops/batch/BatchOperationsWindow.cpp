/*
 * Walks the user through a batch: pick files, pick operations and a destination, then watch the
 * log. The chosen operations live in m_selection, and the chosen tree only mirrors it: a change
 * goes to m_selection first, then the tree is rebuilt. start() copies files, operations and
 * settings into a BatchRequest and hands it to a BatchWorker on its own thread, which reports back
 * through signals to addRow() and batchDone(). Worker and thread stay allocated after a batch
 * until waitForBatch() deletes them; start() and the destructor both call it.
 */
#include "textops/batch/BatchOperationsWindow.h"

#include "documents/view/DocumentTabs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QThread>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/ProcessFlags.h"
#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/routines/DesktopActions.h"
#include "documents/model/Document.h"
#include "documents/model/DocumentRegistry.h"
#include "core/SoftAssert.h"
#include "documents/backup/BackupJob.h"
#include "documents/save/OutsideChanges.h"
#include "platform/FileDialogs.h"
#include "platform/InputAndClipboard.h"
#include "platform/ProgramIcons.h"
#include "textops/batch/BatchWorker.h"

namespace {
// OfferedIndexRole is a position in m_offeredOperations, or -1 on a row that is no operation.
// KindRole and IndexRole together address a chosen operation: which list of m_selection, and the
// position in it.
constexpr int OfferedIndexRole = Qt::UserRole;
constexpr int KindRole = Qt::UserRole + 1;
constexpr int IndexRole = Qt::UserRole + 2;

// The order must match the header labels in buildLogPage() and the cells array in addRow(), which
// both fill the columns by position.
enum LogColumn { ErrorColumn = 0, FileColumn = 1, ResultColumn = 2, BackupColumn = 3 };

QString word(int n)
{
    return nrv::texts().word(n);
}

QPushButton* button(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}
} // namespace

BatchOperationsWindow::BatchOperationsWindow(ActiveDocument& active, DocumentOpener& opener, DocumentRegistry& documents,
                                             BackupStore* store, QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Window | Qt::WindowStaysOnTopHint), m_active(active), m_opener(opener), m_documents(documents), m_store(store)
{
    setObjectName(QStringLiteral("frmgroupoperations"));
    setModal(false);
    // The widgets must exist before the trees are filled: fillChosenTree() ends in
    // updateBackupBox(), which uses the backup box and the log table.
    build();
    fillOfferedTree();
    fillChosenTree();
    showPage(FilesPage);
    resize(820, 560);
}

BatchOperationsWindow::~BatchOperationsWindow()
{
    // The window goes with the program: the batch stops after its file in hand, unheard.
    if (m_thread)
        disconnect(m_thread, nullptr, this, nullptr);
    // Only the connections to this window are cut. The worker's link to QThread::quit stays,
    // because without it the thread's event loop would not end and waitForBatch() below would
    // block for good.
    if (m_worker) {
        disconnect(m_worker, nullptr, this, nullptr);
        m_worker->requestStop();
    }
    waitForBatch();
}

void BatchOperationsWindow::build()
{
    auto* layout = new QVBoxLayout(this);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("page"));
    // The pages are added in the order of the Page enum, since showPage() uses its values directly
    // as stack indexes.
    m_pages->addWidget(buildFilesPage());
    m_pages->addWidget(buildOperationsPage());
    m_pages->addWidget(buildLogPage());
    layout->addWidget(m_pages, 1);

    // The file in hand while a batch runs, and the stop button.
    m_progress = new QWidget(this);
    m_progress->setObjectName(QStringLiteral("pBackground"));
    auto* progressRow = new QHBoxLayout(m_progress);
    progressRow->setContentsMargins(0, 0, 0, 0);
    m_status = new QLabel(m_progress);
    m_status->setObjectName(QStringLiteral("lblactoperation"));
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* stop = button(QStringLiteral("btnstop"), QStringLiteral("Leállítás"), m_progress);
    connect(stop, &QPushButton::clicked, this, [this] {
        // A plain call on the window's thread, made while run() occupies the worker's thread. The
        // worker exists only from the first start() on, hence the check.
        if (m_worker)
            m_worker->requestStop();
    });
    progressRow->addWidget(m_status, 1);
    progressRow->addWidget(stop);
    m_progress->hide();
    layout->addWidget(m_progress);

    auto* buttons = new QHBoxLayout;
    auto* general = new QToolButton(this);
    general->setObjectName(QStringLiteral("SXSkinButton1"));
    general->setText(QStringLiteral("Általános műveletek"));
    general->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(general);
    menu->setObjectName(QStringLiteral("popgrpop"));
    const char* captions[] = {"Állomány elérési útvonalak Vágólapra", "Állomány elérési útvonalak új állományba",
                              "Megjelenítés fájlkezelőben"};
    for (int i = 0; i < 3; ++i) {
        QAction* a = menu->addAction(QString::fromUtf8(captions[i]));
        a->setObjectName(QStringLiteral("mi_op%1").arg(i + 1));
        // i is captured by value, so each entry keeps its own number: the first calls
        // generalAction(1), the third generalAction(3).
        connect(a, &QAction::triggered, this, [this, i] { generalAction(i + 1); });
    }
    general->setMenu(menu);
    buttons->addWidget(general);
    auto* reset = button(QStringLiteral("btnnew"), word(35), this);
    connect(reset, &QPushButton::clicked, this, &BatchOperationsWindow::reset);
    buttons->addWidget(reset);
    buttons->addStretch(1);
    m_prev = button(QStringLiteral("btnprev"), word(69), this);
    connect(m_prev, &QPushButton::clicked, this, &BatchOperationsWindow::previous);
    m_next = button(QStringLiteral("btnnext"), word(42), this);
    connect(m_next, &QPushButton::clicked, this, &BatchOperationsWindow::next);
    auto* cancel = button(QStringLiteral("btncancel"), word(2), this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    buttons->addWidget(m_prev);
    buttons->addWidget(m_next);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

QWidget* BatchOperationsWindow::buildFilesPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pg1"));
    auto* row = new QHBoxLayout(page);
    m_files = new QListWidget(page);
    m_files->setObjectName(QStringLiteral("lstfiles"));
    m_files->setSelectionMode(QAbstractItemView::ExtendedSelection);
    row->addWidget(m_files, 1);
    auto* column = new QVBoxLayout;
    auto* loaded = button(QStringLiteral("btngrpop3"), word(167), page);
    connect(loaded, &QPushButton::clicked, this, &BatchOperationsWindow::addLoadedFiles);
    auto* current = button(QStringLiteral("btngrpop1"), word(168), page);
    connect(current, &QPushButton::clicked, this, &BatchOperationsWindow::addActiveFile);
    auto* open = button(QStringLiteral("btngrpop4"), word(7), page);
    connect(open, &QPushButton::clicked, this, [this] {
        const QStringList chosen = QFileDialog::getOpenFileNames(this, word(7), startFolder());
        addFiles(chosen);
    });
    auto* remove = button(QStringLiteral("btngrpop5"), word(18), page);
    // selectedItems() returns a list of its own, and deleting an item also takes it out of the
    // widget, so the loop does not trip over the shrinking selection.
    connect(remove, &QPushButton::clicked, this, [this] { qDeleteAll(m_files->selectedItems()); });
    auto* load = button(QStringLiteral("btngrpop6"), word(31), page);
    connect(load, &QPushButton::clicked, this, [this] {
        for (QListWidgetItem* item : m_files->selectedItems()) {
            // Read before each file, so a long selection stops opening once the flag is set.
            if (nrv::closingFlag)
                break;
            m_opener.openFile(item->text());
        }
    });
    for (QPushButton* b : {loaded, current, open, remove, load})
        column->addWidget(b);
    column->addStretch(1);
    row->addLayout(column);
    return page;
}

QWidget* BatchOperationsWindow::buildOperationsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pg2"));
    auto* layout = new QVBoxLayout(page);
    auto* trees = new QHBoxLayout;
    m_offered = new QTreeWidget(page);
    m_offered->setObjectName(QStringLiteral("tvop"));
    m_chosen = new QTreeWidget(page);
    m_chosen->setObjectName(QStringLiteral("tvopselected"));
    for (QTreeWidget* t : {m_offered, m_chosen}) {
        t->setHeaderHidden(true);
        // Double-click already means choose or modify here; with the default setting it would also
        // fold and unfold the node.
        t->setExpandsOnDoubleClick(false);
        trees->addWidget(t, 1);
    }
    connect(m_offered, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { chooseOperation(item); });
    connect(m_chosen, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { modifyOperation(item); });
    auto* side = new QVBoxLayout;
    auto* del = button(QStringLiteral("btndel"), word(18), page);
    connect(del, &QPushButton::clicked, this, [this] { removeOperation(m_chosen->currentItem()); });
    auto* modify = button(QStringLiteral("btnmodify"), word(66), page);
    connect(modify, &QPushButton::clicked, this, [this] { modifyOperation(m_chosen->currentItem()); });
    side->addWidget(del);
    side->addWidget(modify);
    side->addStretch(1);
    trees->addLayout(side);
    layout->addLayout(trees, 1);

    auto* options = new QGroupBox(page);
    options->setObjectName(QStringLiteral("grpopt"));
    auto* grid = new QVBoxLayout(options);
    m_backup = new QCheckBox(QStringLiteral("Biztonsági mentés készítése a csoportos művelet előtt"), options);
    m_backup->setObjectName(QStringLiteral("chk_grpop3"));
    m_backup->setChecked(true);
    // Both radio buttons have the same parent, the group box, which is what makes Qt treat them as
    // exclusive. Giving one of them another parent would let both be checked.
    m_inPlace = new QRadioButton(QStringLiteral("Eredeti állományba"), options);
    m_inPlace->setObjectName(QStringLiteral("chk_grpop1"));
    m_toFolder = new QRadioButton(QStringLiteral("Ez a könyvtár"), options);
    m_toFolder->setObjectName(QStringLiteral("chk_grpop2"));
    m_toFolder->setChecked(true);
    m_folder = new QLineEdit(QDir(ProgramFolders::dataDir()).filePath(QStringLiteral("ModifiedFiles")), options);
    m_folder->setObjectName(QStringLiteral("edtgrpop2"));
    auto* browse = button(QStringLiteral("btngrpop2"), QStringLiteral("..."), options);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString folder = selectFolder(this, m_folder->text(), m_toFolder->text());
        // An empty result leaves the old folder and the radio choice alone; picking a folder also
        // switches the destination to it.
        if (!folder.isEmpty()) {
            m_folder->setText(QDir::toNativeSeparators(folder));
            m_toFolder->setChecked(true);
        }
    });
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_toFolder);
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(browse);
    grid->addWidget(m_backup);
    grid->addWidget(m_inPlace);
    grid->addLayout(folderRow);
    layout->addWidget(options);
    return page;
}

QWidget* BatchOperationsWindow::buildLogPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pg4"));
    auto* layout = new QVBoxLayout(page);
    m_log = new QTableWidget(0, 4, page);
    m_log->setObjectName(QStringLiteral("sglog"));
    m_log->setHorizontalHeaderLabels({word(4), word(27), QStringLiteral("Eredmény"), nrv::texts().general(226)});
    m_log->verticalHeader()->hide();
    m_log->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_log->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_log->horizontalHeader()->setStretchLastSection(false);
    // The result column is hidden by layoutLog(), so the box under the table is where the current
    // row's result is read. m_logText is created only further down, which works because the table
    // has no rows yet and its current cell cannot change before then. Row -1, meaning no current
    // cell, empties the box.
    connect(m_log, &QTableWidget::currentCellChanged, this, [this](int row) {
        const QTableWidgetItem* result = row >= 0 ? m_log->item(row, ResultColumn) : nullptr;
        m_logText->setPlainText(result ? result->text() : QString());
    });
    layout->addWidget(m_log, 3);
    m_logText = new QPlainTextEdit(page);
    m_logText->setObjectName(QStringLiteral("memolog"));
    m_logText->setReadOnly(true);
    layout->addWidget(m_logText, 1);
    auto* save = button(QStringLiteral("btnlogsave"), nrv::texts().general(299), page);
    connect(save, &QPushButton::clicked, this, &BatchOperationsWindow::saveLog);
    auto* row = new QHBoxLayout;
    row->addWidget(save);
    row->addStretch(1);
    layout->addLayout(row);
    return page;
}

void BatchOperationsWindow::fillOfferedTree()
{
    m_offered->clear();
    m_offeredOperations.clear();
    // A std::function rather than a plain lambda, so that the body can call itself by name for the
    // children.
    const std::function<void(QTreeWidgetItem*, const BatchOperationNode&, const QString&)> add =
        [&](QTreeWidgetItem* parent, const BatchOperationNode& node, const QString& group) {
            auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_offered);
            item->setText(0, node.operation.displayText());
            item->setData(0, OfferedIndexRole, -1);
            if (node.operation.isOperation()) {
                // The size before the append is the index the operation is about to get: the first
                // one found gets 0, the next 1. The list and the tree must therefore be filled
                // together.
                item->setData(0, OfferedIndexRole, int(m_offeredOperations.size()));
                m_offeredOperations.append({node.operation, group});
            }
            for (const BatchOperationNode& child : node.children)
                add(item, child, parent ? node.operation.caption : QString());
        };
    for (const BatchOperationNode& root : BatchOperations::available())
        add(nullptr, root, QString());
    m_offered->expandAll();
}

// Rebuilds the tree from m_selection. This deletes all its items, so a QTreeWidgetItem pointer
// taken from it earlier must not be used after the call. Rebuilding also renumbers the rows: after
// removing index 0 of three, the other two carry 0 and 1 again.
void BatchOperationsWindow::fillChosenTree()
{
    m_chosen->clear();
    const QString captions[] = {QStringLiteral("Szövegkezelő műveletek"), QStringLiteral("Állománykezelő műveletek")};
    const int kinds[] = {BatchOperation::TextOperation, BatchOperation::FileOperation};
    for (int k = 0; k < 2; ++k) {
        auto* top = new QTreeWidgetItem(m_chosen, {captions[k]});
        // Marks the two headings, so that modifyOperation() and removeOperation() can tell them
        // from operations.
        top->setData(0, KindRole, BatchOperation::Group);
        const QList<BatchOperation>& list = m_selection.operations(kinds[k]);
        for (int i = 0; i < list.size(); ++i) {
            auto* item = new QTreeWidgetItem(top, {list.at(i).displayText()});
            item->setData(0, KindRole, kinds[k]);
            item->setData(0, IndexRole, i);
        }
        top->setExpanded(true);
    }
    updateBackupBox();
}

int BatchOperationsWindow::currentPage() const
{
    return m_pages->currentIndex();
}

// False before the first batch and also after one has ended, although m_worker still points to the
// finished worker until waitForBatch() deletes it.
bool BatchOperationsWindow::isRunning() const
{
    return m_worker && m_worker->isRunning();
}

QStringList BatchOperationsWindow::files() const
{
    QStringList out;
    for (int i = 0; i < m_files->count(); ++i)
        out.append(m_files->item(i)->text());
    return out;
}

void BatchOperationsWindow::addFiles(const QStringList& files)
{
    // A name already listed is selected instead of added twice.
    QListWidgetItem* last = nullptr;
    for (const QString& file : files) {
        if (file.isEmpty())
            continue;
        // Names are compared by exact case, so two spellings of one path that differ only in case
        // make two entries. A name repeated within the given list is caught too, since the first
        // one is already in the widget when the second is looked up.
        const QList<QListWidgetItem*> found = m_files->findItems(file, Qt::MatchExactly | Qt::MatchCaseSensitive);
        last = found.isEmpty() ? new QListWidgetItem(file, m_files) : found.first();
    }
    if (last) {
        m_files->clearSelection();
        last->setSelected(true);
        m_files->setCurrentItem(last);
    }
}

// Takes the tabs' files if setTabs() was called, else the registry's paths. Empty paths and names
// already listed are skipped, and unlike addFiles() it leaves the selection alone.
void BatchOperationsWindow::addLoadedFiles()
{
    for (const QString& path : m_tabs ? m_tabs->files() : m_documents.paths())
        if (!path.isEmpty() && m_files->findItems(path, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty())
            new QListWidgetItem(path, m_files);
}

void BatchOperationsWindow::addActiveFile()
{
    const QString file = m_active.fileName();
    // With no document, or one that has no file name yet, there is nothing to add, so the user is
    // asked for files instead.
    if (m_active.documentCount() == 0 || file.isEmpty()) {
        addFiles(QFileDialog::getOpenFileNames(this, word(7), startFolder()));
        return;
    }
    addFiles({file});
}

QString BatchOperationsWindow::startFolder() const
{
    const QString file = m_active.fileName();
    return file.isEmpty() ? ProgramFolders::programDir() : QFileInfo(file).absolutePath();
}

// Asks for a parameter with the dialog that suits the operation. An empty `current` means the
// operation is being added, a filled one that its value is being changed and serves as the
// starting point. Callers treat an empty value as nothing to store.
QString BatchOperationsWindow::askValue(const BatchOperation& operation, const QString& current)
{
    QString value;
    if (operation.asksFile()) {
        const QString folder = current.isEmpty() ? startFolder() : QFileInfo(current).absolutePath();
        // An extra of zip gives the filter *.zip; without an extra no filter is set.
        const QString filter = operation.extra.isEmpty() ? QString() : QStringLiteral("*.") + operation.extra;
        value = selectSaveFile(this, folder, current.isEmpty() ? QString() : QFileInfo(current).fileName(), filter);
    } else if (operation.asksFolder()) {
        value = selectFolder(this, current.isEmpty() ? startFolder() : current, operation.caption);
    } else if (operation.asksInput()) {
        bool ok = false;
        const QString initial = current.isEmpty() ? operation.defaultValue : current;
        value = askForText(operation.caption, operation.prompt, initial, ok, -1, -1).trimmed();
        if (!ok && !current.isEmpty())
            value.clear(); // a cancelled change keeps the value
    }
    return value;
}

void BatchOperationsWindow::chooseOperation(QTreeWidgetItem* offered, const QString* value)
{
    if (!offered)
        return;
    const int index = offered->data(0, OfferedIndexRole).toInt();
    if (index < 0 || index >= m_offeredOperations.size())
        return;
    // A copy, because the caption and value are changed below while the offered entry must stay as
    // it is for the next choice.
    BatchOperation o = m_offeredOperations.at(index).first;
    // Kind and code identify an operation, so the same one cannot be chosen twice, not even with
    // another value; the value is changed through modifyOperation().
    if (m_selection.contains(o.kind, o.code)) {
        nrv::messages().showBox(nrv::texts().message(107));
        return;
    }
    o.caption = BatchOperations::chosenCaption(o, m_offeredOperations.at(index).second);
    if (o.asksParameter()) {
        o.value = value ? *value : askValue(o, QString());
        if (o.asksFile() && o.extra == QLatin1String("zip"))
            o.value = BatchOperations::zipName(o.value);
        // Emptiness is tested first, so a missing value ends quietly and only a wrong one brings
        // up the message of acceptsValue().
        if (o.value.isEmpty() || !acceptsValue(o, o.value))
            return;
    }
    m_selection.add(o);
    fillChosenTree();
}

bool BatchOperationsWindow::acceptsValue(const BatchOperation& operation, const QString& value)
{
    int width = 0, height = 0;
    bool number = false;
    // Only two operations have their value checked; others pass. A code page must be a whole
    // number above zero: 1250 passes, while 0, -5 and 12x fail. Whether such a code page exists is
    // not tested here. toInt() sets `number` before the right side of && reads it.
    const bool ok = operation.code == BatchOperation::ProgramIcon ? ProgramIcons::parseSize(value, width, height)
        : operation.code == BatchOperation::CodePage              ? value.toInt(&number) > 0 && number
                                                                  : true;
    if (!ok)
        nrv::messages().showBox(QStringLiteral("Érvénytelen érték: ") + value + QStringLiteral("\n") + operation.prompt);
    return ok;
}

void BatchOperationsWindow::modifyOperation(QTreeWidgetItem* chosen, const QString* value)
{
    if (!chosen)
        return;
    const int kind = chosen->data(0, KindRole).toInt();
    const int index = chosen->data(0, IndexRole).toInt();
    // Headings are turned away before the index is used, and the index is checked against the list
    // it belongs to.
    if (kind == BatchOperation::Group || index < 0 || index >= m_selection.operations(kind).size())
        return;
    // A reference into m_selection, so it is read only before replaceValue() or a removal changes
    // that list.
    const BatchOperation& o = m_selection.operations(kind).at(index);
    if (!o.asksParameter()) {
        removeOperation(chosen);
        return;
    }
    QString newValue = value ? *value : askValue(o, o.value);
    if (o.asksFile() && o.extra == QLatin1String("zip"))
        newValue = BatchOperations::zipName(newValue);
    if (newValue.isEmpty() || !acceptsValue(o, newValue))
        return;
    m_selection.replaceValue(kind, index, newValue);
    fillChosenTree();
}

void BatchOperationsWindow::removeOperation(QTreeWidgetItem* chosen)
{
    if (!chosen || chosen->data(0, KindRole).toInt() == BatchOperation::Group)
        return; // the two top-level nodes stay
    // Kind and index are both read from the item before fillChosenTree() deletes it; `chosen` is
    // invalid once this method returns.
    m_selection.remove(chosen->data(0, KindRole).toInt(), chosen->data(0, IndexRole).toInt());
    fillChosenTree();
}

void BatchOperationsWindow::updateBackupBox()
{
    // Backups guard rewritten files: only text operations rewrite.
    m_backup->setVisible(m_selection.hasTextOperations());
    layoutLog();
}

void BatchOperationsWindow::showPage(int page)
{
    m_pages->setCurrentIndex(page);
    m_prev->setEnabled(page > FilesPage);
    // On the log page next() closes the window, so the button takes another caption there.
    m_next->setText(page == LogPage ? word(10) : word(42));
}

void BatchOperationsWindow::next()
{
    switch (currentPage()) {
    case FilesPage:
        // With an empty file list the button does nothing, so the operations page is reached
        // through it only with at least one file.
        if (m_files->count() > 0)
            showPage(OperationsPage);
        break;
    case OperationsPage:
        start();
        break;
    default:
        close();
        break;
    }
}

void BatchOperationsWindow::previous()
{
    if (currentPage() > FilesPage)
        showPage(currentPage() - 1);
}

// Empties the files and the operations. The log, the destination and the backup tick stay, and a
// running batch goes on unaffected, because it works from its own copy of the request.
void BatchOperationsWindow::reset()
{
    m_files->clear();
    m_selection.clear();
    fillChosenTree();
    showPage(FilesPage);
}

void BatchOperationsWindow::start()
{
    if (isRunning()) {
        nrv::messages().showInfo(nrv::texts().message(67).replace(QStringLiteral("%s"), QStringLiteral("\n")), MessageLevel::Plain,
                                 {.asDialog = true, .toStatus = false, .refocus = true});
        return;
    }
    waitForBatch(); // a finished worker goes

    // Everything the batch needs is gathered here, on the window's thread, because the worker must
    // not read widgets while it runs.
    BatchRequest request;
    request.files = files();
    request.backup = m_selection.hasTextOperations() && m_backup->isChecked();
    request.targetFolder = m_toFolder->isChecked() ? QDir::fromNativeSeparators(m_folder->text().trimmed()) : QString();
    request.textOperations = m_selection.textOperations();
    request.fileOperations = m_selection.fileOperations();
    request.group = windowTitle();
    request.description = m_selection.description(request.group);
    // Files open in tabs are backed up from their current text, as their save would write it.
    if (request.backup)
        for (const QString& file : request.files)
            if (const Document* d = m_documents.find(file)) {
                BackupRequest taken;
                taken.file = file;
                BackupJob::takeDocument(taken, *d);
                request.openDocuments.insert(file, {taken.plain, taken.key, taken.defaultKey});
            }

    // Created without a parent, because Qt refuses to move an object that has one to another
    // thread. waitForBatch() therefore has to delete it.
    m_worker = new BatchWorker(std::move(request), m_store);
    m_thread = new QThread(this);
    m_worker->moveToThread(m_thread);
    // All connections are made before the thread starts, so no signal is missed. run() executes on
    // the new thread because the worker now lives there, while the label and this window receive
    // their signals queued on their own thread, where widgets may be touched.
    connect(m_thread, &QThread::started, m_worker, &BatchWorker::run);
    connect(m_worker, &BatchWorker::statusChanged, m_status, &QLabel::setText);
    connect(m_worker, &BatchWorker::rowDone, this, &BatchOperationsWindow::addRow);
    // Direct: quit is thread-safe, and a queued call would wait for the event loop waitForBatch blocks.
    connect(m_worker, &BatchWorker::finished, m_thread, &QThread::quit, Qt::DirectConnection);
    connect(m_thread, &QThread::finished, this, &BatchOperationsWindow::batchDone);
    // Puts back the plain caption, since the previous batch left its failure count in it.
    m_log->setHorizontalHeaderItem(ErrorColumn, new QTableWidgetItem(word(4)));
    m_progress->show();
    showPage(LogPage);
    // Ticking the backup box does not lay out the log by itself, so the backup column is shown or
    // hidden here to match this batch.
    layoutLog();
    m_thread->start();
}

void BatchOperationsWindow::addRow(const BatchLogRow& row)
{
    // Rows go to the end and nothing clears the table between batches, so a second batch continues
    // below the first.
    const int r = m_log->rowCount();
    m_log->insertRow(r);
    const QString cells[] = {row.error, row.file, row.result.trimmed(), row.backup};
    for (int c = 0; c < 4; ++c)
        m_log->setItem(r, c, new QTableWidgetItem(cells[c]));
    m_log->scrollToBottom();
}

void BatchOperationsWindow::batchDone()
{
    NRV_ASSERT(nrv::onGuiThread());
    // waitForBatch() delivers the pending events before it deletes the worker, so the count can
    // still be read when this runs from there.
    const int failures = m_worker ? m_worker->failures() : 0;
    m_log->setHorizontalHeaderItem(ErrorColumn, new QTableWidgetItem(word(4) + QStringLiteral(" (%1)").arg(failures)));
    m_progress->hide();
    // Brings the log back if the user paged away while the batch ran.
    showPage(LogPage);
    // Tabs of rewritten files notice the change.
    OutsideChanges::startBackgroundCheck(m_documents);
    emit batchFinished();
}

// Blocks until the thread ends, then frees thread and worker; with no batch it does nothing. The
// order matters: destroying a running QThread is fatal, and the worker may be deleted from this
// thread only once its own has stopped. Pending events are sent in between, so addRow() and
// batchDone(), and with it batchFinished, can run inside this call.
void BatchOperationsWindow::waitForBatch()
{
    if (m_thread) {
        m_thread->wait();
        QCoreApplication::sendPostedEvents(this); // the last rows and the end
        delete m_thread;
        m_thread = nullptr;
    }
    delete m_worker;
    m_worker = nullptr;
}

void BatchOperationsWindow::layoutLog()
{
    // Resizing can call this before the log page is built.
    if (!m_log)
        return;
    const bool backup = m_backup && m_selection.hasTextOperations() && m_backup->isChecked();
    const int backupWidth = backup ? 300 : 0;
    m_log->setColumnWidth(ErrorColumn, 70);
    m_log->setColumnHidden(ResultColumn, true);
    m_log->setColumnHidden(BackupColumn, !backup);
    m_log->setColumnWidth(BackupColumn, backupWidth);
    // The file column takes what is left, but at least 100. A viewport 800 wide gives 800 - 70 -
    // 300 = 430 with backups and 730 without; at 400 with backups only 30 would remain, so it gets
    // 100 and the table scrolls sideways.
    m_log->setColumnWidth(FileColumn, qMax(100, m_log->viewport()->width() - 70 - backupWidth));
}

void BatchOperationsWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    layoutLog();
}

// Opens the log as a new text, one line per row, without the captions. Only visible columns are
// written, so the hidden result column is left out, and the backup column too when it is hidden.
// An empty log opens nothing.
void BatchOperationsWindow::saveLog()
{
    const QString separator = nrv::settings().text(Setting::ProgramTextDelimiterChar);
    QStringList lines;
    for (int r = 0; r < m_log->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m_log->columnCount(); ++c)
            if (!m_log->isColumnHidden(c) && m_log->columnWidth(c) > 0)
                cells.append(m_log->item(r, c) ? m_log->item(r, c)->text() : QString());
        // Without a delimiter in the settings the cells would run together, so | is used.
        lines.append(cells.join(separator.isEmpty() ? QStringLiteral("|") : separator));
    }
    if (!lines.isEmpty())
        m_opener.openText(lines.join(QLatin1Char('\n')));
}

QString BatchOperationsWindow::fileListText() const
{
    return files().join(QLatin1Char('\n'));
}

// Serves the three menu entries: 1 copies the list to the clipboard, 2 opens it as a text, and any
// other number shows the files in the file manager, skipping those that no longer exist. The
// window closes afterwards, except when the list is empty, where nothing happens.
void BatchOperationsWindow::generalAction(int action)
{
    if (m_files->count() == 0)
        return;
    if (action == 1)
        setClipboardText(fileListText());
    else if (action == 2)
        m_opener.openText(fileListText());
    else
        for (const QString& file : files())
            if (QFileInfo::exists(file))
                revealInFileManager(file);
    close();
}
