/*
 * Leads the user through the converter's five pages, keeping the working data in the widgets
 * themselves. The lines of the source list and the rows of the grid are matched by position, so
 * whatever changes one after the grid is filled must change the other. next() carries the data
 * forward: sources and defaults fill the grid, the checked grid opens the target page, and
 * convert() does the writing. Sources that fail come back to the grid together with their rows,
 * while a full success ends on the last page. showPage() sets the state of the shared buttons for
 * each page.
 */
#include "html/scripts/ScriptConverterPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTextBlock>
#include <QUrl>
#include <QVBoxLayout>
#include <functional>

#include "core/widgets/CellEditors.h"
#include "core/ProgramFolders.h"
#include "core/TextTables.h"
#include "core/messages/Messages.h"
#include "core/panels/InputPanelHost.h"
#include "platform/DesktopLauncher.h"
#include "utils/TextPlaces.h"

namespace {
using namespace scriptConverter;

// Captions, object names and m_valueBoxes share one order, which defaults() relies on when it
// reads the boxes by index. The last one, the category, is also recognised by its name in
// setDefault().
const char* const kValueBoxes[] = {"chk_cdcv3", "chk_cdcv4", "chk_cdcv5", "chk_cdcv9"};
const QString kValueCaptions[] = {QStringLiteral("Verzió"), QStringLiteral("Tesztelt böngészők"), QStringLiteral("Forrás"),
                                  QStringLiteral("Kategória")};
// One width per Column value, in the enum's order; buildGridPage() reads it for each column up to
// ColumnCount.
constexpr int kColumnWidths[] = {150, 150, 250, 40, 125, 150, 150, 250, 250, 250};

void tell(const QString& text)
{
    nrv::messages().showInfo(text, MessageLevel::Information, {.asDialog = true});
}

QPushButton* converterButton(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // In a dialog, an auto-default button would be pressed by Enter while it has the focus or is
    // next in line; here Enter belongs to the cell editor and the grid.
    b->setAutoDefault(false);
    return b;
}

// The star marks the columns that check() refuses to leave empty: name, category and English
// title. The texts also appear in the fault message of next(), so the user sees the same words in
// both places.
QString columnHeader(int column)
{
    switch (column) {
    case Name:
        return nrv::texts().word(27) + u'*';
    case Category:
        return QStringLiteral("Kategória*");
    case TitleEn:
        return QStringLiteral("Cím (en)*");
    case Version:
        return QStringLiteral("Verzió");
    case Date:
        return nrv::texts().word(13);
    case Browsers:
        return QStringLiteral("Tesztelt böngészők");
    case Source:
        return QStringLiteral("Forrás");
    case DescriptionEn:
        return QStringLiteral("Bővebb leírás (en)");
    case TitleHu:
        return QStringLiteral("Cím (hu)");
    default:
        return QStringLiteral("Bővebb leírás (hu)");
    }
}

// The cell editor above the grid: Enter hands its text on (Ctrl+Enter breaks the line where a
// column takes lines).
class CellEditor final : public QPlainTextEdit
{
public:
    using QPlainTextEdit::QPlainTextEdit;
    std::function<bool(bool ctrl)> onEnter; // true when the Enter was taken

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // The key is swallowed only when the handler exists and returns true; otherwise the base
        // class handles it like any other key.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && onEnter && onEnter(e->modifiers() & Qt::ControlModifier))
            return;
        QPlainTextEdit::keyPressEvent(e);
    }
};
} // namespace

ScriptConverterPanel::ScriptConverterPanel(InputPanelHost& host) : InputPanel(host)
{
    setObjectName(QStringLiteral("pScriptKonvert"));
    auto* layout = new QVBoxLayout(this);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pcScriptKonvert"));
    // The order of adding gives each page its index, and showPage(), next() and previous() work
    // with those bare numbers: 0 sources, 1 grid, 2 target, 3 progress, 4 end.
    m_pages->addWidget(buildSourcePage());
    m_pages->addWidget(buildGridPage());
    m_pages->addWidget(buildTargetPage());
    m_pages->addWidget(buildProgressPage());
    m_pages->addWidget(buildDonePage());
    layout->addWidget(m_pages, 1);
    auto* row = new QHBoxLayout;
    m_previous = converterButton(QStringLiteral("Vissza"), "btnprev06", this);
    m_next = converterButton(nrv::texts().word(42), "btnnext05", this);
    auto* cancel = converterButton(nrv::texts().word(2), "btncancel33", this);
    row->addStretch(1);
    row->addWidget(m_previous);
    row->addWidget(m_next);
    row->addWidget(cancel);
    layout->addLayout(row);
    connect(m_next, &QPushButton::clicked, this, [this] { next(); });
    connect(m_previous, &QPushButton::clicked, this, [this] { previous(); });
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (QDialog* d = this->host().dialog())
            d->close();
    });
    // Must come last: showPage() touches both step buttons and m_viewSource, which exist only
    // after the pages and the button row are built.
    showPage(0);
}

QWidget* ScriptConverterPanel::buildSourcePage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("pspage1"));
    auto* layout = new QVBoxLayout(page);
    m_sourceGroup = new QGroupBox(page);
    m_sourceGroup->setObjectName(QStringLiteral("grp_cdcv1"));
    auto* sources = new QVBoxLayout(m_sourceGroup);
    m_sourceList = new QPlainTextEdit(m_sourceGroup);
    m_sourceList->setObjectName(QStringLiteral("lstcdcv1"));
    m_sourceList->setReadOnly(true);
    m_sourceList->setLineWrapMode(QPlainTextEdit::NoWrap);
    sources->addWidget(m_sourceList);
    auto* buttons = new QHBoxLayout;
    auto* add = converterButton(nrv::texts().word(7) + QStringLiteral("..."), "btnopen01", m_sourceGroup);
    auto* remove = converterButton(nrv::texts().word(18), "btnremove01", m_sourceGroup);
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    sources->addLayout(buttons);
    layout->addWidget(m_sourceGroup, 1);
    connect(add, &QPushButton::clicked, this, [this] { addSources(); });
    connect(remove, &QPushButton::clicked, this, [this] { removeSourceAtCaret(); });
    // Every change of the text, whether by setSources(), by removing a line or by clearing,
    // refreshes the count in the group title through this one connection.
    connect(m_sourceList, &QPlainTextEdit::textChanged, this, [this] { sourcesChanged(); });
    // Lines are not wrapped, so the tooltip shows a long path in full for the line with the caret.
    connect(m_sourceList, &QPlainTextEdit::cursorPositionChanged, this,
            [this] { m_sourceList->setToolTip(m_sourceList->textCursor().block().text()); });

    auto* defaults = new QGroupBox(QStringLiteral("Alapértékek megadása"), page);
    defaults->setObjectName(QStringLiteral("grp_cdcv2"));
    auto* boxes = new QVBoxLayout(defaults);
    m_nameFromFile = new QCheckBox(QStringLiteral("Név (egyedileg) *"), defaults);
    m_nameFromFile->setObjectName(QStringLiteral("chk_cdcv1"));
    m_nameFromFile->setChecked(true);
    m_dateFromFile = new QCheckBox(QStringLiteral("Módosítás (egyedileg)"), defaults);
    m_dateFromFile->setObjectName(QStringLiteral("chk_cdcv2"));
    m_dateFromFile->setChecked(true);
    boxes->addWidget(m_nameFromFile);
    boxes->addWidget(m_dateFromFile);
    for (int i = 0; i < 4; ++i) {
        auto* box = new QCheckBox(defaults);
        box->setObjectName(QLatin1String(kValueBoxes[i]));
        box->setProperty("caption", kValueCaptions[i]);
        // Needs the object name and the "caption" property set above, since it builds the box's
        // text from both.
        setDefault(box, QString());
        boxes->addWidget(box);
        m_valueBoxes << box;
        // Ticking a box asks for its value at once; unticking asks nothing and leaves the stored
        // value in place.
        connect(box, &QCheckBox::toggled, this, [this, box](bool on) {
            if (on)
                askDefault(box);
        });
    }
    layout->addWidget(defaults);
    return page;
}

QWidget* ScriptConverterPanel::buildGridPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("pspage2"));
    auto* layout = new QVBoxLayout(page);
    auto* editor = new CellEditor(page);
    editor->setObjectName(QStringLiteral("mcdcv"));
    editor->setFixedHeight(48);
    layout->addWidget(editor);
    m_grid = new QTableWidget(1, ColumnCount, page);
    m_grid->setObjectName(QStringLiteral("sgcdcv"));
    for (int c = 0; c < ColumnCount; ++c) {
        m_grid->setHorizontalHeaderItem(c, new QTableWidgetItem(columnHeader(c)));
        m_grid->setColumnWidth(c, kColumnWidths[c]);
    }
    m_sourceView = new QPlainTextEdit(page);
    m_sourceView->setObjectName(QStringLiteral("mcdcv1"));
    m_sourceView->setReadOnly(true);
    m_sourceView->hide();
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_sourceView, 1);
    m_viewSource = new QCheckBox(QStringLiteral("Az aktuális forrásfájl megtekintése"), page);
    m_viewSource->setObjectName(QStringLiteral("lbl_cdcv1"));
    layout->addWidget(m_viewSource);
    // Grid and source view take the same place in the layout, so exactly one of them is shown. The
    // text is loaded when the view is turned on.
    connect(m_viewSource, &QCheckBox::toggled, this, [this](bool on) {
        m_grid->setVisible(!on);
        m_sourceView->setVisible(on);
        if (on)
            showCurrentSource();
    });
    // Keeps the editor in step with the current cell. A cell without an item, as in a grid that
    // has just been emptied, shows as empty text; a row without a source gives an empty tooltip.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this, editor](int row, int column) {
        const QTableWidgetItem* item = m_grid->item(row, column);
        editor->setPlainText(item ? item->text() : QString());
        m_grid->setToolTip(editor->toPlainText());
        m_viewSource->setToolTip(sources().value(row));
    });
    // Enter writes the editor's text into every selected cell, as one value for them all.
    editor->onEnter = [this, editor](bool ctrl) {
        const int column = m_grid->currentColumn();
        // Only the two description columns take several lines; returning false leaves Ctrl+Enter
        // to the text editor there. In other columns it writes the cells just as Enter does.
        if (ctrl && (column == DescriptionEn || column == DescriptionHu))
            return false;
        const QString text = editor->toPlainText();
        for (QTableWidgetItem* item : m_grid->selectedItems())
            item->setText(text);
        // selectedItems() lists only cells that have an item, so a current cell without one gets a
        // new item here; otherwise the typed text would be lost.
        if (m_grid->selectedItems().isEmpty() && m_grid->currentRow() >= 0 && column >= 0)
            m_grid->setItem(m_grid->currentRow(), column, new QTableWidgetItem(text));
        m_grid->setToolTip(text);
        // With the focus back in the grid, the user can move on to the next cell from the
        // keyboard.
        m_grid->setFocus();
        return true;
    };
    return page;
}

QWidget* ScriptConverterPanel::buildTargetPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("pspage3"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Forráskód-típus:"), page));
    m_type = new QComboBox(page);
    m_type->setObjectName(QStringLiteral("lstcdcv2"));
    // Editable, so that a type without a folder yet can be typed; convert() creates the folder.
    // The list itself is filled by next() on leaving the grid page.
    m_type->setEditable(true);
    layout->addWidget(m_type);
    // The two radio buttons share a parent, which makes them exclude each other. convert()
    // therefore asks only m_besideSource, and its being off means the library.
    m_toLibrary = new QRadioButton(QStringLiteral("<program>/Scripts/"), page);
    m_toLibrary->setObjectName(QStringLiteral("chk_cdcv8"));
    m_toLibrary->setChecked(true);
    m_besideSource = new QRadioButton(QStringLiteral("Oda, ahol a forrásfájl található"), page);
    m_besideSource->setObjectName(QStringLiteral("chk_cdcv7"));
    m_deleteSources = new QCheckBox(QStringLiteral("Forrásállományok eltávolítása"), page);
    m_deleteSources->setObjectName(QStringLiteral("chk_cdcv6"));
    for (QWidget* w : std::initializer_list<QWidget*>{m_toLibrary, m_besideSource, m_deleteSources})
        layout->addWidget(w);
    layout->addStretch(1);
    return page;
}

QWidget* ScriptConverterPanel::buildProgressPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("pspage4"));
    auto* layout = new QVBoxLayout(page);
    layout->addStretch(1);
    m_progressLabel = new QLabel(page);
    m_progressLabel->setObjectName(QStringLiteral("lblcdcv1"));
    m_gauge = new QProgressBar(page);
    m_gauge->setObjectName(QStringLiteral("garcdcv1"));
    // The gauge counts percent, not files; convert() does the sum.
    m_gauge->setRange(0, 100);
    layout->addWidget(m_progressLabel);
    layout->addWidget(m_gauge);
    layout->addStretch(1);
    return page;
}

QWidget* ScriptConverterPanel::buildDonePage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("pspage5"));
    auto* layout = new QVBoxLayout(page);
    layout->addStretch(1);
    auto* again = converterButton(QStringLiteral("Másik konvertálás indítása"), "btn_cdcv1", page);
    auto* library = converterButton(QStringLiteral("Forráskód tallózó ablak megnyitása"), "btn_cdcv2", page);
    auto* folder = converterButton(QStringLiteral("Scripts"), "btn_cdcv3", page);
    for (QPushButton* b : {again, library, folder})
        layout->addWidget(b);
    layout->addStretch(1);
    connect(again, &QPushButton::clicked, this, [this] {
        // Empties the list before going back, so a new round starts without sources. The ticked
        // defaults and their values stay as they were.
        m_sourceList->clear();
        showPage(0);
    });
    connect(library, &QPushButton::clicked, this, [this] {
        // Set before the dialog closes, so that whoever reads listAsked() afterwards finds the
        // choice already recorded.
        m_listAsked = true;
        if (QDialog* d = host().dialog())
            d->close();
    });
    connect(folder, &QPushButton::clicked, this, [] { nrv::launcher().showInFileManager(scriptLibrary::scriptsFolder(), true); });
    return page;
}

void ScriptConverterPanel::start()
{
    // Clears the choice of an earlier run; without this, listAsked() would still report it after
    // the panel is used again.
    m_listAsked = false;
    showPage(0);
    sourcesChanged();
}

// Replaces the whole list, one path per line. The change of text then updates the count in the
// title.
void ScriptConverterPanel::setSources(const QStringList& paths)
{
    m_sourceList->setPlainText(paths.join(u'\n'));
}

// The list widget is the only store of the paths, so each call reads it anew. Blank lines are left
// out, which means that index i is the i-th path and not necessarily line i of the widget. Paths
// are returned untrimmed.
QStringList ScriptConverterPanel::sources() const
{
    QStringList out;
    for (const QString& line : m_sourceList->toPlainText().split(u'\n'))
        if (!line.trimmed().isEmpty())
            out << line;
    return out;
}

int ScriptConverterPanel::page() const
{
    return m_pages->currentIndex();
}

// The one place that decides what the buttons do on a page. The target page gives the next button
// another caption, as that step starts the writing. The progress page disables both buttons, so no
// step can be started from them, and the end page hides them.
void ScriptConverterPanel::showPage(int page)
{
    m_pages->setCurrentIndex(page);
    m_next->setText(page == 2 ? nrv::texts().word(40) : nrv::texts().word(42));
    m_next->setVisible(page != 4);
    m_previous->setVisible(page != 4);
    m_previous->setEnabled(page >= 1 && page != 3);
    m_next->setEnabled(page != 3);
    // Unticking brings the grid back through the box's toggled signal, so the grid page never
    // opens on the source view.
    m_viewSource->setChecked(false);
}

void ScriptConverterPanel::sourcesChanged()
{
    m_sourceGroup->setTitle(fillPlaces(nrv::texts().general(203), {QString::number(sources().size())}));
}

void ScriptConverterPanel::addSources()
{
    const QString filter = QStringLiteral("JavaScript (*.js);;VBScript (*.vb);;PHP (*.php);;")
        + fillPlaces(nrv::texts().general(131), {QStringLiteral(" (*)")});
    const QStringList chosen = QFileDialog::getOpenFileNames(this, nrv::texts().word(7), QString(), filter, nullptr);
    QStringList listed = sources();
    // A file already listed is not added again, since it would be converted twice. Cancelling the
    // file dialog gives no files and leaves the listed paths as they are.
    for (const QString& file : chosen)
        if (!listed.contains(file))
            listed << file;
    setSources(listed);
}

void ScriptConverterPanel::removeSourceAtCaret()
{
    // Works on the raw lines instead of sources(): the caret's block number counts blank lines
    // too, so the filtered list could lose the wrong path.
    QStringList lines = m_sourceList->toPlainText().split(u'\n');
    const int line = m_sourceList->textCursor().blockNumber();
    if (line >= 0 && line < lines.size())
        lines.removeAt(line);
    m_sourceList->setPlainText(lines.join(u'\n'));
}

void ScriptConverterPanel::setDefault(QCheckBox* box, const QString& value)
{
    box->setProperty("value", value);
    const QString caption = box->property("caption").toString();
    const QString star = box->objectName() == QLatin1String("chk_cdcv9") ? QStringLiteral(" *") : QString();
    box->setText(value.isEmpty() ? caption + star : caption + QStringLiteral(" (=") + value + u')' + star);
}

// The tick decides whether the stored value counts. An unticked box gives an empty text but
// remembers its value, which askDefault() offers again at the next tick.
QString ScriptConverterPanel::defaultOf(const QCheckBox* box)
{
    return box->isChecked() ? box->property("value").toString() : QString();
}

// Finds a box by its object name, one of kValueBoxes; any other name gives nullptr, which the
// caller has to expect.
QCheckBox* ScriptConverterPanel::defaultBox(const char* name) const
{
    for (QCheckBox* box : m_valueBoxes)
        if (box->objectName() == QLatin1String(name))
            return box;
    return nullptr;
}

void ScriptConverterPanel::askDefault(QCheckBox* box)
{
    bool ok = false;
    const QString value = QInputDialog::getText(this, nrv::texts().word(82), nrv::texts().general(207), QLineEdit::Normal,
                                                box->property("value").toString(), &ok);
    // Cancelling or entering nothing keeps the earlier value, and the box stays ticked with it.
    if (ok && !value.isEmpty())
        setDefault(box, value);
}

Defaults ScriptConverterPanel::defaults() const
{
    Defaults d;
    d.nameFromFile = m_nameFromFile->isChecked();
    d.dateFromFile = m_dateFromFile->isChecked();
    d.version = defaultOf(m_valueBoxes[0]);
    d.browsers = defaultOf(m_valueBoxes[1]);
    d.source = defaultOf(m_valueBoxes[2]);
    d.category = defaultOf(m_valueBoxes[3]);
    return d;
}

// Replaces all rows, dropping every edit made in the grid. At least one row remains even without
// records; its cells then have no items, which the readers of the grid must allow for.
void ScriptConverterPanel::fillGrid(const QList<ScriptRecord>& rows)
{
    m_grid->clearContents();
    m_grid->setRowCount(int(qMax<qsizetype>(1, rows.size())));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < ColumnCount; ++c)
            m_grid->setItem(r, c, new QTableWidgetItem(cell(rows[r], c)));
}

// Reads the grid back into records, the reverse of fillGrid(). An empty grid still gives one blank
// record, which does no harm in the conversion because that stops at the shorter of the two lists.
QList<ScriptRecord> ScriptConverterPanel::gridRows() const
{
    QList<ScriptRecord> rows;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        ScriptRecord row;
        // A version cell without an item must read as empty, not as whatever version a fresh
        // record may start with.
        row.version.clear();
        for (int c = 0; c < ColumnCount; ++c)
            if (const QTableWidgetItem* item = m_grid->item(r, c))
                setCell(row, c, item->text());
        rows << row;
    }
    return rows;
}

void ScriptConverterPanel::selectCell(int row, int column)
{
    m_grid->setCurrentCell(row, column);
    // The table can open an editor only on an existing item, so an empty cell gets one first.
    if (!m_grid->item(row, column))
        m_grid->setItem(row, column, new QTableWidgetItem);
    m_grid->editItem(m_grid->item(row, column));
}

void ScriptConverterPanel::showCurrentSource()
{
    // Without a current row the first source is shown.
    const QString path = sources().value(m_grid->currentRow() < 0 ? 0 : m_grid->currentRow());
    if (!QFileInfo(path).isFile()) {
        m_sourceView->setPlainText(nrv::texts().message(26) + u'\n' + path);
        return;
    }
    m_sourceView->setPlainText(sourceText(path));
}

// Performs the step that belongs to the current page and moves on only when it succeeds. On the
// progress and end pages there is no step, and the answer is false.
bool ScriptConverterPanel::next()
{
    switch (page()) {
    case 0: {
        const QStringList files = sources();
        if (files.isEmpty()) {
            tell(nrv::texts().message(105) + u'\n' + m_sourceGroup->title());
            return false;
        }
        // The grid is built anew from the sources each time this step is taken, so edits from an
        // earlier visit do not survive; previous() asks before leaving the grid for that reason.
        fillGrid(rowsFor(files, defaults()));
        showPage(1);
        return true;
    }
    case 1: {
        const Fault fault = check(gridRows());
        if (fault.kind != Fault::None) {
            // The faulty cell is opened before the message appears, so the user returns straight
            // to the place to correct.
            selectCell(fault.row, fault.column);
            const QString header = QStringLiteral("\"") + columnHeader(fault.column) + u'"';
            // The column header is added for an empty cell or an unusable name; a duplicate gets
            // its own message without it.
            tell(fault.kind == Fault::Duplicate ? nrv::texts().message(122) : nrv::texts().message(92) + u'\n' + header);
            return false;
        }
        // Taken before clear(), which would wipe the typed text as well as the list.
        const QString current = m_type->currentText();
        m_type->clear();
        m_type->addItems(scriptLibrary::types());
        // The first source proposes the type for them all: "menu.js" gives "js". Only when it has
        // no extension does the earlier text return.
        const QString extension = QFileInfo(sources().value(0)).suffix();
        m_type->setEditText(extension.isEmpty() ? current : extension);
        showPage(2);
        return true;
    }
    case 2:
        return convert();
    default:
        return false;
    }
}

void ScriptConverterPanel::previous()
{
    const int from = page();
    // Going back from the grid puts its contents at risk, so the user must agree; going back from
    // the target page to the grid loses nothing and asks nothing.
    if (from == 1 && !nrv::messages().confirm(nrv::texts().message(125) + u'\n' + nrv::texts().message(90)))
        return;
    if (from >= 1 && from != 3)
        showPage(from - 1);
}

// Checks the target, writes the files, then brings list and grid to what is left. Returns true
// only when no file failed; a source that could not be deleted does not count as a failure, since
// its script was written.
bool ScriptConverterPanel::convert()
{
    const QString type = m_type->currentText().trimmed();
    // The type becomes a folder name only when writing to the library, so only then must it be
    // usable as one. Beside the sources it is merely stored in each script.
    if (!m_besideSource->isChecked() && !scriptLibrary::nameAccepted(type)) {
        tell(nrv::texts().message(92) + u'\n' + QStringLiteral("\"Forráskód-típus\""));
        return false;
    }
    const QString target = scriptLibrary::typeFolder(type);
    if (!m_besideSource->isChecked() && !QDir().mkpath(target)) {
        tell(nrv::texts().message(2));
        return false;
    }
    showPage(3);
    const QStringList files = sources();
    cellEditors::commit(m_grid); // a cell still being typed in counts as the grid shows it
    const QList<ScriptRecord> rows = gridRows();
    const Outcome outcome =
        scriptConverter::convert(files, rows, type, target, m_besideSource->isChecked(), m_deleteSources->isChecked(),
                                 [this](int done, int total, const QString& file) {
                                     // The call comes before a file is written, so with 8 files
                                     // the third reports 2 done and shows 25. The closing call
                                     // gives 100, as does a run without files, where the division
                                     // must be avoided.
                                     m_gauge->setValue(total > 0 ? done * 100 / total : 100);
                                     m_progressLabel->setText(file.isEmpty() ? QString() : fillPlaces(nrv::texts().general(83), {file}));
                                 });
    // Converted files leave the list; what failed stays to be corrected and tried again.
    QStringList leftFiles;
    // Paths and rows are picked by the same indexes, from copies taken before the conversion, so
    // the shortened list and grid still match line by line.
    QList<ScriptRecord> leftRows;
    for (int i : outcome.remaining) {
        leftFiles << files.value(i);
        leftRows << rows.value(i);
    }
    setSources(leftFiles);
    fillGrid(leftRows);
    if (!outcome.failed.isEmpty()) {
        // Back to the grid, where a name can be changed when, for example, its target file already
        // exists.
        showPage(1);
        tell(nrv::texts().message(123) + QStringLiteral("\n\n") + fillPlaces(nrv::texts().message(124), {QStringLiteral("\n")}));
        return false;
    }
    showPage(4);
    if (!outcome.undeletable.isEmpty())
        tell(nrv::texts().message(126) + u'\n' + outcome.undeletable.join(u'\n'));
    return true;
}
