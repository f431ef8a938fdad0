/*
 * Builds the dialog that edits one set at a time and leaves storing and running to its host.
 * Choosing a set makes load copy it into the fields and the step table, and the palettes append
 * further rows there. The step table is the working copy: run and save read the steps back from
 * it, so unsaved changes can be previewed or run. Saving sends the host one flat list, then
 * refills the chooser and closes the window. The mouse handling of the step table sits in an event
 * filter, which adds preview by right button and swapping by drag.
 */
#include "textops/textsets/TextOperationsWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/widgets/KeyCombinationEdit.h"
#include "core/messages/Messages.h"
#include "core/routines/FailureMessages.h"
#include "utils/TextPlaces.h"

namespace {
// Same order as the fields of TextSetStep; swapSteps loops from the first to the last, and
// makeGrid creates exactly these three columns.
enum Column { Caption, Code, Kind };

QTableWidget* makeGrid(const QString& name, QWidget* parent)
{
    auto* grid = new QTableWidget(0, 3, parent);
    grid->setObjectName(name);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // Code and kind travel hidden beside the caption, so that rowOf can turn a row back into a
    // complete step.
    grid->setColumnHidden(Code, true);
    grid->setColumnHidden(Kind, true);
    grid->horizontalHeader()->setStretchLastSection(false);
    grid->horizontalHeader()->setSectionResizeMode(Caption, QHeaderView::Stretch);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    return grid;
}

// Creates all three cells even for empty texts, because swapSteps writes through item() without
// testing for null.
void appendRow(QTableWidget* grid, const TextSetStep& step)
{
    const int row = grid->rowCount();
    grid->insertRow(row);
    grid->setItem(row, Caption, new QTableWidgetItem(step.caption));
    grid->setItem(row, Code, new QTableWidgetItem(step.code));
    grid->setItem(row, Kind, new QTableWidgetItem(step.kind));
}

TextSetStep rowOf(const QTableWidget* grid, int row)
{
    // A cell without an item reads as an empty string.
    const auto text = [&](int c) { return grid->item(row, c) ? grid->item(row, c)->text() : QString(); };
    return {text(Caption), text(Code), text(Kind)};
}
} // namespace

QString TextOperationsWindow::newItemText()
{
    return QLatin1Char('<') + nrv::texts().word(79) + QLatin1Char('>');
}

TextOperationsWindow::TextOperationsWindow(TextOperationsWindowHost& host, QWidget* parent) : QDialog(parent), m_host(host)
{
    setObjectName(QStringLiteral("frmtextoperations"));
    setWindowTitle(QStringLiteral("Csoportos műveletek"));

    auto* top = new QFormLayout;
    m_chooser = new QComboBox(this);
    m_chooser->setObjectName(QStringLiteral("lsttxt1"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("edttxt1"));
    m_hotKey = new KeyCombinationEdit(this);
    m_hotKey->setObjectName(QStringLiteral("HotKey1"));
    m_inMenu = new QCheckBox(QStringLiteral("Látszódik a menüben"), this);
    m_inMenu->setObjectName(QStringLiteral("chk_txt1"));
    m_inMenu->setChecked(true);
    m_inPaste = new QCheckBox(QStringLiteral("Látszódik az Irányított beillesztésnél"), this);
    m_inPaste->setObjectName(QStringLiteral("chk_txt2"));
    m_inPaste->setChecked(true);
    top->addRow(QStringLiteral("Csoportos művelet:"), m_chooser);
    top->addRow(QStringLiteral("Új név:"), m_name);
    // The fixed caption stands in when the word table gives an empty entry.
    top->addRow(nrv::texts().word(98).isEmpty() ? QStringLiteral("Forrógomb:") : nrv::texts().word(98) + QLatin1Char(':'), m_hotKey);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(m_inMenu);
    boxes->addWidget(m_inPaste);
    boxes->addStretch();
    top->addRow(boxes);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pg"));
    m_pages->setElideMode(Qt::ElideNone);
    m_steps = makeGrid(QStringLiteral("sgtxtop"), this);
    // A table's mouse events arrive at its viewport, so the filter is installed there; their
    // positions are then already in the coordinates rowAt expects.
    m_steps->viewport()->installEventFilter(this);

    auto* add = new QPushButton(QStringLiteral(">"), this);
    add->setObjectName(QStringLiteral("btn_txt2"));
    auto* remove = new QPushButton(QStringLiteral("<"), this);
    remove->setObjectName(QStringLiteral("btn_txt1"));
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(add);
    middle->addWidget(remove);
    middle->addStretch();
    auto* lists = new QHBoxLayout;
    lists->addWidget(m_pages, 3);
    lists->addLayout(middle);
    lists->addWidget(m_steps, 2);

    m_input = new QPlainTextEdit(this);
    m_input->setObjectName(QStringLiteral("mem1"));
    m_input->setReadOnly(true);
    m_result = new QPlainTextEdit(this);
    m_result->setObjectName(QStringLiteral("mem2"));
    m_result->setReadOnly(true);
    auto* memos = new QHBoxLayout;
    memos->addWidget(m_input);
    memos->addWidget(m_result);

    auto* runButton = new QPushButton(QStringLiteral("Végrehajtás mentés nélkül"), this);
    runButton->setObjectName(QStringLiteral("btn_txt5"));
    auto* preview = new QPushButton(QStringLiteral("Előnézet"), this);
    preview->setObjectName(QStringLiteral("btn_txt8"));
    // Prefers the word table and falls back to the given caption; the fallbacks contain accented
    // letters in narrow literals, hence the UTF-8 conversion.
    const auto word = [](int n, const char* fallback) {
        const QString w = nrv::texts().word(n);
        return w.isEmpty() ? QString::fromUtf8(fallback) : w;
    };
    auto* saveButton = new QPushButton(word(9, "Mentés"), this);
    saveButton->setObjectName(QStringLiteral("btntxt6"));
    saveButton->setDefault(true);
    auto* deleteButton = new QPushButton(word(18, "Törlés"), this);
    deleteButton->setObjectName(QStringLiteral("btntxt7"));
    auto* cancel = new QPushButton(word(2, "Mégse"), this);
    cancel->setObjectName(QStringLiteral("btn_cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(runButton);
    buttons->addWidget(preview);
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(deleteButton);
    buttons->addWidget(cancel);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addLayout(lists, 3);
    lay->addWidget(new QLabel(QStringLiteral("Előnézet (Eredeti | Módosított)"), this));
    lay->addLayout(memos, 2);
    lay->addLayout(buttons);

    connect(m_chooser, &QComboBox::currentIndexChanged, this, [this] { load(); });
    connect(add, &QPushButton::clicked, this, &TextOperationsWindow::addFromPalette);
    // With no current row this passes -1, which removeStep ignores.
    connect(remove, &QPushButton::clicked, this, [this] { removeStep(m_steps->currentRow()); });
    connect(m_steps, &QTableWidget::cellDoubleClicked, this, [this](int row) { removeStep(row); });
    connect(m_steps, &QTableWidget::cellClicked, this, [this](int row) { showInfoOf(m_steps, row); });
    connect(runButton, &QPushButton::clicked, this, [this] { run(false); });
    connect(preview, &QPushButton::clicked, this, [this] { run(true); });
    connect(saveButton, &QPushButton::clicked, this, [this] { save(false); });
    connect(deleteButton, &QPushButton::clicked, this, [this] {
        // The question is asked here, not in save, so a direct call of save(true) deletes without
        // asking.
        if (nrv::messages().ask(nrv::texts().message(90), Question::YesNo) == Answer::Yes)
            save(true);
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* help = new QAction(this);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    connect(help, &QAction::triggered, this, [this] { m_host.openHelp(); });
    // The shortcut takes effect only once the action belongs to a widget.
    addAction(help);

    // These two come last because fillChooser ends in load, which writes to the name, key, check
    // box and step widgets created above.
    rebuildPalettes();
    fillChooser();
}

void TextOperationsWindow::rebuildPalettes()
{
    // Remembered so that a rebuild returns to the page the user was on.
    const int page = m_pages->currentIndex();
    m_pages->clear();
    // Clearing a tab widget removes its pages without deleting them, so the old grids are deleted
    // here.
    qDeleteAll(m_palettes);
    m_palettes.clear();
    for (const TextOperationsWindowHost::Palette& p : m_host.palettes()) {
        QTableWidget* grid = makeGrid(p.gridName, m_pages);
        for (const TextSetStep& row : p.rows)
            appendRow(grid, row);
        connect(grid, &QTableWidget::cellDoubleClicked, this, &TextOperationsWindow::addFromPalette);
        // The captured grid is also the sender, so the connection ends when the grid is deleted.
        connect(grid, &QTableWidget::cellClicked, this, [this, grid](int row) { showInfoOf(grid, row); });
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint& at) {
            // Below the last row rowAt gives -1, and the click opens nothing.
            if (const int row = grid->rowAt(at.y()); row >= 0)
                editPaletteEntry(rowOf(grid, row));
        });
        m_pages->addTab(grid, p.caption);
        // Kept in tab order, since addFromPalette uses the page index to pick from this list.
        m_palettes << grid;
    }
    // Clamps to the pages that exist now: page 3 with two palettes left becomes 1, and the -1 of
    // the first build becomes 0.
    m_pages->setCurrentIndex(std::max(0, std::min(page, int(m_palettes.size()) - 1)));
}

void TextOperationsWindow::fillChooser()
{
    // Read before clearing; on the first call it is empty, which choose turns into the first item.
    const QString current = m_chooser->currentText();
    {
        // Without the blocker, clearing and adding items would move the current index and run load
        // on a half-filled chooser. The block ends before choose, which loads once for the whole
        // refill.
        const QSignalBlocker quiet(m_chooser);
        m_chooser->clear();
        m_chooser->addItem(newItemText());
        m_chooser->addItems(m_host.sets().names());
    }
    choose(current);
}

void TextOperationsWindow::choose(const QString& name)
{
    // This match ignores case and needs the whole text, in line with how the sets compare names. A
    // miss gives -1 and ends at the first item below.
    const int at = name.isEmpty() ? 0 : m_chooser->findText(name, Qt::MatchFixedString);
    {
        const QSignalBlocker quiet(m_chooser);
        m_chooser->setCurrentIndex(std::max(0, at));
    }
    // Called directly because the signal is blocked above, and it would not come anyway when the
    // index stays the same.
    load();
}

QString TextOperationsWindow::chosenName() const
{
    // The position marks the new-set entry, not its text, so a translated caption makes no
    // difference.
    return m_chooser->currentIndex() > 0 ? m_chooser->currentText() : QString();
}

void TextOperationsWindow::load()
{
    // Cleared on both paths, so a new set does not inherit the shortcut of the one shown before.
    m_hotKey->clear();
    m_hotKey->setToolTip(QString());
    m_loadedKey.clear();
    // The first item gives an empty name, which find answers with null.
    const OperationGroup* set = m_host.sets().find(chosenName());
    if (!set) {
        // "<Új>": the steps stay, so they can be saved under a new name.
        m_name->clear();
        m_inMenu->setChecked(true);
        return;
    }
    m_name->setText(set->name);
    // Kept for save, which checks a shortcut for other users only when it differs from this one.
    m_loadedKey = set->shortCut;
    m_hotKey->setKeySequence(QKeySequence(set->shortCut, QKeySequence::PortableText));
    m_hotKey->setToolTip(set->shortCut);
    m_inMenu->setChecked(set->visibleMenu == QLatin1String("1"));
    m_inPaste->setChecked(set->visiblePasteSpecial == QLatin1String("1"));
    // The rows are replaced, so unsaved changes to the steps are dropped when a stored set is
    // loaded.
    m_steps->setRowCount(0);
    const auto exists = [this](const QString& title) { return m_host.operationExists(title); };
    const auto actionStep = [this](const QString& name) { return m_host.actionStep(name); };
    // Lines whose operation or action is gone yield no row here, and as save writes the rows
    // shown, saving the set drops them from it.
    for (const TextSetStep& step : TextOperationSets::stepsOf(*set, exists, actionStep))
        addStep(step);
}

QList<TextSetStep> TextOperationsWindow::steps() const
{
    QList<TextSetStep> out;
    for (int r = 0; r < m_steps->rowCount(); ++r)
        out << rowOf(m_steps, r);
    return out;
}

void TextOperationsWindow::addStep(const TextSetStep& step)
{
    appendRow(m_steps, step);
}

void TextOperationsWindow::removeStep(int row)
{
    if (row >= 0 && row < m_steps->rowCount())
        m_steps->removeRow(row);
}

void TextOperationsWindow::swapSteps(int a, int b)
{
    // A drag that ends below the last row arrives as -1 and stops here, as does one that ends on
    // its own row.
    if (a == b || a < 0 || b < 0 || a >= m_steps->rowCount() || b >= m_steps->rowCount())
        return;
    // Both rows are read before a cell is written; otherwise the second copy would pick up text
    // already replaced.
    const TextSetStep first = rowOf(m_steps, a);
    const TextSetStep second = rowOf(m_steps, b);
    for (int c = Caption; c <= Kind; ++c) {
        m_steps->item(a, c)->setText(c == Caption ? second.caption : c == Code ? second.code : second.kind);
        m_steps->item(b, c)->setText(c == Caption ? first.caption : c == Code ? first.code : first.kind);
    }
    // The step dragged from row a now sits in row b, so the selection follows it.
    m_steps->selectRow(b);
}

void TextOperationsWindow::addFromPalette()
{
    // value() gives null when there is no page, which the next test catches.
    QTableWidget* grid = m_palettes.value(m_pages->currentIndex());
    if (!grid || grid->currentRow() < 0)
        return;
    addStep(rowOf(grid, grid->currentRow()));
}

void TextOperationsWindow::showInfoOf(QTableWidget* grid, int row)
{
    const TextSetStep step = rowOf(grid, row);
    QString text = step.caption;
    // A code such as "|a > b" would merely repeat the caption, so codes with a bar are left out.
    if (!step.code.startsWith(QLatin1Char('|')))
        text += QStringLiteral(" ( ") + step.code + QStringLiteral(" )");
    nrv::messages().showInfo(text);
}

void TextOperationsWindow::editPaletteEntry(const TextSetStep& entry)
{
    // Recorded operations and built-in pairs have no editor here.
    const QString& kind = entry.kind;
    if (kind.isEmpty() || kind == QLatin1String("C") || kind == QLatin1String("1"))
        return;
    // The kind picks the editor and the code tells it which entry to open; a kind not handled here
    // brings up a message instead.
    if (kind == QLatin1String("A")) {
        m_host.editLineInsert(entry.code);
    } else if (kind == QLatin1String("B"))
        m_host.editReplacementList(entry.code);
    else
        nrv::messages().showBox(nrv::texts().general(295));
}

bool TextOperationsWindow::run(bool preview)
{
    QString input, result;
    // Takes the steps as they stand in the table, saved or not. On failure the window stays open
    // and the preview texts keep their former content.
    if (!m_host.runSteps(steps(), preview, &input, &result))
        return false;
    // A preview fills the two memos and keeps the window open, while a real run closes it.
    if (preview) {
        m_input->setPlainText(input);
        m_result->setPlainText(result);
    } else {
        accept();
    }
    return true;
}

bool TextOperationsWindow::save(bool remove)
{
    const QString name = m_name->text().trimmed();
    // A deletion works on the chosen set, so the name field may be empty then.
    if (!remove && isMissingValue(name, QStringLiteral("Új név")))
        return false;
    const QString key = m_hotKey->keySequence().toString(QKeySequence::PortableText);
    // An unchanged shortcut is not looked up, since its holder may be this very set.
    if (!remove && !key.isEmpty() && key != m_loadedKey) {
        const QString holder = m_host.shortcutHolder(key);
        if (!holder.isEmpty() && holder != QLatin1String("1")) {
            nrv::messages().showInfo(fillPlaces(nrv::texts().message(12), {holder, QStringLiteral("\n")}), MessageLevel::Warning);
            m_hotKey->setFocus();
            return false;
        }
    }
    const QString oldName = chosenName();
    // The order is fixed by TextOperationSets::apply, which reads by position. A deletion puts the
    // chosen name first, because apply finds the row to delete by that value. For a new set the
    // old name is empty, so a typed name that already exists overwrites that set.
    QStringList list{remove ? oldName : name,
                     key,
                     m_inMenu->isChecked() ? QStringLiteral("1") : QString(),
                     remove ? QStringLiteral("1") : QString(),
                     oldName,
                     m_inPaste->isChecked() ? QStringLiteral("1") : QString()};
    // Steps without a code give an empty line and are left out.
    for (const TextSetStep& step : steps())
        if (const QString line = TextOperationSets::lineFromStep(step); !line.isEmpty())
            list << line;
    // With the new-set entry chosen there is nothing to delete.
    if (remove && oldName.isEmpty())
        return false;
    // When the host refuses, the window stays open with the edits in place.
    if (!m_host.storeSet(list))
        return false;
    // Refilling returns to the former text, which after a rename from X to Y is no longer listed
    // and falls back to the first item. The second choose then selects Y, or the first item after
    // a deletion.
    fillChooser();
    choose(remove ? QString() : name);
    accept();
    return true;
}

bool TextOperationsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_steps->viewport())
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        const int row = m_steps->rowAt(e->position().toPoint().y());
        if (e->button() == Qt::RightButton) {
            // A right press on a step previews the whole set, not just that step.
            if (row >= 0)
                run(true);
            // Swallowed, so the table does not move its selection on a right press.
            return true;
        }
        // The press is remembered but still handed on, so selecting and double-clicking keep
        // working.
        m_dragStart = e->position().toPoint();
        m_dragRow = row;
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        // The distance is the sum of both offsets: 3 across and 3 down makes 6 and counts as a
        // drag, 2 and 3 makes 5 and does not.
        const QPoint at = e->position().toPoint();
        // A drag of more than 5 pixels onto another step swaps the two.
        if (m_dragRow >= 0 && (at - m_dragStart).manhattanLength() > 5 && m_steps->rowCount() > 1)
            swapSteps(m_dragRow, m_steps->rowAt(at.y()));
        // Forgotten after each release, so a later release without its own press on a step swaps
        // nothing.
        m_dragRow = -1;
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
