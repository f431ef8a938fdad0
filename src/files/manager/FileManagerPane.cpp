/*
 * Shows one local folder in a grid and runs file operations on its rows. A folder change goes from
 * changeDir through startListing to launch, which starts a worker thread; its first rows and its
 * end come back as queued calls to showFirstBatch and listingFinished, which fill the model. One
 * worker reads at a time: m_worker stays set until listingFinished has taken its rows, and a
 * request made meanwhile waits in m_pending. The path box and m_requested run ahead of m_current,
 * which follows when a listing ends. The file operations take their names from collectSelection.
 * While m_optionsShown is set, the listing steps leave the stacked view alone, so the options page
 * stays in front.
 */
#include "files/manager/FileManagerPane.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QPointer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QStackedLayout>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "core/ProcessFlags.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/SoftAssert.h"
#include "core/messages/Messages.h"
#include "core/routines/DesktopActions.h"
#include "core/jobs/FileJobRunner.h"
#include "files/jobs/FileJobWork.h"
#include "files/manager/PaneOperations.h"
#include "files/manager/FileListModel.h"
#include "files/manager/FileListingWorker.h"
#include "files/manager/FolderReader.h"
#include "platform/FileDialogs.h"
#include "platform/InputAndClipboard.h"
#include "utils/TextPlaces.h"

namespace {
const QString kHelpKeyword = QStringLiteral("file-manager");
constexpr int kIconColumnWidth = 19;

// The result holds one icon per name in the same order, so an index into the names is also an
// index into the icons. The two names with a leading colon are handled apart from theme names.
QList<QIcon> iconsFor(const QStringList& names)
{
    static QFileIconProvider provider;
    QList<QIcon> icons;
    for (const QString& name : names) {
        if (name == QLatin1String(":parent")) {
            icons << QApplication::style()->standardIcon(QStyle::SP_FileDialogToParent);
        } else if (name == QLatin1String(":folder")) {
            icons << provider.icon(QFileIconProvider::Folder);
        } else {
            // A name can hold a theme icon and its fallback, parted by "|": "a|b" looks for a,
            // then for b. When neither is in the theme, the general file icon is used.
            QIcon icon = QIcon::fromTheme(name.section(QLatin1Char('|'), 0, 0), QIcon::fromTheme(name.section(QLatin1Char('|'), 1)));
            icons << (icon.isNull() ? provider.icon(QFileIconProvider::File) : icon);
        }
    }
    return icons;
}

QString lastComponent(const QString& folder)
{
    // "/home/docs" gives "docs". A root such as "/" has no file name, so the folder text itself
    // comes back and the caption is not left empty.
    const QString name = QFileInfo(folder).fileName();
    return name.isEmpty() ? folder : name;
}
} // namespace

// A runner that is passed in is not deleted by the pane; one made here is the pane's child and
// goes with it.
FileManagerPane::FileManagerPane(QWidget* parent, FileJobRunner* jobs) : QWidget(parent), m_jobs(jobs ? jobs : new FileJobRunner(this))
{
    setProperty("HelpKeyword", kHelpKeyword);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    auto* top = new QWidget(this);
    top->setProperty("HelpKeyword", kHelpKeyword);
    auto* topLay = new QVBoxLayout(top);
    topLay->setContentsMargins(0, 0, 0, 0);
    m_pathBox = new QComboBox(top);
    m_pathBox->setEditable(true);
    // startListing keeps the history itself, without duplicates; the box must not add typed text
    // on its own.
    m_pathBox->setInsertPolicy(QComboBox::NoInsert);
    m_pathBox->setProperty("HelpKeyword", kHelpKeyword);
    m_pathBox->setMinimumHeight(22);
    topLay->addWidget(m_pathBox);
    lay->addWidget(top);

    m_host = new QWidget(this);
    m_host->setProperty("HelpKeyword", kHelpKeyword);
    // The stack shows one page at a time: the grid, the caption while a folder is being read, or
    // the options page, which is added when first opened.
    m_hostStack = new QStackedLayout(m_host);
    m_hostStack->setContentsMargins(0, 0, 0, 0);
    m_model = new FileListModel(this);
    m_grid = new QTableView(m_host);
    m_grid->setModel(m_model);
    m_grid->setProperty("HelpKeyword", kHelpKeyword);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setShowGrid(false);
    m_grid->setWordWrap(false);
    m_grid->setIconSize(QSize(16, 16));
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(18);
    m_grid->verticalHeader()->setMinimumSectionSize(18);
    m_grid->horizontalHeader()->setSectionsClickable(true);
    m_grid->horizontalHeader()->setHighlightSections(false);
    // A larger minimum from the style could keep the icon column from its 16 or 19 pixels, and the
    // other columns from shrinking to 0 in a very narrow pane.
    m_grid->horizontalHeader()->setMinimumSectionSize(0);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_grid->setColumnWidth(0, 16);
    for (int c = 1; c < FileListModel::kFirstHiddenColumn; ++c)
        m_grid->setColumnWidth(c, 50);
    // The model has more columns than the grid shows. Those from kFirstHiddenColumn on are hidden
    // here, and the width code stops before them.
    for (int c = FileListModel::kFirstHiddenColumn; c < FileListModel::kColumns; ++c)
        m_grid->setColumnHidden(c, true);
    m_hostCaption = new QLabel(m_host);
    m_hostCaption->setAlignment(Qt::AlignCenter);
    m_hostStack->addWidget(m_grid);
    m_hostStack->addWidget(m_hostCaption);
    lay->addWidget(m_host, 1);

    m_clipboardBox = new QComboBox(this);
    m_clipboardBox->hide();
    lay->addWidget(m_clipboardBox);

    // Marked rows in the colour of setting 370.
    const QString marked = QLatin1Char('#') + nrv::settings().text(Setting::ProgramFontColorHighlighted).trimmed().remove(QLatin1Char('#'));
    // The setting may be written with or without "#": "00ff00" and "#00ff00" both become
    // "#00ff00". The length of 7 turns away short forms such as "#fff", which Qt would accept; the
    // dark red is used then.
    m_model->setMarkColor(QColor::isValidColor(marked) && marked.size() == 7 ? QColor(marked) : QColor(0xBF, 0, 0));
    m_host->installEventFilter(this);
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
    m_pathBox->lineEdit()->installEventFilter(this);
    // The signal does not carry the modifier keys, so they are read from the application at this
    // moment.
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            activateCurrent(QApplication::keyboardModifiers());
    });
    // The model sorts its own rows; it is given the current row and its answer becomes the current
    // one. launch reads the sort column and direction back from the model, so later listings keep
    // the order.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { setCurrentRow(m_model->sortBy(column, currentRow())); });
    // This signal comes from a choice by the user, not from setCurrentIndex, so startListing can
    // reorder the box without setting off another change.
    connect(m_pathBox, &QComboBox::activated, this, [this](int index) {
        const QString chosen = m_pathBox->itemText(index);
        if (FolderReader::cleanFolder(chosen) != m_current)
            changeDir(chosen);
    });
}

FileManagerPane::~FileManagerPane()
{
    // The worker reads the folder only; it ends at its next entry.
    if (m_worker) {
        // The worker is a child of the pane, and destroying a QThread that still runs aborts the
        // program. The request keeps the wait short.
        m_worker->requestInterruption();
        m_worker->wait();
    }
}

// Sets the folder without reading it: the grid, the path box and the saved path stay as they are
// until a listing is started.
void FileManagerPane::setCurrentFolder(const QString& folder)
{
    m_current = FolderReader::cleanFolder(folder);
}

int FileManagerPane::currentRow() const
{
    const QModelIndex i = m_grid->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void FileManagerPane::setCurrentRow(int row)
{
    // Rows out of range are ignored, so callers can pass the -1 of a missing row without a check
    // of their own.
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_grid->setCurrentIndex(m_model->index(row, FileListModel::kNameColumn));
    m_grid->scrollTo(m_model->index(row, FileListModel::kNameColumn));
}

// ---- Listing

void FileManagerPane::changeDir(const QString& folder, bool up, bool switchToLocal, bool force, const QString& selectName)
{
    if (switchToLocal && m_pages && m_pages->currentIndex() != 0)
        m_pages->setCurrentIndex(0);
    QString target = folder;
    // A folder that is gone is reported and replaced by the active document's folder. Without a
    // document, or with one that has no file name, the target becomes empty, and startListing does
    // nothing for an empty folder.
    if (!target.isEmpty() && !QFileInfo(target).isDir()) {
        nrv::messages().showInfo(nrv::texts().message(71) + QStringLiteral("\r\n") + target, MessageLevel::Information);
        const QString active = m_document ? m_document->fileName() : QString();
        target = active.isEmpty() ? QString() : QFileInfo(active).absolutePath();
    }
    // A change asked for during a listing only stops that listing.
    if (stopListing())
        return;
    // If m_worker is still set here, it has been told to stop already or has ended without being
    // collected yet; startListing will then park the request.
    QString name = selectName;
    // Just moving the current row is enough when a name is given, the folder is the one shown,
    // nothing forces a reading and a listing has been made before. A call without a name, such as
    // the one for F5, reads the folder again.
    if (name.isEmpty() || FolderReader::cleanFolder(target) != m_current || force || m_firstListing) {
        // The current entry's name goes along, so that reading the same folder again can return to
        // it: with row 5 on "notes.txt", that name is looked for in the new rows. Row 0, or no
        // current row, hands over no name.
        if (name.isEmpty() && currentRow() >= 1)
            name = m_model->entry(currentRow())->name;
        startListing(target, up, name);
        return;
    }
    setCurrentRow(m_model->findName(name));
}

void FileManagerPane::startListing(const QString& folder, bool up, const QString& selectName)
{
    if (folder.isEmpty())
        return;
    Request request{FolderReader::cleanFolder(folder), selectName, QString()};
    if (up) {
        // At a root there is nothing above, and the return comes before the caption, the saved
        // path and the history are touched.
        if (FolderReader::isRoot(request.folder))
            return;
        // Going up from /a/b asks for /a with /a/b as the folder left. The name to select is
        // dropped, since it belongs to the folder being left.
        request.leftFolder = request.folder;
        request.folder = FolderReader::parentFolder(request.folder);
        request.selectName.clear();
    }
    m_requested = request.folder;
    m_hostCaption->setText(fillPlaces(nrv::texts().general(274), lastComponent(request.folder)));
    if (!m_optionsShown)
        m_hostStack->setCurrentWidget(m_hostCaption);
    nrv::settings().setText(Setting::FileManagerPath, request.folder);
    // The folder moves to the top of the history instead of appearing twice: with /b, /a in the
    // box, asking for /a gives /a, /b. The match is exact and case-sensitive, so /A and /a remain
    // separate entries.
    const int same = m_pathBox->findText(request.folder, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (same >= 0)
        m_pathBox->removeItem(same);
    m_pathBox->insertItem(0, request.folder);
    m_pathBox->setCurrentIndex(0);
    m_pathBox->setEditText(request.folder);
    // A stopped listing still winding down keeps the grid until it has ended.
    if (m_worker) {
        // There is one waiting place, and a later request overwrites an earlier one: after quick
        // changes to /a, /b and /c during the winding down, /c is read.
        m_pending = request;
        return;
    }
    launch(request);
}

void FileManagerPane::launch(const Request& request)
{
    // The worker gets its options as a filled-in structure, so its thread need not read the pane's
    // members. The excluded files are asked for at this moment, because the list may have changed
    // since the last listing, and their paths are cleaned to one form.
    FolderReader::Options o;
    o.showHidden = m_options.showHidden;
    if (m_excludedFiles)
        for (const QString& f : m_excludedFiles())
            o.excluded.insert(QDir::cleanPath(f));
    o.selectName = request.selectName;
    o.leftFolder = request.leftFolder;
    o.sortColumn = m_model->sortColumn();
    o.descending = m_model->descending();
    m_worker = new FileListingWorker(request.folder, o, this);
    // The lambdas capture this copy, not m_worker, which may already point to another worker or be
    // null when a queued call arrives.
    FileListingWorker* worker = m_worker;
    // The first rows of a long reading show while the rest is read; the worker hands a copy.
    connect(
        worker, &FileListingWorker::firstBatchReady, this, [this, worker] { showFirstBatch(worker, worker->takeFirstBatch()); },
        Qt::QueuedConnection);
    // The signal is sent from the ending thread; queueing brings the handling to the pane's own
    // thread. A stopped reading ends here too, which is how a waiting request gets its turn.
    connect(
        worker, &QThread::finished, this, [this, worker] { listingFinished(worker); }, Qt::QueuedConnection);
    worker->start();
}

bool FileManagerPane::stopListing()
{
    // This only asks and does not wait. A second call for the same worker returns false, and goUp,
    // locate and activateCurrent build on that: they stop the listing first, so that the call
    // inside changeDir returns false and the new request goes on instead of being used up as a
    // mere stop.
    if (!m_worker || !m_worker->isRunning() || m_worker->isInterruptionRequested())
        return false;
    m_worker->requestInterruption();
    return true;
}

bool FileManagerPane::isListing() const
{
    // Stays true after a stop was asked for, until listingFinished has collected the worker.
    return m_worker != nullptr;
}

void FileManagerPane::showFirstBatch(FileListingWorker* worker, const FolderListing& part)
{
    // A batch can still be in the event queue when its listing is stopped or replaced; such rows
    // must not overwrite what the grid shows.
    if (m_worker != worker || worker->isInterruptionRequested() || nrv::closingFlag)
        return;
    m_model->setEntries(part.rows, iconsFor(part.iconNames));
    m_grid->setColumnWidth(0, kIconColumnWidth);
    if (!m_optionsShown)
        m_hostStack->setCurrentWidget(m_grid);
    // The wanted row may not have been read yet, so the first row serves until listingFinished
    // sets the final one.
    setCurrentRow(0);
}

void FileManagerPane::listingFinished(FileListingWorker* worker)
{
    NRV_ASSERT(nrv::onGuiThread());
    // The signal is sent while the thread is still ending. The wait makes sure that it is over
    // before its result is read and the object is given up for deletion.
    worker->wait();
    const FolderListing listing = worker->listing();
    worker->deleteLater();
    if (m_worker == worker)
        m_worker = nullptr;
    if (nrv::closingFlag)
        return;
    m_model->setEntries(listing.rows, iconsFor(listing.iconNames));
    m_previous = m_current;
    m_current = listing.folder;
    m_grid->setToolTip(m_current);
    m_grid->setColumnWidth(0, kIconColumnWidth);
    // Columns are fitted here for the first listing only. Later ones keep the widths until the
    // pane is resized or autoColumnWidths is called from elsewhere.
    if (m_firstListing) {
        m_firstListing = false;
        autoColumnWidths(false);
    }
    if (!m_optionsShown)
        m_hostStack->setCurrentWidget(m_grid);
    // With a request waiting, m_requested already names the next folder, so the box shows where
    // the pane is heading and not the folder just stopped.
    m_pathBox->setEditText(m_requested);
    setCurrentRow(listing.current);
    // A listing that ends while its page is out of sight leaves the keyboard focus where it is.
    const bool onLocalPage = !m_pages || (m_pages->currentIndex() == 0 && m_pages->isVisible());
    if (onLocalPage && isVisible() && !m_optionsShown)
        m_grid->setFocus();
    nrv::messages().showInfo(m_current, MessageLevel::Plain);
    emit listed(m_current);
    if (m_pending) {
        // The request is copied and the place emptied before the launch; otherwise the end of the
        // next listing would start the same request again.
        const Request next = *m_pending;
        m_pending.reset();
        launch(next);
    }
}

void FileManagerPane::goUp()
{
    // Without this stop first, changeDir would take the call as a cancellation and not go up. The
    // way up starts from m_current, not from a folder that is still being read.
    stopListing();
    changeDir(m_current, true);
}

void FileManagerPane::chooseDir()
{
    // With Ctrl held the folder is typed in, otherwise it is picked in the folder dialog. Either
    // way, choosing the folder already shown does not read it again.
    if (QApplication::keyboardModifiers() & Qt::ControlModifier) {
        bool ok = false;
        const QString text = QInputDialog::getText(this, QStringLiteral("Könyvtárváltás"), QString(), QLineEdit::Normal, m_current, &ok);
        if (!ok || text.isEmpty())
            return;
        if (!QFileInfo(text).isDir()) {
            nrv::messages().showInfo(nrv::texts().message(71) + QStringLiteral("\r\n") + text, MessageLevel::Warning);
            return;
        }
        if (FolderReader::cleanFolder(text) != m_current)
            changeDir(text);
        return;
    }
    nrv::messages().showTip(34);
    const QString chosen = selectFolder(this, m_current, nrv::texts().message(3) + QLatin1Char(':'));
    if (!chosen.isEmpty() && FolderReader::cleanFolder(chosen) != m_current)
        changeDir(chosen);
}

void FileManagerPane::locate(const QString& path)
{
    // Stopping first lets the request below wait for its turn; otherwise changeDir would only
    // cancel the running listing.
    stopListing();
    const QFileInfo info(path);
    if (info.exists() && !info.isDir()) {
        changeDir(info.absolutePath(), false, false, false, info.fileName());
    } else if (info.isDir()) {
        changeDir(path);
    } else if (QFileInfo(info.absolutePath()).isDir()) {
        changeDir(info.absolutePath());
    } else {
        nrv::messages().showInfo(fillPlaces(nrv::texts().message(159), QStringLiteral("\r\n") + path), MessageLevel::Information);
    }
}

// ---- Selection

QStringList FileManagerPane::collectSelection(Filter filter, bool withFolder) const
{
    QStringList out;
    const QString prefix = withFolder ? FolderReader::join(m_current, QString()) : QString();
    // ExistingFiles asks the disk, so a file deleted since the listing drops out, and so does a
    // marked folder. Anything lets marked folders through.
    const auto passes = [&](const QString& name) { return filter == Anything || QFileInfo(FolderReader::join(m_current, name)).isFile(); };
    QList<int> rows;
    for (const QModelIndex& i : m_grid->selectionModel()->selectedRows(FileListModel::kNameColumn))
        rows << i.row();
    // The selection model gives rows in the order of its ranges; sorting puts the names in the
    // order of the grid.
    std::sort(rows.begin(), rows.end());
    for (int r : rows) {
        const FileEntry* e = m_model->entry(r);
        // Selected folder rows are left out whatever the filter. A folder can get into the result
        // by its mark, under Anything, or as the current row below.
        if (e && !e->name.isEmpty() && !e->isDir && passes(e->name))
            out << prefix + e->name;
    }
    // Marks live in the model, apart from the grid's selection, and the two are joined. A row both
    // selected and marked is listed once.
    for (const FileEntry& e : m_model->entries())
        if (e.marked && !out.contains(prefix + e.name) && passes(e.name))
            out << prefix + e.name;
    // The current row stands in when nothing else qualified, and the filter is not applied to it.
    // Callers can therefore get a folder, or "..", even with ExistingFiles, and must check for it.
    if (out.isEmpty())
        if (const FileEntry* e = m_model->entry(currentRow()); e && !e->name.isEmpty())
            out << prefix + e->name;
    return out;
}

QString FileManagerPane::selectedFiles(bool firstOnly, bool withFolder, const QString& separator) const
{
    const QStringList files = collectSelection(ExistingFiles, withFolder);
    // value(0) gives an empty string for an empty list, where first() would need a check.
    return firstOnly ? files.value(0) : files.join(separator);
}

QString FileManagerPane::itemPath(int column) const
{
    const FileEntry* e = m_model->entry(currentRow());
    if (!e)
        return {};
    if (e->isParent())
        return m_current;
    return FolderReader::join(m_current, e->columnText(column));
}

QString FileManagerPane::workDir(bool keepDots) const
{
    // On a folder row the result is that folder; on the ".." row itemPath gives the shown folder
    // itself. Unless keepDots is set, trailing dots are cut: "/a/b.." becomes "/a/b". A lone "."
    // stays.
    QString dir = currentRowKind() == FolderRow ? itemPath(FileListModel::kNameColumn) : m_current;
    if (!keepDots)
        while (dir.size() > 1 && dir.endsWith(QLatin1Char('.')))
            dir.chop(1);
    return dir;
}

FileManagerPane::RowKind FileManagerPane::currentRowKind() const
{
    const FileEntry* e = m_model->entry(currentRow());
    return !e ? NoRow : e->isDir ? FolderRow : FileRow;
}

void FileManagerPane::selectAllFiles()
{
    // This flips marks in the model and leaves the grid's selection as it is; the repaint makes
    // the change visible.
    m_model->flipFileMarks();
    m_grid->viewport()->update();
}

bool FileManagerPane::enterSelectedFolder()
{
    // Under this filter a folder comes back solely through the current-row fallback, so a selected
    // or marked file takes precedence over entering a folder.
    const QStringList entries = collectSelection(ExistingFiles, true);
    if (entries.size() != 1 || !QFileInfo(entries.first()).isDir())
        return false;
    // The ".." entry goes through goUp, so that the reader is told which folder was left.
    if (QFileInfo(entries.first()).fileName() == QLatin1String(".."))
        goUp();
    else
        changeDir(entries.first());
    return true;
}

void FileManagerPane::openSelected()
{
    if (enterSelectedFolder())
        return;
    for (const QString& file : collectSelection(ExistingFiles, true)) {
        // Opening a file may let the program start closing, so the flag is looked at again before
        // the next one.
        if (nrv::closingFlag)
            break;
        emit openWanted(file);
    }
}

void FileManagerPane::activateCurrent(Qt::KeyboardModifiers modifiers)
{
    const FileEntry* e = m_model->entry(currentRow());
    if (!e)
        return;
    // Ctrl skips the direct change of folder. A folder row then falls through to openSelected,
    // which enters the folder only if no file is selected or marked.
    if (!(modifiers & Qt::ControlModifier) && e->isDir) {
        if (e->isParent()) {
            goUp();
        } else {
            const QString target = FolderReader::join(m_current, e->name);
            stopListing();
            changeDir(target);
        }
        return;
    }
    if (isSignalConnected(QMetaMethod::fromSignal(&FileManagerPane::fileActivated)) && !e->isDir)
        emit fileActivated(modifiers);
    else
        openSelected();
}

// ---- Keys, resizing, look

bool FileManagerPane::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host && event->type() == QEvent::Resize)
        autoColumnWidths(false);
    // Keys that handleKey takes do not reach the table; the rest, such as the arrows, go on to it.
    if (watched == m_grid && event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event)))
        return true;
    if (watched == m_pathBox->lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The key is consumed, so the combo box does not act on the same Return as well.
            changeDir(m_pathBox->currentText().trimmed());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool FileManagerPane::handleKey(QKeyEvent* event)
{
    const int row = currentRow();
    const FileEntry* e = m_model->entry(row);
    if (!e)
        return false;
    const int key = event->key();
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_Insert:
        if (e->isParent())
            return false;
        m_model->toggleMark(row);
        // The current row moves on, so that holding the key marks row after row; on the last row
        // it stays.
        setCurrentRow(qMin(row + 1, m_model->rowCount() - 1));
        return true;
    case Qt::Key_Backspace:
        goUp();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        activateCurrent(event->modifiers());
        return true;
    case Qt::Key_F5:
        changeDir(m_current);
        return true;
    default:
        break;
    }
    // Typing a character jumps to the next name that starts with it; shortcuts pass.
    if (key >= 33 && key <= 125 && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        const QString typed = event->text();
        const QChar letter = typed.size() == 1 ? typed.at(0) : QChar(key);
        const int next = m_model->nextByLetter(row, letter);
        if (next >= 0)
            setCurrentRow(next);
        return true;
    }
    return false;
}

void FileManagerPane::autoColumnWidths(bool toggle)
{
    if (toggle)
        m_fitColumns = !m_fitColumns;
    if (m_fitColumns) {
        // The widest text with the cell's own margins, header included; at least 50.
        const QFontMetrics header(m_grid->horizontalHeader()->font());
        for (int c = 1; c < FileListModel::kFirstHiddenColumn; ++c) {
            int widest = header.horizontalAdvance(m_model->headerData(c, Qt::Horizontal).toString()) + 8;
            // QTableView declares this function protected, but it is public in the base class,
            // hence the cast. As an example, a header of 40 pixels gives 48; with a cell hint of
            // 30 the minimum of 50 applies, and the column becomes 55 wide.
            widest = qMax(widest, static_cast<const QAbstractItemView*>(m_grid)->sizeHintForColumn(c));
            m_grid->setColumnWidth(c, qMax(widest, 50) + 5);
        }
    } else {
        // A grid 400 wide gives each column 92. Below 32 the share would be negative, so it is
        // held at 0.
        const int share = m_grid->width() / 4 - 8;
        for (int c = 1; c < FileListModel::kFirstHiddenColumn; ++c)
            m_grid->setColumnWidth(c, qMax(share, 0));
    }
    m_grid->setColumnWidth(0, kIconColumnWidth);
}

void FileManagerPane::toggleOptionsPanel()
{
    if (m_optionsShown) {
        hideOptionsPanel();
        return;
    }
    // The page is built at its first opening and kept. Its fields are filled again each time it
    // opens, so changes that were cancelled do not come back.
    if (!m_optionsPanel) {
        m_optionsPanel = new FileManagerOptionsPanel(m_host);
        m_hostStack->addWidget(m_optionsPanel);
        connect(m_optionsPanel, &FileManagerOptionsPanel::saved, this, &FileManagerPane::saveOptions);
        connect(m_optionsPanel, &FileManagerOptionsPanel::cancelled, this, &FileManagerPane::hideOptionsPanel);
    }
    FileManagerOptions o = m_options;
    // These three values come from the stored settings, not from the pane's own copy of the
    // options.
    o.autoRefresh = nrv::settings().flag(Setting::FileManagerAutoRefresh);
    o.insertWithUrl = nrv::settings().flag(Setting::FileManagerInsertPathWithURL);
    o.deleteLocalAfterClose = nrv::settings().flag(Setting::RemoteDeleteLocalAfterClose);
    m_optionsPanel->setOptions(o);
    m_optionsShown = true;
    m_hostStack->setCurrentWidget(m_optionsPanel);
    if (m_pages) {
        // The page in front is remembered, so that hideOptionsPanel can return to it.
        m_pageBeforeOptions = m_pages->currentIndex();
        m_pages->setCurrentIndex(0);
    }
}

void FileManagerPane::hideOptionsPanel()
{
    if (!m_optionsShown)
        return;
    m_optionsShown = false;
    // While a folder is still being read the caption returns, and the listing brings the grid
    // forward itself.
    m_hostStack->setCurrentWidget(isListing() ? static_cast<QWidget*>(m_hostCaption) : m_grid);
    // Pages may have been closed meanwhile; an index beyond the last one falls back to page 0.
    if (m_pages)
        m_pages->setCurrentIndex(m_pageBeforeOptions < m_pages->count() ? m_pageBeforeOptions : 0);
}

void FileManagerPane::saveOptions()
{
    const FileManagerOptions o = m_optionsPanel->options();
    m_options.showHidden = o.showHidden;
    m_options.relativeInsert = o.relativeInsert;
    m_options.pathMask = o.pathMask;
    m_options.delimiter = o.delimiter;
    Settings& s = nrv::settings();
    s.setFlag(Setting::FileManagerShowHidden, o.showHidden);
    s.setFlag(Setting::FileManagerInsertPathRelative, o.relativeInsert);
    s.setText(Setting::FileManagerInsertPathMask, o.pathMask);
    s.setText(Setting::FileManagerInsertStringDelimiter, o.delimiter);
    s.setFlag(Setting::FileManagerAutoRefresh, o.autoRefresh);
    s.setFlag(Setting::FileManagerInsertPathWithURL, o.insertWithUrl);
    s.setFlag(Setting::RemoteDeleteLocalAfterClose, o.deleteLocalAfterClose);
    // The options page goes first, since the listing asked for next changes the stacked view only
    // while m_optionsShown is false.
    hideOptionsPanel();
    changeDir(m_current, false, false, true);
}

void FileManagerPane::focusPathBox()
{
    if (m_pathBox->isVisible())
        m_pathBox->setFocus();
}

void FileManagerPane::setFileClipboard(const QStringList& paths, const QString& mode)
{
    m_fileClipboard = paths;
    m_fileClipboardMode = mode;
    m_clipboardBox->clear();
    // The box shows the bare file names and keeps the full path as the item's data.
    for (const QString& p : paths)
        m_clipboardBox->addItem(QFileInfo(p).fileName(), p);
    m_clipboardBox->setVisible(!paths.isEmpty());
}

void FileManagerPane::runSelected()
{
    bool any = false;
    for (const QString& file : collectSelection(ExistingFiles, true)) {
        if (nrv::closingFlag)
            break;
        // The selection may consist of the current folder row alone, which is not something to
        // run.
        if (!QFileInfo(file).isFile())
            continue;
        any = true;
        openOrRun(file, {}, {}, 1, true, true);
    }
    // Nothing to run (no file selected) is said rather than passed over.
    if (!any)
        nrv::messages().showInfo(nrv::texts().message(2) + QStringLiteral(" Nincs kijelölt állomány a listában, amelyet futtatni lehetne."),
                                 MessageLevel::Warning);
}

void FileManagerPane::renameSelected()
{
    const QStringList files = collectSelection(ExistingFiles, true);
    // Renaming needs exactly one entry: anything else is said, not passed over.
    if (files.size() != 1 || QFileInfo(files.first()).fileName() == QLatin1String("..")) {
        nrv::messages().showInfo(nrv::texts().message(2)
                                     + (files.size() > 1 ? QStringLiteral(" Egyszerre csak egy állomány vagy könyvtár nevezhető át.")
                                                         : QStringLiteral(" Nincs kijelölt állomány vagy könyvtár a listában.")),
                                 MessageLevel::Warning);
        return;
    }
    const QString source = files.first();
    const QString name = QFileInfo(source).fileName();
    const TextTables& t = nrv::texts();
    bool ok = false;
    const QString newName =
        QInputDialog::getText(this, t.word(8), t.general(223) + QStringLiteral(": ") + name, QLineEdit::Normal, name, &ok);
    if (!ok || newName.isEmpty() || newName == name)
        return;
    // The job can outlast the pane. The work itself holds copies of the two names, and the end of
    // the job checks this pointer before it touches the pane; the report is given either way.
    QPointer<FileManagerPane> self(this);
    m_jobs->run(
        {}, [source, newName](const FileJobs::StopCheck&) { return FileJobs::renameFile(source, newName); },
        [self, source, newName](const FileJobs::Outcome& outcome) {
            if (self && !outcome.failed())
                emit self->fileMoved(source, QFileInfo(source).absolutePath() + QLatin1Char('/') + newName);
            // The user may have gone to another folder while the job ran, so the list is read
            // again only if the renamed entry's folder is still the one shown. The new name is
            // then selected.
            if (self && !outcome.failed() && self->m_options.autoRefresh
                && QFileInfo(source).absolutePath() == QFileInfo(FolderReader::join(self->m_current, QString())).absolutePath())
                self->changeDir(self->m_current, false, false, true, newName);
            ReportOptions once;
            once.oneLine = true;
            nrv::messages().showReport(FileJobs::reportLine(FileJobs::Mode::Rename, source, newName, outcome), {},
                                       outcome.failed() ? MessageLevel::Error : MessageLevel::Plain, once);
        });
}

void FileManagerPane::deleteSelected()
{
    // Anything is needed for marked folders. A folder row that is merely selected counts only as
    // the current row, when nothing else qualified.
    const QStringList entries = collectSelection(Anything, true);
    Messages& messages = nrv::messages();
    if (!PaneOperations::allDeletable(entries)) {
        messages.showInfo(nrv::texts().message(2) + QStringLiteral(" Nincs kijelölt, törölhető állomány vagy könyvtár a listában."),
                          MessageLevel::Warning);
        return;
    }
    if (!messages.confirm(QStringLiteral("Állomány/Üres könyvtár törlése?\n") + entries.join(QLatin1Char('\n')), true, 1,
                          QStringLiteral("\"")))
        return;
    // The deletion runs within this call, not as a job; the function passed in lets it notice that
    // the program is closing.
    const PaneOperations::DeletionReport report = PaneOperations::deleteEntries(
        entries, QLatin1Char('[') + m_deleteCaption + QStringLiteral("] : "), [] { return nrv::closingFlag.load(); });
    ReportOptions once;
    once.oneLine = true;
    messages.showReport(report.line, {}, report.failed ? MessageLevel::Error : MessageLevel::Plain, once);
    if (report.failed)
        messages.showInfo(report.line, MessageLevel::Error);
    // After one failed entry there is nothing new to show. Of several, some may be gone although
    // others failed, so the folder is read again.
    const bool singleFailed = entries.size() == 1 && report.failed;
    if (m_options.autoRefresh && !singleFailed)
        changeDir(m_current, false, false, true);
}

void FileManagerPane::copyOrCut(bool copy)
{
    // Folders are not copied: the ".." row and the folder rows stay out.
    QStringList files = collectSelection(ExistingFiles, true);
    files.erase(std::remove_if(files.begin(), files.end(), [](const QString& f) { return !QFileInfo(f).isFile(); }), files.end());
    if (files.isEmpty()) {
        nrv::messages().showInfo(QStringLiteral("Nincs kijelölt állomány."), MessageLevel::Information);
        return;
    }
    setFileClipboard(files, copy ? QStringLiteral("copy") : QStringLiteral("cut"));
    m_clipboardBox->setCurrentIndex(0);
    // The desktop's clipboard gets them too, so that a file manager can paste them.
    setClipboardFiles(files, !copy);
}

void FileManagerPane::pasteFromClipboard(const QString& targetFolder)
{
    // Files another program put on the clipboard take the place of the pane's own; the pane's
    // own (still on the clipboard or not) keep their mode.
    const ClipboardFiles desktop = clipboardFiles();
    QStringList files;
    for (const QString& f : desktop.files)
        if (QFileInfo(f).isFile())
            files << f;
    // Equal lists mean that the desktop holds what the pane put there, and its mode is kept. The
    // comparison depends on order: the same files in another order count as a new set.
    if (!files.isEmpty() && files != m_fileClipboard)
        setFileClipboard(files, desktop.cut ? QStringLiteral("cut") : QStringLiteral("copy"));
    if (m_fileClipboard.isEmpty()) {
        nrv::messages().showInfo(QStringLiteral("A vágólapon nincs beilleszthető állomány."), MessageLevel::Information);
        return;
    }
    const bool cut = m_fileClipboardMode == QLatin1String("cut");
    // Copied beforehand, because pasteFiles empties the pane's list after a cut.
    const QStringList pasted = m_fileClipboard;
    pasteFiles(targetFolder);
    // Moved files are no longer where the clipboard says.
    if (cut && m_fileClipboard.isEmpty() && clipboardFiles().files == pasted)
        QApplication::clipboard()->clear();
}

void FileManagerPane::pasteFiles(const QString& targetFolder)
{
    if (m_fileClipboard.isEmpty() || m_fileClipboardMode.isEmpty())
        return;
    const QString target = targetFolder.isEmpty() ? m_current : targetFolder;
    const QStringList clashes = PaneOperations::nameClashes(m_fileClipboard, target);
    if (!clashes.isEmpty()) {
        const QString question =
            fillPlaces(nrv::texts().message(1),
                       QStringList{QLatin1Char('\n') + clashes.join(QLatin1Char('\n')) + QLatin1Char('\n'), QStringLiteral("\n")});
        // Yes gives the paste up; the pane's file clipboard is still full then, which tells
        // pasteFromClipboard that nothing was moved.
        if (nrv::messages().ask(question, Question::YesNo, Answer::Yes) == Answer::Yes)
            return;
    }
    // The job needs its own copy, as the list is emptied below while the job may still be running.
    const QStringList files = m_fileClipboard;
    const bool cut = m_fileClipboardMode == QLatin1String("cut");
    const QString verb = nrv::texts().word(cut ? 17 : 16);
    QPointer<FileManagerPane> self(this);
    m_jobs->run(
        verb + QStringLiteral(" - ") + PaneOperations::pasteCaption(files) + QStringLiteral(" > ") + target,
        [files, target, cut](const FileJobs::StopCheck& stop) { return FileJobs::pasteFiles(files, target, cut, stop); },
        [self, target](const FileJobs::Outcome& outcome) {
            ReportOptions report;
            nrv::messages().showReport(outcome.resultLines.join(QLatin1Char('\n')), {},
                                       outcome.failed() ? MessageLevel::Error : MessageLevel::Plain, report);
            // Comparing as QDir ignores differences in spelling such as a trailing slash. A paste
            // into a folder that is not shown leaves the grid alone.
            if (self && QDir(self->m_current) == QDir(target))
                self->changeDir(self->m_current, false, false, true);
            if (outcome.failed())
                nrv::messages().showBox(outcome.error, Notice::Error);
        });
    // The list is emptied once the job has been handed over, not when it ends, so a second paste
    // cannot ask for the same move again.
    if (cut)
        setFileClipboard({}, {});
}
