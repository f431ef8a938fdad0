/*
 * Shows one remote folder as a table and turns keys, clicks and menu choices into requests to the
 * connection. A request returns nothing here: the connection's listed signal later brings the
 * entries to showListing, which rebuilds the grid. Row n of the grid is m_entries[n], and the data
 * columns follow m_columns, with a hidden last column for the marks. Since the marks live in grid
 * cells, a new listing starts without them. Commands on several entries take their paths from
 * selectedPaths, and a name to select afterwards waits in m_selectAfterListing for the next
 * listing.
 */
#include "RemotePage.h"

#include "core/TextTables.h"
#include "core/settings/Settings.h"
#include "files/remote/SftpClient.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QMenu>
#include <QMessageBox>
#include <QTableWidget>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The fixed columns at the left. Data columns start at NameColumn, so word c of m_columns stands
// in grid column NameColumn + c.
enum PageColumn { IconColumn, NameColumn };

// Loops in visibleColumns, rowTexts and setColumns use a local of the same name, which hides this
// function there.
QString pageWord(int n)
{
    return nrv::texts().word(n);
}

// Marked rows in the colour of setting 370.
QColor markColour()
{
    // The "#" is stripped and put back, so "ff8800" and "#ff8800" both give "#ff8800". The length
    // test of 7 lets only the six-digit form through; an empty setting leaves just "#" and falls
    // back to the dark red.
    const QString marked = QLatin1Char('#') + nrv::settings().text(Setting::ProgramFontColorHighlighted).trimmed().remove(QLatin1Char('#'));
    return QColor::isValidColor(marked) && marked.size() == 7 ? QColor(marked) : QColor(0xBF, 0, 0);
}
} // namespace

// The connection is kept by reference and not owned, so it has to outlive the page.
RemotePage::RemotePage(RemoteConnection& connection, QWidget* parent) : QWidget(parent), m_connection(connection)
{
    setToolTip(connection.siteName());
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_path = new QComboBox(this);
    m_path->setEditable(true);
    m_path->setInsertPolicy(QComboBox::NoInsert);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->addWidget(m_path, 1);
    // Closing stays at hand while the grid is disabled by a lost connection.
    auto* close = new QToolButton(this);
    close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close->setToolTip(QStringLiteral("Kapcsolat bontása"));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, &RemotePage::closeRequested);
    top->addWidget(close);
    lay->addLayout(top);
    m_status = new QLabel(this);
    m_status->setFrameShape(QFrame::Panel);
    m_status->setFrameShadow(QFrame::Raised);
    m_status->setWordWrap(true);
    m_status->hide();
    m_status->installEventFilter(this); // a click on a lost connection connects again
    lay->addWidget(m_status);
    m_grid = new QTableWidget(0, 2, this);
    // Needs m_grid to exist. m_entries is still empty here, so this lays out the columns without
    // building rows.
    setColumns(defaultColumns(false));
    m_grid->setColumnWidth(IconColumn, 22);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(18);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_grid->installEventFilter(this);
    lay->addWidget(m_grid, 1);

    // The row and column of the signal are dropped, because openCurrent works from the grid's
    // current row, the same as for the Enter key.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { openCurrent(); });
    connect(m_grid, &QWidget::customContextMenuRequested, this, &RemotePage::showPopup);
    // A typed path may use backslashes; they become "/" before the comparison, so retyping the
    // shown folder in either style asks for nothing.
    connect(m_path->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        const QString folder = m_path->currentText().trimmed().replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!folder.isEmpty() && folder != m_folder)
            m_connection.requestList(folder);
    });
    // The activated signal comes from a choice of the user, not from setCurrentIndex, so
    // showListing can move the shown folder to the front without asking for a second listing.
    connect(m_path, &QComboBox::activated, this, [this](int index) {
        if (m_path->itemText(index) != m_folder)
            m_connection.requestList(m_path->itemText(index));
    });
    connect(&connection, &RemoteConnection::listed, this, &RemotePage::showListing);
    // A progress line that arrives when the connection is no longer busy is dropped, otherwise it
    // could stay on screen after the status line was cleared.
    connect(&connection, &RemoteConnection::logLine, this, [this](const QString& text, int level) {
        if (level == RemoteConnection::Progress && m_connection.isBusy())
            showStatus(text);
    });
    // The text general(11) doubles as the mark of the lost state: showStatus picks the hand cursor
    // by it and eventFilter accepts the reconnecting click by it. All three places must use the
    // same text.
    connect(&connection, &RemoteConnection::connectionChanged, this, [this](bool connected) {
        m_grid->setEnabled(connected);
        if (!connected)
            showStatus(nrv::texts().general(11));
    });
    // The status line is cleared only while the connection stands and is idle, so the message of a
    // lost connection stays until something replaces it.
    connect(&connection, &RemoteConnection::commandFinished, this, [this] {
        if (m_connection.isConnected() && !m_connection.isBusy())
            showStatus(QString());
    });
}

// An empty text hides the line, which gives its height back to the grid.
void RemotePage::showStatus(const QString& text)
{
    m_status->setText(text);
    m_status->setVisible(!text.isEmpty());
    m_status->setCursor(text == nrv::texts().general(11) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

QString RemotePage::defaultColumns(bool ftp)
{
    return ftp ? QStringLiteral("+filename/+mtime/+size/+filetype/userpermissions/ownername/+groupname/grouppermissions/+ownerpermissions")
               : QStringLiteral("+filename/+mtime/+size/+filetype");
}

// Splits at "/" and keeps the words with a "+", without it and in lower case.
// "+filename/+mtime/size" gives filename and mtime: the first is already in the list and is not
// added twice, and size has no "+". A lone "+" is ignored.
QStringList RemotePage::visibleColumns(const QString& columnTemplate)
{
    QStringList columns{QStringLiteral("filename")};
    for (const QString& item : columnTemplate.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QString pageWord = item.trimmed().toLower();
        if (pageWord.startsWith(QLatin1Char('+')) && pageWord.size() > 1 && !columns.contains(pageWord.mid(1)))
            columns << pageWord.mid(1);
    }
    return columns;
}

// Returns exactly one cell for each word, an empty one for an unknown word, because showListing
// places the texts by their index in m_columns.
QStringList RemotePage::rowTexts(const RemoteEntry& entry, const QStringList& columns)
{
    // The type is found from the name's extension alone, as the contents of a remote file are not
    // at hand.
    static const QMimeDatabase types;
    QStringList cells;
    for (const QString& pageWord : columns) {
        if (pageWord == QLatin1String("filename"))
            cells << entry.name;
        else if (pageWord == QLatin1String("mtime"))
            cells
                << (entry.modified > 0
                        ? QDateTime::fromSecsSinceEpoch(entry.modified, Qt::UTC).toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                        : QString());
        else if (pageWord == QLatin1String("size"))
            cells << (entry.folder ? QString() : QString::number(entry.size));
        else if (pageWord == QLatin1String("filetype"))
            cells << (entry.folder ? QStringLiteral("Mappa") : types.mimeTypeForFile(entry.name, QMimeDatabase::MatchExtension).comment());
        else if (pageWord == QLatin1String("userpermissions"))
            cells << entry.permissions.mid(1, 3);
        else if (pageWord == QLatin1String("grouppermissions"))
            cells << entry.permissions.mid(4, 3);
        else if (pageWord == QLatin1String("ownerpermissions"))
            cells << entry.permissions.mid(7, 3);
        else if (pageWord == QLatin1String("ownername"))
            cells << entry.owner;
        else if (pageWord == QLatin1String("groupname"))
            cells << entry.group;
        else
            cells << QString();
    }
    return cells;
}

// Lays out the grid as icon, data columns and marks. The four words of the default template make
// six columns: icon 0, data 1 to 4, marks 5.
void RemotePage::setColumns(const QString& columnTemplate)
{
    m_columns = visibleColumns(columnTemplate.isEmpty() ? defaultColumns(false) : columnTemplate);
    // The blank headers at both ends belong to the icon and the mark column. The mark column has
    // to stay last, since markColumn derives its place from the column count.
    QStringList headers{QString()};
    for (const QString& pageWord : m_columns)
        headers << pageWord.left(1).toUpper() + pageWord.mid(1);
    headers << QString();
    m_grid->setColumnCount(int(headers.size()));
    m_grid->setHorizontalHeaderLabels(headers);
    // A column count that changed leaves an earlier mark column hidden among the data columns.
    for (int c = 0; c < markColumn(); ++c)
        m_grid->setColumnHidden(c, false);
    m_grid->setColumnHidden(markColumn(), true);
    // Rows already shown are built again from m_entries, without a new request, because their
    // cells belong to the old columns.
    if (!m_entries.isEmpty())
        showListing(m_folder, m_entries);
}

bool RemotePage::toggleColumnWidths()
{
    m_fittedColumns = !m_fittedColumns;
    applyColumnWidths();
    return m_fittedColumns;
}

// Fitted columns get their content width, at least 50, plus 5: 40 becomes 55 and 120 becomes 125.
// Equal columns share the viewport: 400 pixels over four columns give 400 / 4 - 4 = 96 each, and
// never less than 20. The icon column keeps its width.
void RemotePage::applyColumnWidths()
{
    const int dataColumns = markColumn() - NameColumn;
    for (int c = NameColumn; c < markColumn(); ++c) {
        if (m_fittedColumns) {
            m_grid->resizeColumnToContents(c);
            m_grid->setColumnWidth(c, std::max(50, m_grid->columnWidth(c)) + 5);
        } else {
            m_grid->setColumnWidth(c, std::max(20, m_grid->viewport()->width() / std::max(1, dataColumns) - 4));
        }
    }
}

int RemotePage::markColumn() const
{
    return m_grid->columnCount() - 1;
}

// Replaces the rows and chooses the one to select. A name left by a create or rename comes first,
// then the current entry when the same folder is listed again, then the folder just left when
// going up. If no entry has that name, the first row is selected.
void RemotePage::showListing(const QString& folder, const QVector<RemoteEntry>& entries)
{
    // The current row and the old m_folder and m_entries have to be read before they are replaced
    // below, as the name to keep is worked out from them.
    const int current = m_grid->currentRow();
    QString keep = m_selectAfterListing;
    if (keep.isEmpty() && folder == m_folder && current >= 0 && current < m_entries.size())
        keep = m_entries[current].name;
    // Going from "/var/www" to "/var" finds the new path shorter and a prefix of the old one, so
    // "www" is kept and the cursor lands on the folder just left.
    if (keep.isEmpty() && folder.size() < m_folder.size() && m_folder.startsWith(folder))
        keep = m_folder.mid(m_folder.lastIndexOf(QLatin1Char('/')) + 1); // the child folder after going up
    // Cleared on each listing, so a remembered name serves one listing and cannot pull the cursor
    // away in a later one.
    m_selectAfterListing.clear();
    m_folder = folder;
    m_entries = entries;

    static const QFileIconProvider icons;
    m_grid->setUpdatesEnabled(false);
    m_grid->clearContents();
    m_grid->setRowCount(int(entries.size()));
    // An empty listing leaves -1, and no cell is made current below.
    int select = entries.isEmpty() ? -1 : 0;
    for (int row = 0; row < entries.size(); ++row) {
        const RemoteEntry& entry = entries[row];
        auto* icon = new QTableWidgetItem;
        icon->setIcon(icons.icon(entry.folder ? QFileIconProvider::Folder : QFileIconProvider::File));
        m_grid->setItem(row, IconColumn, icon);
        const QStringList texts = rowTexts(entry, m_columns);
        for (int c = 0; c < texts.size(); ++c) {
            auto* cell = new QTableWidgetItem(texts[c]);
            if (m_columns[c] == QLatin1String("size"))
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(row, NameColumn + c, cell);
        }
        // The empty item must exist for every row: setMarked writes into it and would store
        // nothing if it were missing.
        m_grid->setItem(row, markColumn(), new QTableWidgetItem);
        if (entry.name == keep)
            select = row;
    }
    // Fitted to the texts, as the local pane's columns are, so names show whole.
    if (m_fittedColumns)
        applyColumnWidths();
    m_grid->setUpdatesEnabled(true);
    if (select >= 0)
        m_grid->setCurrentCell(select, NameColumn);
    // A listing that arrived shows that the connection works again. This has to precede setFocus,
    // because a disabled widget does not take the focus.
    m_grid->setEnabled(true);

    // Moves the folder to the top of the visited list without a duplicate. For a new folder
    // findText gives -1, which removeItem ignores.
    m_path->removeItem(m_path->findText(folder));
    m_path->insertItem(0, folder);
    m_path->setCurrentIndex(0);
    m_grid->setToolTip(m_connection.siteName() + QLatin1Char(':') + folder);
    // A page that is not visible leaves the focus where it is when its listing arrives.
    if (isVisible())
        m_grid->setFocus();
}

// The row must be a valid index of m_entries; the callers check it first.
QString RemotePage::pathOf(int row) const
{
    return SftpClient::joinPath(m_folder, m_entries[row].name);
}

// Marks win over the selection as soon as one exists. If only folders are marked and filesOnly is
// set, the result is empty and does not fall back to the selected rows, so a command cannot act on
// entries the user did not mark.
QStringList RemotePage::selectedPaths(bool filesOnly) const
{
    const auto wanted = [this, filesOnly](int row) {
        return row < m_entries.size() && m_entries[row].name != QLatin1String("..") && !(filesOnly && m_entries[row].folder);
    };
    QStringList paths;
    bool anyMarked = false;
    for (int row = 0; row < m_entries.size(); ++row) {
        anyMarked = anyMarked || isMarked(row);
        if (isMarked(row) && wanted(row))
            paths << pathOf(row);
    }
    if (anyMarked)
        return paths;
    for (const QModelIndex& index : m_grid->selectionModel()->selectedRows())
        if (wanted(index.row()))
            paths << pathOf(index.row());
    return paths;
}

// The state is the text of the hidden cell, and the colour set by setMarked only displays it. A
// row without that cell counts as unmarked.
bool RemotePage::isMarked(int row) const
{
    const QTableWidgetItem* mark = m_grid->item(row, markColumn());
    return mark && !mark->text().isEmpty();
}

void RemotePage::setMarked(int row, bool marked)
{
    if (QTableWidgetItem* mark = m_grid->item(row, markColumn()))
        mark->setText(marked ? QStringLiteral("1") : QString());
    // An empty brush returns the cell to the default colour of the view.
    for (int c = NameColumn; c < markColumn(); ++c)
        if (QTableWidgetItem* cell = m_grid->item(row, c))
            cell->setForeground(marked ? QBrush(markColour()) : QBrush());
}

// With "..", an unmarked folder and two marked files, the folder makes allMarked false, so the
// files stay marked. Once the folder is marked too, the next call takes the marks off both files
// and leaves the folder's alone.
QVector<bool> RemotePage::marksAfterMarkAll(const QVector<RemoteEntry>& entries, const QVector<bool>& marks)
{
    bool allMarked = true;
    // value() gives false beyond the end, so entries without a mark in a shorter list count as
    // unmarked.
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries[i].name != QLatin1String("..") && !marks.value(i))
            allMarked = false;
    QVector<bool> result = marks;
    result.resize(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (!entries[i].folder)
            result[i] = !allMarked;
    return result;
}

// Works out the whole new state first and then touches only the rows that differ.
void RemotePage::markAll()
{
    QVector<bool> marks;
    for (int row = 0; row < m_entries.size(); ++row)
        marks << isMarked(row);
    const QVector<bool> next = marksAfterMarkAll(m_entries, marks);
    for (int row = 0; row < m_entries.size(); ++row)
        if (next[row] != marks[row])
            setMarked(row, next[row]);
}

void RemotePage::setWebRoot(const QString& siteUrl, const QString& urlPath)
{
    m_siteUrl = siteUrl.trimmed();
    m_urlPath = urlPath.trimmed();
}

QString RemotePage::webAddressOf(const QString& remotePath, const QString& siteUrl, const QString& urlPath)
{
    // The closing "/" makes the prefix end at a folder name: "/var/www" matches "/var/www/a.png"
    // and leaves "a.png", but does not match "/var/www2/a.png".
    QString root = urlPath;
    if (!root.isEmpty() && !root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    // Without a site address or a root path nothing can be translated, and the remote path goes
    // back unchanged.
    if (siteUrl.isEmpty() || root.isEmpty() || !remotePath.startsWith(root))
        return remotePath;
    QString site = siteUrl;
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return site + QLatin1Char('/') + remotePath.mid(root.size());
}

QString RemotePage::pathsToInsert(bool webAddresses, const QString& baseFolder) const
{
    QStringList lines;
    for (const QString& path : selectedPaths()) {
        // A relative path may climb: with the base "/srv/web", "/srv/img/a.png" becomes
        // "../img/a.png".
        if (webAddresses)
            lines << webAddressOf(path, m_siteUrl, m_urlPath);
        else
            lines << (baseFolder.isEmpty() ? path : QDir(baseFolder).relativeFilePath(path));
    }
    return lines.join(QLatin1Char('\n'));
}

// Folders among the selection are left out, and the empty last argument of the signal means that
// no target folder was chosen.
void RemotePage::downloadSelected(int after)
{
    const QStringList files = selectedPaths(true);
    if (!files.isEmpty() && m_connection.isConnected())
        emit downloadRequested(files, after, QString());
}

void RemotePage::downloadToFolder()
{
    // The paths are taken before the dialog opens, so a listing that arrives while it is open does
    // not change what is downloaded.
    const QStringList files = selectedPaths(true);
    if (files.isEmpty() || !m_connection.isConnected())
        return;
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Letöltés ebbe a mappába"));
    if (!folder.isEmpty())
        emit downloadRequested(files, int(RemoteConnection::AfterDownload::Keep), folder);
}

QString RemotePage::remoteNames() const
{
    QStringList lines;
    for (const QString& path : selectedPaths())
        lines << m_connection.siteName() + QLatin1Char(':') + path;
    return lines.join(QLatin1Char('\n'));
}

void RemotePage::openCurrent()
{
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_entries.size())
        return;
    const RemoteEntry& entry = m_entries[row];
    // The ".." row goes through goUp and is not joined to the folder, so it shares the stop at the
    // root.
    if (entry.name == QLatin1String(".."))
        goUp();
    else if (entry.folder)
        m_connection.requestList(pathOf(row));
    else
        emit filesOpened({pathOf(row)});
}

// Sends the word ".." and leaves working out the parent to the connection. At "/" no request is
// made.
void RemotePage::goUp()
{
    if (m_folder != QLatin1String("/"))
        m_connection.requestList(QStringLiteral(".."));
}

void RemotePage::toggleMark()
{
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_entries.size() || m_entries[row].name == QLatin1String(".."))
        return;
    // The cursor then steps down a row, so repeated presses mark a run of entries; on the last row
    // it stays.
    setMarked(row, !isMarked(row));
    if (row + 1 < m_grid->rowCount())
        m_grid->setCurrentCell(row + 1, NameColumn);
}

// Starts below the current row and wraps, trying the current row last: with five rows and row 3
// current the order is 4, 0, 1, 2, 3. Without a current row the start is 0, and with no entries
// the loop does not run, so there is no division by zero.
void RemotePage::findByLetter(QChar letter)
{
    const int count = int(m_entries.size());
    const int start = m_grid->currentRow() + 1;
    for (int i = 0; i < count; ++i) {
        const int row = (start + i) % count;
        if (m_entries[row].name.startsWith(letter, Qt::CaseInsensitive)) {
            m_grid->setCurrentCell(row, NameColumn);
            return;
        }
    }
}

// Works on exactly one entry. The whole remote path is offered for editing, so changing its folder
// part asks for a move, and an unchanged or empty answer does nothing.
void RemotePage::askRename()
{
    const QStringList paths = selectedPaths();
    if (paths.size() != 1 || !m_connection.isConnected())
        return;
    bool ok = false;
    QString answer = QInputDialog::getText(this, pageWord(8) + QStringLiteral(" / ") + pageWord(17),
                                           nrv::texts().general(190) + QStringLiteral(": ") + paths[0], QLineEdit::Normal, paths[0], &ok)
                         .trimmed()
                         .replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!ok || answer.isEmpty() || answer == paths[0])
        return;
    // Only the last part is remembered, because entries are compared by name: "/srv/new.txt"
    // leaves "new.txt".
    m_selectAfterListing = answer.mid(answer.lastIndexOf(QLatin1Char('/')) + 1);
    m_connection.requestFileCommand(RemoteConnection::FileOperation::Rename, paths[0], answer);
}

void RemotePage::askDelete()
{
    const QStringList paths = selectedPaths();
    if (paths.isEmpty() || !m_connection.isConnected())
        return;
    const QString question =
        nrv::texts().message(90) + QLatin1Char('\n') + pageWord(18) + QLatin1Char('\n') + paths.join(QLatin1Char('\n'));
    if (QMessageBox::question(this, pageWord(18), question) != QMessageBox::Yes)
        return;
    // Each path is its own request, in the order shown in the question; the list was fixed before
    // asking.
    for (const QString& path : paths)
        m_connection.requestFileCommand(RemoteConnection::FileOperation::Remove, path);
}

void RemotePage::askCreate(bool folder)
{
    if (!m_connection.isConnected())
        return;
    bool ok = false;
    const QString name =
        QInputDialog::getText(this, pageWord(115), folder ? QStringLiteral("Az új mappa neve:") : QStringLiteral("Az új állomány neve:"),
                              QLineEdit::Normal, QString(), &ok)
            .trimmed();
    if (!ok || name.isEmpty())
        return;
    // The name must be a single path component, since it is joined to the current folder below and
    // also compared with entry names after the next listing.
    if (name.contains(QLatin1Char('/')) || name == QLatin1String(".") || name == QLatin1String("..")) {
        QMessageBox::warning(this, pageWord(115), QStringLiteral("A név nem tartalmazhat \"/\" jelet, és nem lehet \".\" vagy \"..\"."));
        return;
    }
    m_selectAfterListing = name;
    m_connection.requestFileCommand(folder ? RemoteConnection::FileOperation::MakeFolder : RemoteConnection::FileOperation::MakeFile,
                                    SftpClient::joinPath(m_folder, name));
}

void RemotePage::showPopup(const QPoint& at)
{
    // A menu given through setPopup is shared and opens without blocking. The page's own menu
    // below is built anew for each call and lives until exec returns.
    if (m_popup) {
        // Every command of the menu has a meaning on a remote page.
        for (QAction* action : m_popup->actions())
            action->setVisible(true);
        m_popup->popup(m_grid->viewport()->mapToGlobal(at));
        return;
    }
    QMenu menu(this);
    menu.addAction(QStringLiteral("Megnyitás"), this, &RemotePage::openCurrent);
    menu.addAction(QStringLiteral("Frissítés"), this, [this] { m_connection.requestList(QString()); });
    menu.addAction(QStringLiteral("Egy szinttel feljebb"), this, &RemotePage::goUp);
    // The part after the tab only displays the key; the key press itself is handled in
    // eventFilter.
    menu.addAction(QStringLiteral("Távoli nevek beszúrása\tShift+Enter"), this, [this] {
        if (const QString names = remoteNames(); !names.isEmpty())
            emit namesInserted(names);
    });
    menu.addSeparator();
    menu.addAction(QStringLiteral("Új mappa..."), this, [this] { askCreate(true); });
    menu.addAction(QStringLiteral("Új állomány..."), this, [this] { askCreate(false); });
    menu.addAction(pageWord(8) + QStringLiteral("..."), this, &RemotePage::askRename);
    menu.addAction(pageWord(18), this, &RemotePage::askDelete);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Kapcsolat bontása"), this, &RemotePage::closeRequested);
    menu.exec(m_grid->viewport()->mapToGlobal(at));
}

bool RemotePage::eventFilter(QObject* watched, QEvent* event)
{
    // Reacts to a click only while the lost-connection text is shown; a click on a progress
    // message passes on.
    if (watched == m_status && event->type() == QEvent::MouseButtonPress && m_status->text() == nrv::texts().general(11)) {
        m_connection.requestConnect();
        return true;
    }
    // Ctrl+A and Ctrl+Enter belong to the grid, not to the window's shortcuts.
    if (watched == m_grid && event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::ControlModifier
            && (key->key() == Qt::Key_A || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            event->accept();
            return true;
        }
    }
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_A && key->modifiers() == Qt::ControlModifier) {
            markAll();
            return true;
        }
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (key->modifiers() == Qt::ControlModifier) {
                downloadToFolder();
            } else if (key->modifiers() == Qt::ShiftModifier) {
                if (const QString names = remoteNames(); !names.isEmpty())
                    emit namesInserted(names);
            } else {
                openCurrent();
            }
            return true;
        case Qt::Key_Backspace:
            goUp();
            return true;
        case Qt::Key_Space:
        case Qt::Key_Insert:
            toggleMark();
            return true;
        case Qt::Key_F2:
            askRename();
            return true;

        case Qt::Key_Delete:
            askDelete();
            return true;
        default:
            // Codes above 32 leave out control characters and the space, which marks. Returning
            // true also keeps the table's own keyboard search from running on the same letter.
            if (key->modifiers() == Qt::NoModifier && key->text().size() == 1 && key->text()[0].unicode() > 32) {
                findByLetter(key->text()[0]);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
