/*
 * Builds the table editor out of a cell text editor, a grid, a parameter table and four pages of
 * settings, and keeps them in step with one TableModel. A change made by the user goes from a
 * control through controlChanged, cellTextEdited or applySize into the model's selected cells; the
 * other way, moving the current cell or loading a table fills the controls from the model. Both
 * directions share the same signals, so m_loading is set while the program fills the controls, and
 * the slots that write to the model return early then. Code that loads a table has to fill the
 * cells after applySize, because applySize writes the current cell settings into the selection,
 * and to clear m_modified last. The clicks and keys that Qt's own signals don't cover are handled
 * in eventFilter.
 */
#include "html/table/TableEditorPanel.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/widgets/NamedWidget.h"
#include "core/Services.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/TextTables.h"
#include "core/panels/ControlTags.h"
#include "core/panels/OptionsUi.h"
#include "core/widgets/ColourChoice.h"
#include "core/widgets/NumberEdit.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/control/EditorLook.h"
#include "html/table/CellAttributes.h"
#include "html/table/TableFile.h"
#include "html/table/TableModel.h"
#include "html/table/TableReader.h"
#include "utils/RelativePaths.h"

namespace {
using controls::named;

// The text is set before connectControls runs, so these starting values do not count as a change
// to the table.
NumberEdit* numberEdit(QWidget* parent, const char* name, const QString& text)
{
    auto* e = named<NumberEdit>(parent, name);
    e->setText(text);
    e->setMaximumWidth(60);
    return e;
}

// The object name is more than a label: colourButton tells the colour buttons apart by it, and the
// cell menu finds one of them with findChild.
QToolButton* toolButton(QWidget* parent, const char* name, const QString& caption, const QString& hint = QString())
{
    auto* b = named<QToolButton>(parent, name);
    b->setText(caption);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}

// Qt has two codes for this key: Key_Return on the main keyboard and Key_Enter on the number pad.
bool isReturn(const QKeyEvent* k)
{
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

// A key that types a character: printable text, without Ctrl, Alt or Meta.
bool typesText(const QKeyEvent* k)
{
    // Shift is left out of the mask, so capitals and shifted signs still count as typing.
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // Arrows and function keys carry no text, and Tab, Backspace or Esc carry a control character
    // that is not printable, so neither kind passes.
    return !k->text().isEmpty() && k->text().at(0).isPrint();
}

// Ctrl (alone) with an arrow key: the move of the current cell, else (0, 0).
QPoint ctrlArrow(const QKeyEvent* k)
{
    // The keypad flag is masked out because arrow keys can carry it. Other modifiers still count,
    // so Ctrl+Shift with an arrow gives (0, 0) and is left to the focused widget.
    if ((k->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return {};
    switch (k->key()) {
    case Qt::Key_Up:
        return {0, -1};
    case Qt::Key_Down:
        return {0, 1};
    case Qt::Key_Left:
        return {-1, 0};
    case Qt::Key_Right:
        return {1, 0};
    default:
        return {};
    }
}
} // namespace

// The order matters. The menu and the connections use widgets from all the builders, so
// buildCellMenu and connectControls come after them, and the first current cell is set once the
// connections exist.
TableEditorPanel::TableEditorPanel(QWidget* parent) : QWidget(parent), m_model(new TableModel(this))
{
    setObjectName(QStringLiteral("pTablazat"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_split = named<QSplitter>(this, "splitterpctablazat");
    m_split->setOrientation(Qt::Horizontal);
    outer->addWidget(m_split);

    auto* left = named<QWidget>(m_split, "pTablaSeged");
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(2);
    m_cellPanel = buildCellPanel();
    leftLayout->addWidget(m_cellPanel);

    m_gridSplit = named<QSplitter>(left, "sptableinternal");
    m_gridSplit->setOrientation(Qt::Vertical);
    m_grid = named<QTableView>(m_gridSplit, "table_preview");
    m_grid->setModel(m_model);
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // No cell is edited in place. Typing on the grid is passed on to the cell editor by
    // eventFilter, and a double click goes there through editCurrentCell.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(true);
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // One box holds the parameter table and the line edit below it, so setParameterTableShown
    // hides or shows both at once.
    m_parameterBox = new QWidget(m_gridSplit);
    auto* paramLayout = new QVBoxLayout(m_parameterBox);
    paramLayout->setContentsMargins(0, 0, 0, 0);
    paramLayout->setSpacing(1);
    m_parameters = named<QTableView>(m_parameterBox, "bkSeged");
    // The parameter table shows the same model through a proxy, with the same row and column
    // numbers as the grid; the handler of its clicks relies on that.
    m_parameters->setModel(m_model->attributeView());
    m_parameters->setSelectionMode(QAbstractItemView::SingleSelection);
    m_parameters->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_parameters->horizontalHeader()->hide();
    m_parameters->verticalHeader()->hide();
    m_parameters->setStyleSheet(QStringLiteral("QTableView#bkSeged::item:selected { border: 1px solid palette(text); }"));
    m_attributeEdit = named<QLineEdit>(m_parameterBox, "eseged");
    m_attributeEdit->setToolTip(QStringLiteral("A cella paraméterei (Enter: tárolás)"));
    paramLayout->addWidget(m_parameters, 1);
    paramLayout->addWidget(m_attributeEdit);
    m_gridSplit->addWidget(m_grid);
    m_gridSplit->addWidget(m_parameterBox);
    m_gridSplit->setStretchFactor(0, 3);
    m_gridSplit->setStretchFactor(1, 1);
    leftLayout->addWidget(m_gridSplit, 1);

    m_split->addWidget(left);
    m_split->addWidget(buildSidePages());
    m_split->setStretchFactor(0, 1);
    m_split->setStretchFactor(1, 0);
    setSideWidth(254);

    buildCellMenu();
    connectControls();
    for (QWidget* w : {static_cast<QWidget*>(m_grid), static_cast<QWidget*>(m_attributeEdit), static_cast<QWidget*>(m_parameters)})
        w->installEventFilter(this);
    // The editor's keys and focus arrive at a widget inside it, so the filter goes in through the
    // editor's own method; eventFilter maps that inner widget back to m_cellEditor.
    m_cellEditor->installInputFilter(this);
    m_grid->viewport()->installEventFilter(this);
    m_parameters->viewport()->installEventFilter(this);
    m_grid->setCurrentIndex(m_model->index(0, 0));
    // With false the view mode stays as it is and is merely laid out, which gives the cell panel
    // its starting height.
    applyView(false);
    refreshFromCurrent();
}

QWidget* TableEditorPanel::buildCellPanel()
{
    auto* panel = named<QWidget>(this, "pCella");
    auto* lay = new QHBoxLayout(panel);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(2);
    auto* tools = new QWidget(panel);
    auto* toolLayout = new QVBoxLayout(tools);
    toolLayout->setContentsMargins(0, 0, 0, 0);
    toolLayout->setSpacing(0);
    auto* bar = named<QWidget>(tools, "tbTableInsert");
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    m_insertButton =
        toolButton(bar, "btn_table1", QStringLiteral("Beszúrás"), QStringLiteral("A táblázat kódjának beszúrása, illetve egyéb műveletek"));
    m_insertButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_insertButton->setIcon(QIcon::fromTheme(QStringLiteral("insert-table")));
    m_insertButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    barLayout->addWidget(m_insertButton);
    toolLayout->addWidget(bar);
    auto* move = named<QWidget>(tools, "pnl_tablemove");
    auto* moveLayout = new QHBoxLayout(move);
    moveLayout->setContentsMargins(0, 0, 0, 0);
    moveLayout->setSpacing(0);
    m_position = named<QLabel>(move, "label_cellpoz");
    m_position->setMinimumWidth(40);
    m_position->setAlignment(Qt::AlignCenter);
    moveLayout->addWidget(m_position);
    // Each entry is a button with its step in columns (dx) and rows (dy). The buttons appear in
    // the order listed, so btn_tbl4 (left) stands before btn_tbl3 (right).
    const struct
    {
        const char* name;
        const char* caption;
        int dx, dy;
    } moves[] = {{"btn_tbl1", "/\\", 0, -1}, {"btn_tbl2", "\\/", 0, 1}, {"btn_tbl4", "<", -1, 0}, {"btn_tbl3", ">", 1, 0}};
    for (const auto& m : moves) {
        QToolButton* b = toolButton(move, m.name, QString::fromLatin1(m.caption));
        // dx and dy are copied into the lambda, because the moves array is gone once this method
        // has returned.
        connect(b, &QToolButton::clicked, this, [this, dx = m.dx, dy = m.dy] { moveCell(dx, dy); });
        moveLayout->addWidget(b);
    }
    toolLayout->addWidget(move);
    toolLayout->addStretch();
    lay->addWidget(tools);
    m_cellEditor = new DocEditor(panel);
    m_cellEditor->setObjectName(QStringLiteral("sCella"));
    m_cellEditor->look().setMarginWidth(0, 0);
    m_cellEditor->look().setMarginWidth(1, 0);
    m_cellEditor->look().setWordWrap(true);
    m_cellEditor->setContextMenuPolicy(Qt::CustomContextMenu);
    lay->addWidget(m_cellEditor, 1);
    return panel;
}

// The order of the tabs is fixed by use elsewhere: the cell menu and colourButton open pages by
// number, 1 for cell colours, 2 for alignment and 3 for border and table background.
QWidget* TableEditorPanel::buildSidePages()
{
    m_sidePages = named<QTabWidget>(this, "pcTablazat");
    m_sidePages->addTab(sizePage(), QStringLiteral("Méret"));
    m_sidePages->addTab(cellsPage(), QStringLiteral("Cellák"));
    m_sidePages->addTab(alignPage(), QStringLiteral("Igazítás"));
    m_sidePages->addTab(otherPage(), QStringLiteral("Egyéb"));
    m_sidePages->setTabToolTip(0, QStringLiteral("A táblázat és a kijelölt cellák mérete"));
    m_sidePages->setTabToolTip(1, QStringLiteral("Cellák háttere, a táblázat mérete, margók"));
    m_sidePages->setTabToolTip(2, QStringLiteral("A kijelölt cellák és a táblázat igazítása"));
    m_sidePages->setTabToolTip(3, QStringLiteral("Keret és a táblázat háttere"));
    return m_sidePages;
}

QWidget* TableEditorPanel::sizePage()
{
    auto* page = new QWidget;
    auto* lay = new QVBoxLayout(page);
    // Fills one grid row: a label or check box, the number, and the % and pt buttons, which are
    // handed back through the two reference parameters into the caller's members.
    auto unitPair = [](QWidget* parent, QGridLayout* g, int row, QWidget* first, NumberEdit* edit, const char* percentName,
                       const char* pointsName, QRadioButton*& percent, QRadioButton*& points) {
        if (first)
            g->addWidget(first, row, 0);
        g->addWidget(edit, row, 1);
        percent = named<QRadioButton>(parent, percentName, QStringLiteral("%"));
        points = named<QRadioButton>(parent, pointsName, QStringLiteral("pt"));
        percent->setChecked(true);
        // Each pair needs a group of its own. Radio buttons with the same parent exclude one
        // another by default, so without it choosing % for the height would switch off the unit
        // chosen for the width.
        auto* group = new QButtonGroup(parent);
        group->addButton(percent);
        group->addButton(points);
        g->addWidget(percent, row, 2);
        g->addWidget(points, row, 3);
    };
    auto* whole = new QGroupBox(QStringLiteral("Teljes táblázat beállításai"), page);
    auto* wg = new QGridLayout(whole);
    m_width = numberEdit(whole, "edttable1", QStringLiteral("100"));
    m_height = numberEdit(whole, "edttable2", QStringLiteral("100"));
    unitPair(whole, wg, 0, new QLabel(QStringLiteral("Szélesség:"), whole), m_width, "chktable1", "chktable2", m_widthPercent,
             m_widthPoints);
    unitPair(whole, wg, 1, new QLabel(QStringLiteral("Magasság:"), whole), m_height, "chktable3", "chktable4", m_heightPercent,
             m_heightPoints);
    lay->addWidget(whole);
    auto* cell = new QGroupBox(QStringLiteral("Kijelölt cella"), page);
    auto* cg = new QGridLayout(cell);
    m_cellWidthOn = named<QCheckBox>(cell, "chk_table3", QStringLiteral("Szélesség"));
    m_cellHeightOn = named<QCheckBox>(cell, "chk_table4", QStringLiteral("Magasság"));
    m_cellWidth = numberEdit(cell, "edttable3", QStringLiteral("100"));
    m_cellHeight = numberEdit(cell, "edttable4", QStringLiteral("100"));
    unitPair(cell, cg, 0, m_cellWidthOn, m_cellWidth, "chktable5", "chktable6", m_cellWidthPercent, m_cellWidthPoints);
    unitPair(cell, cg, 1, m_cellHeightOn, m_cellHeight, "chktable7", "chktable8", m_cellHeightPercent, m_cellHeightPoints);
    lay->addWidget(cell);
    lay->addStretch();
    return page;
}

QWidget* TableEditorPanel::cellsPage()
{
    auto* page = new QWidget;
    auto* lay = new QVBoxLayout(page);
    auto* back = new QGroupBox(QStringLiteral("Cella háttér"), page);
    auto* bg = new QGridLayout(back);
    m_cellColourOn = named<QCheckBox>(back, "chk_table1", QStringLiteral("Szín"));
    m_cellColour = named<QLineEdit>(back, "edtcolor1");
    // QLineEdit applies the limit to texts set by the program as well, so a longer colour text is
    // cut to its first six characters.
    m_cellColour->setMaxLength(6);
    auto* colour = toolButton(back, "btncolor1", QStringLiteral("..."), nrv::texts().general(38));
    m_cellImageOn = named<QCheckBox>(back, "chk_table2", QStringLiteral("Kép"));
    m_cellImage = named<QLineEdit>(back, "edttable5");
    auto* open = toolButton(back, "btnopen1", QStringLiteral("..."));
    bg->addWidget(m_cellColourOn, 0, 0);
    bg->addWidget(m_cellColour, 0, 1);
    bg->addWidget(colour, 0, 2);
    bg->addWidget(m_cellImageOn, 1, 0);
    bg->addWidget(m_cellImage, 1, 1);
    bg->addWidget(open, 1, 2);
    lay->addWidget(back);
    connect(colour, &QToolButton::clicked, this, [this, colour] { colourButton(colour, false); });
    // clicked is emitted for the left button. A right press is caught by eventFilter, which calls
    // colourButton with right set to true.
    colour->installEventFilter(this);
    connect(open, &QToolButton::clicked, this, &TableEditorPanel::chooseCellImage);

    auto* size = new QGroupBox(QStringLiteral("Táblázat mérete"), page);
    auto* sg = new QHBoxLayout(size);
    m_columns = numberEdit(size, "edttable6", QStringLiteral("2"));
    m_rows = numberEdit(size, "edttable7", QStringLiteral("2"));
    sg->addWidget(m_columns);
    sg->addWidget(new QLabel(QStringLiteral("x"), size));
    sg->addWidget(m_rows);
    sg->addStretch();
    lay->addWidget(size);
    auto* spacing = new QHBoxLayout;
    auto* padBox = new QGroupBox(QStringLiteral("Cellamargó"), page);
    auto* padLayout = new QHBoxLayout(padBox);
    m_padding = numberEdit(padBox, "edttable8", QStringLiteral("0"));
    padLayout->addWidget(m_padding);
    auto* spaceBox = new QGroupBox(QStringLiteral("Cellatávolság"), page);
    auto* spaceLayout = new QHBoxLayout(spaceBox);
    m_spacing = numberEdit(spaceBox, "edttable9", QStringLiteral("0"));
    spaceLayout->addWidget(m_spacing);
    spacing->addWidget(padBox);
    spacing->addWidget(spaceBox);
    lay->addLayout(spacing);
    m_fillEmpty = named<QCheckBox>(page, "chk_table5", QStringLiteral("Üres cellákban szóköz"));
    m_breakLines = named<QCheckBox>(page, "chk_table6", QStringLiteral("<BR> tag a cella sorainak végén"));
    lay->addWidget(m_fillEmpty);
    lay->addWidget(m_breakLines);
    lay->addStretch();
    return page;
}

// The nine cell positions are radio buttons with the ids 0 to 8, counted row by row, so id = row *
// 3 + column. cellSettings, setCellSettings and alignmentBoxesChanged all depend on this
// numbering.
QWidget* TableEditorPanel::alignPage()
{
    auto* page = new QWidget;
    auto* lay = new QVBoxLayout(page);
    auto* cell = new QGroupBox(QStringLiteral("Kijelölt cella igazítása"), page);
    auto* cg = new QGridLayout(cell);
    m_horizontal = named<QCheckBox>(cell, "chk_table7", QStringLiteral("Vízszintes"));
    m_vertical = named<QCheckBox>(cell, "chk_table8", QStringLiteral("Függőleges"));
    cg->addWidget(m_horizontal, 0, 0, 1, 3);
    cg->addWidget(m_vertical, 1, 0, 1, 3);
    m_alignment = new QButtonGroup(cell);
    static const char* const hints[] = {"bal - fent",   "közép - fent", "jobb - fent",  "bal - közép", "közép",
                                        "jobb - közép", "bal - lent",   "közép - lent", "jobb - lent"};
    for (int i = 0; i < 9; ++i) {
        // Names run from chktable9 to chktable17. For i = 5 the name is chktable14, and the button
        // sits in column 2 of grid row 3, as the two check boxes take up grid rows 0 and 1.
        const QByteArray name = "chktable" + QByteArray::number(9 + i);
        auto* b = named<QRadioButton>(cell, name.constData());
        b->setToolTip(QString::fromUtf8(hints[i]));
        m_alignment->addButton(b, i);
        cg->addWidget(b, 2 + i / 3, i % 3, Qt::AlignCenter);
    }
    lay->addWidget(cell);
    m_tableAlignOn = named<QGroupBox>(page, "grp_table5", QStringLiteral("Táblaigazítás"));
    // A checkable group box disables its contents while unchecked, so the three directions can be
    // chosen only after the box is ticked.
    m_tableAlignOn->setCheckable(true);
    m_tableAlignOn->setChecked(false);
    auto* tg = new QHBoxLayout(m_tableAlignOn);
    m_tableAlign = new QButtonGroup(m_tableAlignOn);
    const char* const names[] = {"chktable18", "chktable19", "chktable20"};
    const char* const captions[] = {"Balra", "Középre", "Jobbra"};
    for (int i = 0; i < 3; ++i) {
        auto* b = named<QRadioButton>(m_tableAlignOn, names[i], QString::fromUtf8(captions[i]));
        // The ids 0, 1 and 2 stand for left, centre and right; settings() hands this number out as
        // align and setTableSettings looks the button up by it.
        m_tableAlign->addButton(b, i);
        tg->addWidget(b);
    }
    lay->addWidget(m_tableAlignOn);
    lay->addStretch();
    return page;
}

QWidget* TableEditorPanel::otherPage()
{
    auto* page = new QWidget;
    auto* lay = new QVBoxLayout(page);
    auto* borderBox = new QGroupBox(QStringLiteral("Keret vastagság (px)"), page);
    auto* bl = new QGridLayout(borderBox);
    m_border = numberEdit(borderBox, "edttable10", QStringLiteral("0"));
    m_borderColour = named<QLineEdit>(borderBox, "edtcolor2");
    m_borderColour->setMaxLength(6);
    m_borderColour->setToolTip(QStringLiteral("Keret színe"));
    auto* borderButton = toolButton(borderBox, "btncolor2", QStringLiteral("..."), nrv::texts().general(38));
    bl->addWidget(m_border, 0, 0);
    bl->addWidget(m_borderColour, 0, 1);
    bl->addWidget(borderButton, 0, 2);
    lay->addWidget(borderBox);
    auto* back = new QGroupBox(QStringLiteral("Táblázat háttere"), page);
    auto* bg = new QGridLayout(back);
    m_tableColourOn = named<QCheckBox>(back, "chk_table9", QStringLiteral("Szín"));
    m_tableColour = named<QLineEdit>(back, "edtcolor3");
    m_tableColour->setMaxLength(6);
    auto* colour = toolButton(back, "btncolor3", QStringLiteral("..."), nrv::texts().general(38));
    m_tableImageOn = named<QCheckBox>(back, "chk_table10", QStringLiteral("Kép"));
    m_tableImage = named<QLineEdit>(back, "edttable11");
    auto* open = toolButton(back, "btnopen2", QStringLiteral("..."));
    bg->addWidget(m_tableColourOn, 0, 0);
    bg->addWidget(m_tableColour, 0, 1);
    bg->addWidget(colour, 0, 2);
    bg->addWidget(m_tableImageOn, 1, 0);
    bg->addWidget(m_tableImage, 1, 1);
    bg->addWidget(open, 1, 2);
    lay->addWidget(back);
    lay->addStretch();
    // Both colour buttons take left clicks through clicked and right presses through eventFilter,
    // as the one on the cells page does.
    for (QToolButton* b : {borderButton, colour}) {
        connect(b, &QToolButton::clicked, this, [this, b] { colourButton(b, false); });
        b->installEventFilter(this);
    }
    connect(open, &QToolButton::clicked, this, &TableEditorPanel::chooseTableImage);
    return page;
}

void TableEditorPanel::buildCellMenu()
{
    m_cellMenu = new QMenu(this);
    m_cellMenu->setObjectName(QStringLiteral("pTablazatMenu"));
    // Adds one menu command. With showsPage the panel asks to be shown before the command runs, so
    // that steps such as moveCell or setting the focus find it visible if the receiver shows it at
    // once.
    auto item = [this](const char* name, const QString& caption, std::function<void()> run, bool showsPage = true) {
        QAction* a = m_cellMenu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, run = std::move(run), showsPage] {
            if (showsPage && !isVisible())
                emit showRequested();
            run();
        });
    };
    using Part = TableCopyBuffer::Part;
    // Paste is the one command that does not ask for the page to be shown; it works on the model
    // and the selection either way.
    item(
        "mi_table5", QStringLiteral("Beszúrás"), [this] { pasteCells(); }, false);
    m_cellMenu->addSeparator();
    item("mi_table21", QStringLiteral("Másolás: Szöveg"), [this] { copyCell(Part::Text, false); });
    item("mi_table22", QStringLiteral("Másolás: Formátum"), [this] { copyCell(Part::Attributes, false); });
    item("mi_table23", QStringLiteral("Másolás: Mindkettő"), [this] { copyCell(Part::Both, false); });
    m_cellMenu->addSeparator();
    item("mi_table31", QStringLiteral("Kivágás: Szöveg"), [this] { copyCell(Part::Text, true); });
    item("mi_table32", QStringLiteral("Kivágás: Formátum"), [this] { copyCell(Part::Attributes, true); });
    item("mi_table33", QStringLiteral("Kivágás: Mindkettő"), [this] { copyCell(Part::Both, true); });
    m_cellMenu->addSeparator();
    item("mi_table41", QStringLiteral("Törlés: Szöveg"), [this] { clearCells(Part::Text); });
    item("mi_table42", QStringLiteral("Törlés: Formátum"), [this] { clearCells(Part::Attributes); });
    item("mi_table43", QStringLiteral("Törlés: Mindkettő"), [this] { clearCells(Part::Both); });
    m_cellMenu->addSeparator();
    // Passing the button itself to colourButton gives the same result as a left click on it,
    // including the switch to the cells page and the ticked colour box.
    item("mi_table6", QStringLiteral("Cellaszín"), [this] {
        m_attributeEdit->setFocus();
        m_grid->viewport()->update();
        if (auto* b = findChild<QAbstractButton*>(QStringLiteral("btncolor1")))
            colourButton(b, false);
    });
    // Side pages are hidden in cell view, so that view is switched off first; otherwise the page
    // would be chosen out of sight. The test is needed because applyView(true) toggles.
    item("mi_table8", QStringLiteral("Igazítás"), [this] {
        if (m_cellView)
            applyView(true);
        m_sidePages->setCurrentIndex(2);
    });
    item("mi_table9", QStringLiteral("Keret"), [this] {
        if (m_cellView)
            applyView(true);
        m_sidePages->setCurrentIndex(3);
    });
    m_cellMenu->addSeparator();
    item("mi_table11", QStringLiteral("Kijelölés: Sor"), [this] { selectCurrentRow(); });
    item("mi_table12", QStringLiteral("Kijelölés: Oszlop"), [this] { selectCurrentColumn(); });
    item("mi_table13", QStringLiteral("Kijelölés: Táblázat"), [this] { selectAll(); });
    auto popup = [this](QWidget* w) {
        connect(w, &QWidget::customContextMenuRequested, this, [this, w](const QPoint& at) { m_cellMenu->popup(w->mapToGlobal(at)); });
    };
    popup(m_grid);
    popup(m_cellEditor);
}

// Which signal is used decides what counts as a change. textEdited is silent when the program sets
// a text, while textChanged and toggled also fire then and depend on m_loading to be ignored.
void TableEditorPanel::connectControls()
{
    // Moving the current cell refreshes the attributes and the position label, but does not load
    // the cell's text. The clicks below do that with showSelectedCell(true).
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { refreshFromCurrent(); });
    connect(m_grid, &QTableView::clicked, this, [this] { showSelectedCell(true); });
    connect(m_grid, &QTableView::pressed, this, [this] { showSelectedCell(true); });
    connect(m_grid, &QTableView::doubleClicked, this, [this] { editCurrentCell(nullptr); });
    // A click in the parameter table moves the grid's current cell, and refreshFromCurrent then
    // follows from currentChanged.
    connect(m_parameters, &QTableView::clicked, this, [this](const QModelIndex& i) {
        m_grid->setCurrentIndex(m_model->index(i.row(), i.column()));
        fitColumns();
    });
    connect(m_gridSplit, &QSplitter::splitterMoved, this, [this] { fitColumns(); });
    connect(m_cellEditor, &DocEditor::textChanged, this, &TableEditorPanel::cellTextEdited);
    // A reset can change the number of columns, so the widths are worked out again.
    connect(m_model, &TableModel::modelReset, this, [this] { fitColumns(); });

    for (NumberEdit* e : {m_width, m_height, m_cellWidth, m_cellHeight, m_padding, m_spacing, m_border}) {
        connect(e, &QLineEdit::textEdited, this, &TableEditorPanel::controlChanged);
        connect(e, &NumberEdit::stepKeyPressed, this, &TableEditorPanel::controlChanged);
    }
    // These two use textChanged, so a count set by addRow, addColumn or loadTable resizes the
    // model too. loadFile sets m_loading to hold that back until both counts are in.
    for (NumberEdit* e : {m_columns, m_rows}) {
        connect(e, &QLineEdit::textChanged, this, [this] {
            if (!m_loading)
                applySize();
        });
        connect(e, &NumberEdit::stepKeyPressed, this, &TableEditorPanel::controlChanged);
    }
    // showNamedColour runs even while the controls are being filled, so that it gets each new
    // text; controlChanged checks m_loading itself.
    for (QLineEdit* e : {m_cellColour, m_borderColour, m_tableColour}) {
        connect(e, &QLineEdit::textChanged, this, [this, e] {
            controls::showNamedColour(e, palette());
            controlChanged();
        });
    }
    for (QLineEdit* e : {m_cellImage, m_tableImage})
        connect(e, &QLineEdit::textEdited, this, &TableEditorPanel::controlChanged);
    for (QCheckBox* c :
         {m_cellWidthOn, m_cellHeightOn, m_cellColourOn, m_cellImageOn, m_fillEmpty, m_breakLines, m_tableColourOn, m_tableImageOn})
        connect(c, &QCheckBox::toggled, this, &TableEditorPanel::controlChanged);
    // The position buttons are put right first, because controlChanged reads the checked one and
    // would otherwise write a position that the boxes no longer allow.
    for (QCheckBox* c : {m_horizontal, m_vertical})
        connect(c, &QCheckBox::toggled, this, [this] {
            alignmentBoxesChanged();
            controlChanged();
        });
    for (QRadioButton* r : {m_widthPercent, m_widthPoints, m_heightPercent, m_heightPoints, m_cellWidthPercent, m_cellWidthPoints,
                            m_cellHeightPercent, m_cellHeightPoints})
        connect(r, &QRadioButton::toggled, this, &TableEditorPanel::controlChanged);
    // A new choice toggles two buttons, the old one off and the new one on. Reacting to the second
    // alone writes the cells once, with the new position.
    connect(m_alignment, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            controlChanged();
    });
    connect(m_tableAlign, &QButtonGroup::idToggled, this, &TableEditorPanel::controlChanged);
    connect(m_tableAlignOn, &QGroupBox::toggled, this, &TableEditorPanel::controlChanged);
    // Gives the position buttons their enabled state for the starting values, as no toggled signal
    // has come yet.
    alignmentBoxesChanged();
}

// Takes the fields as they stand: sizes and counts are the typed texts and may be empty or not a
// number. m_otherAttributes and m_keepCellTexts have no control and are carried along from the
// last loaded settings.
TableSettings TableEditorPanel::settings() const
{
    TableSettings s;
    s.width = m_width->text();
    s.widthPercent = m_widthPercent->isChecked();
    s.height = m_height->text();
    s.heightPercent = m_heightPercent->isChecked();
    s.columns = m_columns->text();
    s.rows = m_rows->text();
    s.padding = m_padding->text();
    s.spacing = m_spacing->text();
    s.fillEmpty = m_fillEmpty->isChecked();
    s.breakLines = m_breakLines->isChecked();
    s.alignOn = m_tableAlignOn->isChecked();
    // This is -1 while no direction is chosen; setTableSettings and loadFile both cope with that
    // value.
    s.align = m_tableAlign->checkedId();
    s.border = m_border->text();
    s.borderColour = m_borderColour->text();
    s.colourOn = m_tableColourOn->isChecked();
    s.colour = m_tableColour->text();
    s.imageOn = m_tableImageOn->isChecked();
    s.image = m_tableImage->text();
    s.cell = cellSettings();
    s.otherAttributes = m_otherAttributes;
    s.keepCellTexts = m_keepCellTexts;
    return s;
}

CellSettings TableEditorPanel::cellSettings() const
{
    CellSettings s;
    s.horizontal = m_horizontal->isChecked();
    s.vertical = m_vertical->isChecked();
    // Splits the id back into column and row: id 5 gives column 2, row 1. With no button checked
    // the id is -1 and the alignment stays as CellSettings starts it.
    if (const int id = m_alignment->checkedId(); id >= 0)
        s.alignment = {id % 3, id / 3};
    s.colourOn = m_cellColourOn->isChecked();
    s.colour = m_cellColour->text();
    s.imageOn = m_cellImageOn->isChecked();
    s.image = m_cellImage->text();
    s.widthOn = m_cellWidthOn->isChecked();
    s.width = m_cellWidth->text();
    s.widthPercent = m_cellWidthPercent->isChecked();
    s.heightOn = m_cellHeightOn->isChecked();
    s.height = m_cellHeight->text();
    s.heightPercent = m_cellHeightPercent->isChecked();
    return s;
}

// Fills the cell controls without writing to the model. The values go in as they are, so the
// caller decides what they start from.
void TableEditorPanel::setCellSettings(const CellSettings& s)
{
    // The former value is kept and put back at the end instead of false, so a call made inside
    // another loading step does not lift the outer guard too early.
    const bool was = std::exchange(m_loading, true);
    m_horizontal->setChecked(s.horizontal);
    m_vertical->setChecked(s.vertical);
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for a
    // moment to clear all nine. This also drops the centre that alignmentBoxesChanged may have
    // checked when the two boxes were set above.
    m_alignment->setExclusive(false);
    for (QAbstractButton* b : m_alignment->buttons())
        b->setChecked(false);
    m_alignment->setExclusive(true);
    // Row 2 and column 0 give button 6, bottom left. Both numbers have to be from 0 to 2, since
    // button() returns null for an unknown id.
    if (s.alignment.isSet())
        m_alignment->button(s.alignment.row * 3 + s.alignment.column)->setChecked(true);
    m_cellColourOn->setChecked(s.colourOn);
    m_cellColour->setText(s.colour);
    m_cellImageOn->setChecked(s.imageOn);
    m_cellImage->setText(s.image);
    m_cellWidthOn->setChecked(s.widthOn);
    m_cellWidth->setText(s.width);
    (s.widthPercent ? m_cellWidthPercent : m_cellWidthPoints)->setChecked(true);
    m_cellHeightOn->setChecked(s.heightOn);
    m_cellHeight->setText(s.height);
    (s.heightPercent ? m_cellHeightPercent : m_cellHeightPoints)->setChecked(true);
    // Runs again now that the position is in: it keeps the position if the boxes allow it, else it
    // falls back to the centre or to none.
    alignmentBoxesChanged();
    m_loading = was;
}

// Enables the positions that fit the two boxes. With both ticked all nine are open, with
// horizontal alone the middle row (3, 4, 5), with vertical alone the middle column (1, 4, 7), and
// with neither none.
void TableEditorPanel::alignmentBoxesChanged()
{
    const bool h = m_horizontal->isChecked(), v = m_vertical->isChecked();
    for (int i = 0; i < 9; ++i) {
        const int column = i % 3, row = i / 3;
        bool enabled = h && v;
        if (row == 1 && column != 1)
            enabled = h;
        if (column == 1 && row != 1)
            enabled = v;
        // The centre belongs to the middle row and the middle column, so either box is enough for
        // it.
        if (i == 4)
            enabled = h || v;
        m_alignment->button(i)->setEnabled(enabled);
    }
    QAbstractButton* center = m_alignment->button(4);
    if (h || v) {
        // A position that has just been disabled is replaced by the centre. With top right (2)
        // checked, unticking vertical leaves 3, 4 and 5 enabled, so 4 is checked; middle right (5)
        // would have stayed.
        if (m_alignment->checkedId() < 0 || !m_alignment->checkedButton()->isEnabled())
            center->setChecked(true);
    } else {
        // Neither box is ticked, so no position may stay checked; the group has to be
        // non-exclusive for that moment.
        m_alignment->setExclusive(false);
        for (QAbstractButton* b : m_alignment->buttons())
            b->setChecked(false);
        m_alignment->setExclusive(true);
    }
}

// Empties the cells and puts the table's settings back to their starting values. The row and
// column counts, the table alignment and m_modified are not touched here, so callers that need
// them changed do it themselves.
void TableEditorPanel::resetForNewTable()
{
    const bool was = std::exchange(m_loading, true);
    m_model->clearAll();
    m_width->setText(QStringLiteral("100"));
    m_height->setText(QStringLiteral("100"));
    m_widthPercent->setChecked(true);
    m_heightPercent->setChecked(true);
    m_cellWidthPercent->setChecked(true);
    m_cellHeightPercent->setChecked(true);
    m_padding->setText(QStringLiteral("0"));
    m_spacing->setText(QStringLiteral("0"));
    m_fillEmpty->setChecked(true);
    m_breakLines->setChecked(true);
    m_border->clear();
    m_borderColour->clear();
    m_tableColour->clear();
    m_tableImage->clear();
    m_tableColourOn->setChecked(true);
    m_tableImageOn->setChecked(false);
    // Done under m_loading, otherwise the editor's textChanged would reach cellTextEdited and
    // write to the selected cells.
    m_cellEditor->buffer().clear();
    m_otherAttributes.clear();
    m_keepCellTexts = false;
    m_loading = was;
    // Comes after the guard is lifted. If the current cell moves, refreshFromCurrent runs by
    // signal, and it writes nothing to the model.
    selectRange(0, 0, 0, 0);
    showSelectedCell(false);
}

// Fills the table-wide controls only. The counts and the cell settings in s are not applied;
// loadTable and loadFile set the counts themselves.
void TableEditorPanel::setTableSettings(const TableSettings& s)
{
    const bool was = std::exchange(m_loading, true);
    m_width->setText(s.width);
    (s.widthPercent ? m_widthPercent : m_widthPoints)->setChecked(true);
    m_height->setText(s.height);
    (s.heightPercent ? m_heightPercent : m_heightPoints)->setChecked(true);
    m_padding->setText(s.padding);
    m_spacing->setText(s.spacing);
    m_fillEmpty->setChecked(s.fillEmpty);
    m_breakLines->setChecked(s.breakLines);
    m_tableAlignOn->setChecked(s.alignOn);
    // An align of -1 finds no button and leaves the earlier choice standing, which is why loadFile
    // clears the group itself in that case.
    if (QAbstractButton* b = m_tableAlign->button(s.align))
        b->setChecked(true);
    m_border->setText(s.border);
    m_borderColour->setText(s.borderColour);
    m_tableColourOn->setChecked(s.colourOn);
    m_tableColour->setText(s.colour);
    m_tableImageOn->setChecked(s.imageOn);
    m_tableImage->setText(s.image);
    m_otherAttributes = s.otherAttributes;
    m_keepCellTexts = s.keepCellTexts;
    m_loading = was;
}

// The result holds the column in x and the row in y, the reverse of the model's index(row,
// column). Without a current cell it is (0, 0).
QPoint TableEditorPanel::currentCell() const
{
    const QModelIndex i = m_grid->currentIndex();
    return i.isValid() ? QPoint(i.column(), i.row()) : QPoint(0, 0);
}

// Gives the cells that an edit writes to. With nothing selected that is the current cell alone, so
// callers get at least one cell.
QRect TableEditorPanel::selection() const
{
    const QItemSelection s = m_grid->selectionModel()->selection();
    if (s.isEmpty()) {
        const QPoint c = currentCell();
        return QRect(c, c);
    }
    // The grid allows one contiguous block, so the first range is enough. The corners are
    // inclusive: columns 1 to 2 and rows 0 to 3 give a width of 2 and a height of 4.
    const QItemSelectionRange& r = s.first();
    return QRect(QPoint(r.left(), r.top()), QPoint(r.right(), r.bottom()));
}

// Takes over a table read from markup: first the reset, then the settings, the size and the cells.
// The reset has to come first, since settings() is the base handed to readTable.
void TableEditorPanel::loadTable(const ReadTable& table)
{
    resetForNewTable();
    TableSettings read = cellAttributes::readTable(table.attributes, settings());
    // Set after readTable so that they hold whatever it returned: the two cell text options are
    // off and m_keepCellTexts is on for a table that was read in.
    read.fillEmpty = read.breakLines = false;
    read.keepCellTexts = true;
    setTableSettings(read);
    // A table without cells still becomes 1 x 1, so that there is a cell to be current.
    m_columns->setText(QString::number(std::max(1, table.columns())));
    m_rows->setText(QString::number(std::max<qsizetype>(1, table.rows.size())));
    // Setting the fields resizes by signal only if their text changes. This call covers a table
    // with the same counts as the fields already show.
    applySize();
    // Rows may be of different lengths; each is filled as far as it goes. The cells are written
    // after applySize, which has just put the current control settings into the selected ones.
    for (int row = 0; row < table.rows.size(); ++row)
        for (int column = 0; column < table.rows.at(row).size(); ++column) {
            m_model->setText(column, row, table.rows.at(row).at(column).text);
            m_model->setAttributes(column, row, table.rows.at(row).at(column).attributes);
        }
    selectRange(0, 0, 0, 0);
    showSelectedCell(true);
    // Both flags are cleared last, because applySize and the filling of the fields mark the table
    // as changed.
    m_cellEditor->setModified(false);
    m_modified = false;
}

// Works like loadTable for a table file, but without the full reset: the settings in the file
// replace the controls, and the cells are filled only if the file's cells could be read.
void TableEditorPanel::loadFile(const TableFileContent& file)
{
    m_model->clearAll();
    TableSettings read = file.settings;
    // Whether the table alignment is on is taken from the panel as it stands, not from the file.
    read.alignOn = m_tableAlignOn->isChecked();
    setTableSettings(read);
    // setTableSettings cannot remove a chosen direction, so it is done here, with the group
    // non-exclusive for that moment.
    if (read.align < 0) {
        m_tableAlign->setExclusive(false);
        for (QAbstractButton* b : m_tableAlign->buttons())
            b->setChecked(false);
        m_tableAlign->setExclusive(true);
    }
    {
        // Under the guard the new counts do not resize the model one at a time. applySize takes
        // both together below, and if no cells were read the model keeps its size while the fields
        // show the file's texts.
        const bool was = std::exchange(m_loading, true);
        m_columns->setText(read.columns);
        m_rows->setText(read.rows);
        m_loading = was;
    }
    if (file.cellsRead) {
        applySize();
        for (int column = 0; column < file.columns; ++column)
            for (int row = 0; row < file.rows; ++row) {
                m_model->setText(column, row, file.cell(column, row).text);
                m_model->setAttributes(column, row, file.cell(column, row).attributes);
            }
    }
    selectRange(0, 0, 0, 0);
    showSelectedCell(true);
    m_cellEditor->setModified(false);
    m_modified = false;
}

// Selects the block and makes its top left cell the current one. The parameters are column first,
// whereas index() takes the row first.
void TableEditorPanel::selectRange(int left, int top, int right, int bottom)
{
    const QModelIndex from = m_model->index(top, left), to = m_model->index(bottom, right);
    // NoUpdate moves the current cell without touching the selection; the next call then replaces
    // the selection as a whole.
    m_grid->selectionModel()->setCurrentIndex(from, QItemSelectionModel::NoUpdate);
    m_grid->selectionModel()->select(QItemSelection(from, to), QItemSelectionModel::ClearAndSelect);
    m_grid->viewport()->update();
}

// The current cell moves to the first column of the row. As in the two methods below, the cell
// editor keeps its text, and what is typed then goes into the whole selection.
void TableEditorPanel::selectCurrentRow()
{
    const int r = currentCell().y();
    selectRange(0, r, m_model->columns() - 1, r);
}

void TableEditorPanel::selectCurrentColumn()
{
    const int c = currentCell().x();
    selectRange(c, 0, c, m_model->rows() - 1);
}

void TableEditorPanel::selectAll()
{
    selectRange(0, 0, m_model->columns() - 1, m_model->rows() - 1);
}

// Shows the current cell in the attribute field and the position label; with load its text also
// goes into the cell editor. Without load the editor is left alone, for callers that have already
// cleared it or only moved the current cell.
void TableEditorPanel::showSelectedCell(bool load)
{
    const QPoint c = currentCell();
    // Without the guard, setting the editor's text would come back through cellTextEdited and be
    // written into all the selected cells.
    const bool was = std::exchange(m_loading, true);
    m_attributeEdit->setText(m_model->attributes(c.x(), c.y()));
    // Column first and counted from 1: the cell in column 2, row 0 of the model is shown as 3:1.
    m_position->setText(QString::number(c.x() + 1) + QLatin1Char(':') + QString::number(c.y() + 1));
    if (load) {
        const QString text = m_model->text(c.x(), c.y());
        if (m_cellEditor->buffer().text() != text)
            m_cellEditor->buffer().setText(text);
        m_cellEditor->goToTextEnd();
    }
    m_loading = was;
}

// Moves from the grid into the cell editor. typed is the key that started the editing and is
// repeated there; it is null for a double click or F2, which type nothing.
void TableEditorPanel::editCurrentCell(const QKeyEvent* typed)
{
    if (!m_cellEditor->isVisible())
        return;
    // The grid's keys move the current cell without loading it: the cell editor takes its text
    // first, so that what is typed goes after it and into the right cell.
    showSelectedCell(true);
    m_cellEditor->setFocus();
    if (typed) {
        // typeKey wants an event it may change, and typed is const, so an equal one is made on the
        // stack.
        QKeyEvent again(typed->type(), typed->key(), typed->modifiers(), typed->text(), typed->isAutoRepeat(), typed->count());
        m_cellEditor->typeKey(&again);
    }
}

// Runs when the current cell changes and brings the attribute controls and the parameter table to
// it. It does not load the cell's text; moveCell, editCurrentCell and the grid's clicks do that
// themselves.
void TableEditorPanel::refreshFromCurrent()
{
    const bool was = std::exchange(m_loading, true);
    // showCellAttributes starts from the present state of the controls, so these two are switched
    // off first to keep the last cell's ticks out of that base.
    m_cellColourOn->setChecked(false);
    m_cellImageOn->setChecked(false);
    m_loading = was;
    showSelectedCell(false);
    showCellAttributes(m_attributeEdit->text());
    const QModelIndex i = m_grid->currentIndex();
    // Keeps the parameter table on the same cell. Its click handler is not set off by this, so the
    // two tables do not call each other in a loop.
    if (i.isValid())
        m_parameters->setCurrentIndex(m_model->attributeView()->mapFromSource(i));
}

void TableEditorPanel::showCellAttributes(const QString& text)
{
    CellSettings base = cellSettings();
    setCellSettings(cellAttributes::read(text, base));
}

// Merges the cell controls into the current cell's attributes and gives the result to the whole
// selection. Other selected cells therefore get the current cell's full attribute text, not a
// merge with their own.
void TableEditorPanel::writeCellSettings()
{
    if (m_loading)
        return;
    m_cellEditor->setModified(true);
    const QPoint c = currentCell();
    QString added;
    const QString t = cellAttributes::write(cellSettings(), m_model->attributes(c.x(), c.y()), TableTemplates::program(), &added);
    m_model->setAttributesIn(selection(), t);
    if (!m_modified && !added.isEmpty())
        m_modified = true;
    const bool was = std::exchange(m_loading, true);
    m_attributeEdit->setText(t);
    m_loading = was;
}

// The common end of nearly all the control signals. Table-wide controls such as the border come
// here as well, so the selected cells' attributes are written again with them.
void TableEditorPanel::controlChanged()
{
    if (m_loading)
        return;
    m_modified = true;
    writeCellSettings();
    emit changed();
}

// Each edit goes into all the selected cells at once, so there is no separate step to store the
// text. m_modified is set only if setTextIn returns true.
void TableEditorPanel::cellTextEdited()
{
    if (m_loading)
        return;
    if (m_model->setTextIn(selection(), m_cellEditor->buffer().text()))
        m_modified = true;
}

// Steps to a neighbouring cell and stops at the edge: a step left from column 0 stays at 0.
// std::clamp needs an upper bound of at least 0, so the model must have a row and a column.
void TableEditorPanel::moveCell(int columns, int rows)
{
    if (!isVisible())
        return;
    const QPoint c = currentCell();
    const int column = std::clamp(c.x() + columns, 0, m_model->columns() - 1);
    const int row = std::clamp(c.y() + rows, 0, m_model->rows() - 1);
    if (column != c.x() || row != c.y())
        m_grid->setCurrentIndex(m_model->index(row, column));
    // Runs even when the cell did not move, so the editor shows the current cell's text in either
    // case.
    showSelectedCell(true);
}

// Resizes the model to the two count fields. A field that is empty, not a number or below 1 leaves
// that count as it is: with "3" columns and an empty row field only the columns change. If neither
// is usable, nothing happens.
void TableEditorPanel::applySize()
{
    bool okColumns = false, okRows = false;
    const int columns = m_columns->text().toInt(&okColumns), rows = m_rows->text().toInt(&okRows);
    if ((!okColumns || columns < 1) && (!okRows || rows < 1))
        return;
    // Remembered before the resize, since a reset of the model loses the grid's current cell.
    const QPoint c = currentCell();
    m_model->resize(okColumns && columns >= 1 ? columns : m_model->columns(), okRows && rows >= 1 ? rows : m_model->rows());
    // A current cell outside the new size moves to the nearest edge: with row 4 current and 3 rows
    // left, it becomes row 2.
    m_grid->setCurrentIndex(m_model->index(std::min(c.y(), m_model->rows() - 1), std::min(c.x(), m_model->columns() - 1)));
    fitColumns();
    m_modified = true;
    writeCellSettings();
}

// The field's count is also the index of the new last row: "3" becomes "4" and row 3 is cleared.
// False, with nothing changed, when the field is not a whole number.
bool TableEditorPanel::addRow()
{
    bool ok = false;
    const int n = m_rows->text().toInt(&ok);
    if (!ok)
        return false;
    m_rows->setText(QString::number(n + 1));
    // The setText above has resized already unless m_loading was set; this call makes sure of it,
    // as the new row must exist before it is cleared.
    applySize();
    m_model->clearRow(n);
    return true;
}

// Does for columns what addRow does for rows, with the old count as the index of the new column.
bool TableEditorPanel::addColumn()
{
    bool ok = false;
    const int n = m_columns->text().toInt(&ok);
    if (!ok)
        return false;
    m_columns->setText(QString::number(n + 1));
    applySize();
    m_model->clearColumn(n);
    return true;
}

// Switches between cell view, where the cell panel has the whole space, and the normal view with
// grid and side pages. With toggle false the present view is laid out again.
void TableEditorPanel::applyView(bool toggle)
{
    if (toggle)
        m_cellView = !m_cellView;
    m_sidePages->setVisible(!m_cellView);
    m_gridSplit->setVisible(!m_cellView);
    if (m_cellView) {
        // setFixedHeight sets both the minimum and the maximum, so both have to be released before
        // the panel can grow.
        m_cellPanel->setMinimumHeight(0);
        m_cellPanel->setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        m_cellPanel->setFixedHeight(51);
    }
    fitColumns();
}

void TableEditorPanel::setParameterTableShown(bool shown)
{
    m_parameterBox->setVisible(shown);
    fitColumns();
}

bool TableEditorPanel::parameterTableShown() const
{
    // isHidden tells whether the box itself was hidden. isVisible would also be false while the
    // whole panel is out of sight, and the answer would then be wrong.
    return !m_parameterBox->isHidden();
}

// Gives the grid and the parameter table equal column widths, so their cells stand under each
// other.
void TableEditorPanel::fitColumns()
{
    const int columns = m_model->columns();
    if (columns < 1)
        return;
    const int width = m_grid->viewport()->width();
    // From 6 columns on each is 110 wide and the grid scrolls if needed. Below that they share the
    // width: 400 for 4 columns gives 400 / 4 - 7 = 93, and no column gets narrower than 20.
    const int each = columns >= 6 ? 110 : std::max(20, width / columns - 7);
    for (int c = 0; c < columns; ++c) {
        m_grid->setColumnWidth(c, each);
        m_parameters->setColumnWidth(c, each);
    }
}

// Copies the current cell alone, even when more cells are selected; pasteCells, by contrast, is
// given the whole selection.
void TableEditorPanel::copyCell(TableCopyBuffer::Part part, bool cut)
{
    const QPoint c = currentCell();
    m_copy.copy(*m_model, c.x(), c.y(), part, cut);
    if (cut) {
        m_modified = true;
        showSelectedCell(true);
    }
}

void TableEditorPanel::pasteCells()
{
    if (!m_copy.paste(*m_model, selection()))
        return;
    m_modified = true;
    // Loads the pasted text into the editor first; refreshFromCurrent then brings the attribute
    // controls to the pasted attributes, which it does without loading text.
    showSelectedCell(true);
    refreshFromCurrent();
    m_cellEditor->setFocus();
}

// Text and Attributes each skip the other's block, and Both runs through the two. The whole
// selection is cleared, not just the current cell.
void TableEditorPanel::clearCells(TableCopyBuffer::Part part)
{
    if (part != TableCopyBuffer::Part::Attributes) {
        m_model->setTextIn(selection(), QString());
        const bool was = std::exchange(m_loading, true);
        // The editor is emptied here because refreshFromCurrent does not load the cell's text, and
        // the old one would stay on view.
        m_cellEditor->buffer().clear();
        m_loading = was;
    }
    if (part != TableCopyBuffer::Part::Text) {
        m_model->setAttributesIn(selection(), QString());
        refreshFromCurrent();
    }
    m_modified = true;
}

int TableEditorPanel::sideWidth() const
{
    return m_sidePages->width();
}

void TableEditorPanel::setSideWidth(int width)
{
    // Before it is laid out the splitter may be narrower than the side page. At least 200 is then
    // assumed for the left part, so 254 gives the sizes 200 and 254 and no negative one.
    const int total = std::max(m_split->width(), width + 200);
    m_split->setSizes({total - width, width});
}

// Picture paths are resolved against this folder and stored relative to it.
QString TableEditorPanel::documentFolder() const
{
    // A document never saved has the program's current folder (the data folder) as its place.
    const QString file = m_document ? m_document->fileName() : QString();
    return file.isEmpty() ? QDir::currentPath() : QFileInfo(file).absolutePath();
}

// Runs the colour choice for one of the three buttons; right tells the right mouse button from the
// left. The matching page is opened and its box ticked first, and that stays so even if the choice
// then yields nothing.
void TableEditorPanel::colourButton(QAbstractButton* button, bool right)
{
    const QString name = button->objectName();
    if (name == QLatin1String("btncolor1") && !right) {
        if (m_cellView)
            applyView(true);
        m_sidePages->setCurrentIndex(1);
        m_cellColourOn->setChecked(true);
    } else if (name == QLatin1String("btncolor3")) {
        m_sidePages->setCurrentIndex(3);
        m_tableColourOn->setChecked(true);
    }
    if (!colourChoice::runButton(button, right))
        return;
    // A right press on the cell colour button skips the page change above, so its box is ticked
    // here, and only after runButton has succeeded.
    if (right && name == QLatin1String("btncolor1"))
        m_cellColourOn->setChecked(true);
    controlChanged();
}

void TableEditorPanel::chooseCellImage()
{
    // Ticked before the dialog opens, so the box stays on when the choice is cancelled. The
    // table's picture is handled the other way round.
    m_cellImageOn->setChecked(true);
    const QString base = documentFolder();
    const QString current = QDir(base).absoluteFilePath(m_cellImage->text());
    // Starts in the folder of the present picture if that exists. The test for an empty field is
    // needed because an empty name resolves to the base folder itself, which exists.
    const QString start = !m_cellImage->text().isEmpty() && QFileInfo::exists(current) ? QFileInfo(current).absolutePath() : base;
    const QString chosen = userInput::pickPicture(nrv::texts().word(7), start);
    if (chosen.isEmpty())
        return;
    // With the document in /site/pages, the picture /site/img/a.png is stored as ../img/a.png.
    m_cellImage->setText(QDir(base).relativeFilePath(chosen));
    m_cellImage->setToolTip(chosen);
    // setText does not emit textEdited, so the change has to be reported by hand.
    controlChanged();
}

void TableEditorPanel::chooseTableImage()
{
    const QString base = documentFolder();
    QString start = base;
    // The present picture is the starting point only with this setting at 1; here the file itself
    // is passed on, not its folder.
    if (nrv::settings().integer(Setting::ProgramBrowse) == 1) {
        const QString current = QDir(base).absoluteFilePath(m_tableImage->text());
        if (!m_tableImage->text().isEmpty() && QFileInfo::exists(current))
            start = current;
    }
    const QString chosen = userInput::pickPicture(nrv::texts().general(103), start);
    if (chosen.isEmpty())
        return;
    m_tableImage->setText(QDir(base).relativeFilePath(chosen));
    m_tableImage->setToolTip(nrv::texts().general(104) + QLatin1Char(' ') + chosen);
    m_tableImageOn->setChecked(true);
    // Needed when the box was ticked already: setChecked then emits nothing, and setText does not
    // emit textEdited either.
    m_modified = true;
}

// Sees the events of the grid, the cell editor, the parameter widgets and the colour buttons
// before they do. Returning true ends the event here; the remaining ones go on to their widget.
bool TableEditorPanel::eventFilter(QObject* target, QEvent* event)
{
    // The cell editor's keys and focus arrive at the widget inside it.
    QObject* watched = DocEditor::fromWidget(target) == m_cellEditor ? m_cellEditor : target;
    const QEvent::Type type = event->type();
    // Remembers where the focus was last: 0 for the cell editor, 2 for the grid, 3 for the
    // attribute field. The parameter table leaves that number alone and sets m_parameterTag
    // instead, which the grid or the cell editor puts back to 0.
    if (type == QEvent::FocusIn) {
        if (watched == m_cellEditor) {
            m_lastFocus = 0;
            emit cellEditorEntered();
        } else if (watched == m_grid) {
            m_lastFocus = 2;
        } else if (watched == m_attributeEdit) {
            m_lastFocus = 3;
        }
        m_parameterTag = watched == m_parameters ? 1 : (watched == m_grid || watched == m_cellEditor ? 0 : m_parameterTag);
    }
    // The buttons that have this filter installed are the colour buttons, so no check of the name
    // is needed before colourButton.
    if (type == QEvent::MouseButtonPress && qobject_cast<QAbstractButton*>(watched)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            colourButton(static_cast<QAbstractButton*>(watched), true);
            return true;
        }
    }
    if (type != QEvent::KeyPress)
        return QWidget::eventFilter(target, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == m_grid || watched == m_cellEditor) {
        // Ctrl with an arrow moves between cells from the editor too, in place of the editor's own
        // use of those keys. (0, 0) means some other key, which goes on to the tests below.
        if (const QPoint move = ctrlArrow(key); !move.isNull()) {
            moveCell(move.x(), move.y());
            return true;
        }
    }
    // Esc in the cell editor goes back to the grid while it shows (the editor keeps Esc from the
    // window's command, so the rule is kept here too).
    if (watched == m_cellEditor && key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && m_grid->isVisible()) {
        m_grid->setFocus();
        return true;
    }
    if (watched == m_grid && isReturn(key) && m_cellEditor->isVisible()) {
        m_cellEditor->setFocus();
        return true;
    }
    // The grid edits no cell itself: what is typed on it, and F2, go to the cell editor.
    if (watched == m_grid && m_cellEditor->isVisible() && (typesText(key) || key->key() == Qt::Key_F2)) {
        editCurrentCell(key->key() == Qt::Key_F2 ? nullptr : key);
        return true;
    }
    // Return stores the typed attributes in the current cell alone, not in the selection, and then
    // sets the controls to match. showCellAttributes works under m_loading, so the typed text is
    // not rewritten.
    if (watched == m_attributeEdit && isReturn(key)) {
        const QPoint c = currentCell();
        m_model->setAttributes(c.x(), c.y(), m_attributeEdit->text());
        m_modified = true;
        showCellAttributes(m_attributeEdit->text());
        return true;
    }
    // Shows the attributes of the parameter table's own current cell in the controls and moves on
    // to the cell editor; nothing is written to the model.
    if (watched == m_parameters && isReturn(key)) {
        const QModelIndex i = m_parameters->currentIndex();
        m_cellEditor->setFocus();
        if (i.isValid())
            showCellAttributes(m_model->attributes(i.column(), i.row()));
        return true;
    }
    return QWidget::eventFilter(target, event);
}

void TableEditorPanel::resizeEvent(QResizeEvent* event)
{
    // The base class goes first; then the column widths are fitted to the grid's width.
    QWidget::resizeEvent(event);
    fitColumns();
}
