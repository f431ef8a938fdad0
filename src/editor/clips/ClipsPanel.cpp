/*
 * Shows the clips of a library in a grid and reports the user's choices as signals that carry the
 * grid row, which equals the entry's index in the library. The panel has two states: until
 * makeContents() has run, the setters store names, library pointer and row in members; afterwards
 * they work on the widgets directly. Each setter and getter therefore branches on contentsMade(),
 * and both branches have to give the same visible result. Loading a library is a pair of calls:
 * clearClips() remembers the current row, then showLibrary() fills the grid and selects that row
 * again if it exists.
 */
#include "editor/clips/ClipsPanel.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "editor/clips/ClipLibrary.h"

ClipsPanel::ClipsPanel(QWidget* parent) : LazyDockWidget(QStringLiteral("Kódsablonok"), parent)
{
    setObjectName(QStringLiteral("tool_clips"));
    setProperty("HelpKeyword", QStringLiteral("lstclip"));
}

QWidget* ClipsPanel::makeContents()
{
    auto* body = new QWidget(this);
    auto* lay = new QVBoxLayout(body);
    lay->setContentsMargins(2, 2, 2, 2);
    lay->setSpacing(2);
    m_libraries = new QComboBox(body);
    m_libraries->setObjectName(QStringLiteral("lstclip"));
    m_buttons = new QToolBar(body);
    m_buttons->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_buttons->setOrientation(Qt::Vertical);
    lay->addWidget(m_libraries);
    lay->addWidget(m_buttons);
    m_grid = new QTableWidget(body);
    m_grid->setObjectName(QStringLiteral("sgclip"));
    m_grid->setColumnCount(3);
    m_grid->horizontalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 4);
    m_grid->setWordWrap(false);
    // Both objects need the filter: key presses reach the grid itself, while mouse presses and the
    // resizing of the cell area reach its viewport.
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
    lay->addWidget(m_grid, 1);
    setWidget(body);

    connect(m_libraries, &QComboBox::activated, this, [this](int i) {
        if (!m_filling && i >= 0)
            emit libraryChosen(m_libraries->itemText(i));
    });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { emit entryActivated(row); });

    // What was handed over so far.
    for (QAction* a : std::as_const(m_commands))
        if (a)
            m_buttons->addAction(a);
    // While this flag is set, the handler of the combo box emits no libraryChosen, so filling the
    // list cannot pass for a choice by the user.
    m_filling = true;
    m_libraries->addItems(m_names);
    // A chosen name missing from the list gives index -1, which leaves the combo box without a
    // current line.
    m_libraries->setCurrentIndex(int(m_names.indexOf(m_chosen)));
    m_libraries->setToolTip(m_chosenTip);
    m_filling = false;
    // The stored library is read just this once; dropping the pointer afterwards means the panel
    // no longer depends on how long that object lives.
    if (m_shown) {
        fillGrid(*m_shown);
        m_shown = nullptr;
    }
    if (m_entry >= 0 && m_entry < m_grid->rowCount())
        m_grid->selectRow(m_entry);
    sizeColumns();
    return body;
}

void ClipsPanel::showEvent(QShowEvent* event)
{
    // Made now, the contents show with the dock rather than a moment later, laid out at its size.
    if (!contentsMade())
        if (QWidget* body = contents()) {
            body->show();
            if (layout())
                layout()->activate();
        }
    LazyDockWidget::showEvent(event);
}

void ClipsPanel::addCommands(QAction* fixedList, QAction* autoInsert)
{
    for (QAction* a : {fixedList, autoInsert})
        if (a) {
            // Stored even when the buttons exist; makeContents() adds the stored actions, and the
            // QPointer turns null if an action is deleted before that.
            m_commands.append(a);
            if (m_buttons)
                m_buttons->addAction(a);
        }
}

void ClipsPanel::setLibraries(const QStringList& names, const QString& current)
{
    if (!contentsMade()) {
        m_names = names;
        // Gives the same outcome as the widgets would: an unknown name leaves nothing chosen, yet
        // the hint still shows it.
        m_chosen = names.contains(current) ? current : QString();
        m_chosenTip = current;
        return;
    }
    m_filling = true;
    m_libraries->clear();
    m_libraries->addItems(names);
    m_libraries->setCurrentIndex(int(names.indexOf(current)));
    m_libraries->setToolTip(current);
    m_filling = false;
}

// Remembers the row only if there are rows to leave, so a second call in succession does not
// overwrite it with -1. With row 7 current, two calls keep 7; a next library of 12 entries then
// selects row 7, one of 5 entries cannot and restores nothing.
void ClipsPanel::clearClips()
{
    if (!contentsMade()) {
        if (m_shown && !m_shown->entries().empty())
            m_rememberedRow = m_entry;
        m_shown = nullptr;
        m_entry = -1;
        return;
    }
    if (m_grid->rowCount() > 0)
        m_rememberedRow = m_grid->currentRow();
    m_grid->setRowCount(0);
}

void ClipsPanel::showLibrary(const ClipLibrary& library)
{
    if (!contentsMade()) {
        const int rows = int(library.entries().size());
        // Just the address is kept, and clearClips() and makeContents() reset it. The caller has
        // to keep the object alive until one of them runs or another library is shown.
        m_shown = &library;
        m_chosen = m_names.contains(library.name()) ? library.name() : QString();
        m_chosenTip = library.name();
        if (m_rememberedRow >= 0 && m_rememberedRow < rows)
            m_entry = m_rememberedRow;
        else if (m_entry >= rows)
            m_entry = -1;
        return;
    }
    fillGrid(library);
    m_filling = true;
    m_libraries->setCurrentIndex(m_libraries->findText(library.name()));
    m_libraries->setToolTip(library.name());
    m_filling = false;
    if (m_rememberedRow >= 0 && m_rememberedRow < m_grid->rowCount())
        m_grid->selectRow(m_rememberedRow);
    sizeColumns();
}

void ClipsPanel::fillGrid(const ClipLibrary& library)
{
    m_simple = library.params().simple;
    // The rows have to exist before setItem() can place items in them. The table owns its items
    // and deletes those that are replaced.
    m_grid->setRowCount(int(library.entries().size()));
    int row = 0;
    for (const ClipEntry& e : library.entries()) {
        m_grid->setItem(row, 0, new QTableWidgetItem(e.trigger));
        m_grid->setItem(row, 1, new QTableWidgetItem(e.name));
        auto* preview = new QTableWidgetItem(e.preview);
        // The preview is a shortened first line, so the tooltip carries the whole clip text.
        preview->setToolTip(library.clipText(row));
        m_grid->setItem(row, 2, preview);
        ++row;
    }
}

int ClipsPanel::currentEntry() const
{
    return contentsMade() ? m_grid->currentRow() : m_entry;
}

void ClipsPanel::setCurrentEntry(int entry)
{
    // Before the contents exist, a row is accepted only against the stored library; with none
    // stored the call has no effect. In both states an entry out of range leaves the current row
    // alone.
    if (!contentsMade()) {
        if (m_shown && entry >= 0 && entry < int(m_shown->entries().size()))
            m_entry = entry;
        return;
    }
    if (entry >= 0 && entry < m_grid->rowCount())
        m_grid->selectRow(entry);
}

QString ClipsPanel::currentLibrary() const
{
    return contentsMade() ? m_libraries->currentText() : m_chosen;
}

void ClipsPanel::sizeColumns()
{
    // Resize events can arrive before the contents are made, when there is no grid yet.
    if (!m_grid)
        return;
    const int w = m_grid->viewport()->width();
    const int first = m_simple ? 0 : 14;
    m_grid->setColumnWidth(0, first);
    m_grid->setColumnHidden(0, m_simple);
    // A quarter of the width, more where the names need it (up to half): a name cut to "..."
    // says nothing.
    int names = 0;
    const QFontMetrics metrics = m_grid->fontMetrics();
    for (int row = 0; row < m_grid->rowCount(); ++row)
        if (const QTableWidgetItem* item = m_grid->item(row, 1))
            names = qMax(names, metrics.horizontalAdvance(item->text()) + 12);
    // The width needed by the names is held between a quarter and half of the viewport. At 300
    // pixels the limits are 75 and 150: a need of 52 gives 75, 112 stays 112, and 212 is cut to
    // 150. The last column stretches over the rest.
    m_grid->setColumnWidth(1, qMax(w / 4, qMin(names, w / 2)));
}

void ClipsPanel::resizeEvent(QResizeEvent* event)
{
    LazyDockWidget::resizeEvent(event);
    sizeColumns();
}

bool ClipsPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_grid)
        return LazyDockWidget::eventFilter(watched, event);
    // The grid's own area is laid out after the dock: its columns follow its width.
    if (watched == m_grid->viewport() && event->type() == QEvent::Resize)
        sizeColumns();
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter is consumed only while a row is current; otherwise the key goes on to the normal
        // handling.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && m_grid->currentRow() >= 0) {
            emit entryActivated(m_grid->currentRow());
            return true;
        }
    }
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            // The position is relative to the viewport, as rowAt() expects, and the result is -1
            // below the last row. The press is consumed there too, so the grid never handles a
            // right click itself.
            const int row = m_grid->rowAt(int(mouse->position().y()));
            if (row >= 0) {
                m_grid->selectRow(row);
                emit sourceRequested(row);
            }
            return true;
        }
    }
    return LazyDockWidget::eventFilter(watched, event);
}
