/*
 * Lets the user choose how an HTML table is exported and, if wanted, rearrange it in a preview
 * grid first. run() stores the table's HTML in m_code, shows the dialog and returns whether the
 * export button was pressed; choice() then reads the options straight from the controls.
 * refreshPreview() fills the grid from m_code, so the code has to be set before it runs. Dragging
 * rows or columns changes only the order in the view's headers, and copyPreview() applies that
 * order when it writes the texts into another grid.
 */
#include "html/table/TableExportPanel.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/panels/InputPanelHost.h"
#include "core/panels/PanelRegistry.h"
#include "html/table/HtmlTableGrid.h"
#include "html/table/TableModel.h"
#include "core/widgets/NamedWidget.h"

namespace {
using controls::named;

// The preview's cells below and right of its header row and column, numbered from 1 as they
// were read.
class PreviewGrid : public TableModel
{
public:
    using TableModel::TableModel;
    // The section is the logical index, so a number travels with its row or column: column 3
    // dragged to the front still reads 3.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(section) : TableModel::headerData(section, orientation, role);
    }
};
} // namespace

TableExportPanel::TableExportPanel(InputPanelHost& host) : InputPanel(host)
{
    setObjectName(QStringLiteral("pTableExport"));
    auto* lay = new QVBoxLayout(this);
    auto* options = named(new QGroupBox(nrv::texts().word(28), this), "grpexport1");
    auto* optionsLay = new QGridLayout(options);
    m_tagsOnly = named(new QCheckBox(QStringLiteral("Nem táblázatkezelő tag-ek eltávolítása"), options), "chk_tableexport1");
    m_headersToCells = named(new QCheckBox(QStringLiteral("Fejlécek konvertálása cellákká"), options), "chk_tableexport2");
    m_openAfterwards =
        named(new QCheckBox(QStringLiteral("Exportálás után megnyitás az alapértelmezett programban"), options), "chk_tableexport3");
    // The three formats share one parent, which makes them mutually exclusive without a button
    // group.
    m_spreadsheet = named(new QRadioButton(QStringLiteral(".XLS (Calc / Excel)"), options), "chk_tableexport4");
    m_word = named(new QRadioButton(QStringLiteral(".DOC (Writer / Word)"), options), "chk_tableexport5");
    m_tableFile = named(new QRadioButton(QStringLiteral(".TBL (Norvane)"), options), "chk_tableexport6");
    m_spreadsheet->setChecked(true);
    optionsLay->addWidget(m_tagsOnly, 0, 0);
    optionsLay->addWidget(m_headersToCells, 1, 0);
    optionsLay->addWidget(m_openAfterwards, 2, 0);
    optionsLay->addWidget(m_spreadsheet, 0, 1);
    optionsLay->addWidget(m_word, 1, 1);
    optionsLay->addWidget(m_tableFile, 2, 1);
    lay->addWidget(options);

    m_previewGroup = named(new QGroupBox(nrv::texts().word(62), this), "grpexport2");
    m_previewGroup->setCheckable(true);
    // A group box becomes checked when it is made checkable, so it is unchecked here. The toggled
    // signal is not connected yet, which is why the page is also hidden by hand below.
    m_previewGroup->setChecked(false);
    auto* groupLay = new QVBoxLayout(m_previewGroup);
    m_previewPage = named(new QWidget(m_previewGroup), "pexport");
    auto* pageLay = new QVBoxLayout(m_previewPage);
    pageLay->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Az oszlopok, sorok sorrendje és a cellák tartalma módosítható!"), m_previewPage), 1);
    auto* refresh = named(new QToolButton(m_previewPage), "btnrefreshpreview");
    refresh->setIcon(QIcon::fromTheme(QStringLiteral("view-refresh")));
    refresh->setToolTip(QStringLiteral("Frissítés"));
    top->addWidget(refresh);
    pageLay->addLayout(top);
    m_previewGrid = new PreviewGrid(this);
    m_preview = named(new QTableView(m_previewPage), "sgexport");
    m_preview->setModel(m_previewGrid);
    // The model's first row and column are the grid's fixed ones: the view's headers stand for
    // them, and they move rows and columns.
    m_preview->horizontalHeader()->setSectionsMovable(true);
    m_preview->verticalHeader()->setSectionsMovable(true);
    pageLay->addWidget(m_preview, 1);
    groupLay->addWidget(m_previewPage);
    m_previewPage->hide();
    lay->addWidget(m_previewGroup, 1);

    auto* ok = addActionAndCancel(lay, nrv::texts().word(67), QStringLiteral("btnexport1"), QStringLiteral("btncancel48"));
    // The flag is set before the dialog closes because run() reads it afterwards. Closing the
    // dialog by other means leaves it false.
    connect(ok, &QPushButton::clicked, this, [this] {
        m_confirmed = true;
        if (QDialog* d = this->host().dialog())
            d->close();
    });
    connect(refresh, &QToolButton::clicked, this, &TableExportPanel::refreshPreview);
    // Switching the preview on reads the table anew with the options as they stand. The check
    // boxes are not connected to the preview; a later change in them shows after the refresh
    // button.
    connect(m_previewGroup, &QGroupBox::toggled, this, [this](bool on) {
        m_previewPage->setVisible(on);
        if (on)
            refreshPreview();
    });
    // One change of format emits toggled twice, from the button left and the button chosen.
    // formatChosen() only looks at the current state, so the repeat does no harm.
    for (QRadioButton* format : {m_spreadsheet, m_word, m_tableFile})
        connect(format, &QRadioButton::toggled, this, &TableExportPanel::formatChosen);
}

void TableExportPanel::formatChosen()
{
    // Word opens its document itself.
    m_openAfterwards->setEnabled(!m_word->isChecked());
}

bool TableExportPanel::run(const QString& caption, const QString& code)
{
    m_code = code;
    // Cleared for each run, otherwise a confirmation from an earlier run would count for this one.
    m_confirmed = false;
    // A preview still switched on from an earlier run emits no toggled signal, so the new code has
    // to be read here.
    if (m_previewGroup->isChecked())
        refreshPreview();
    if (!runOnDialog(caption, QStringLiteral("tableexport"), true))
        return false;
    return m_confirmed;
}

TableExportChoice TableExportPanel::choice() const
{
    TableExportChoice c;
    c.tableTagsOnly = m_tagsOnly->isChecked();
    c.headersToCells = m_headersToCells->isChecked();
    // Choosing Word disables the box but keeps its tick, hence both tests: ticked with Word gives
    // false, and going back to .XLS gives true again.
    c.openAfterwards = m_openAfterwards->isChecked() && m_openAfterwards->isEnabled();
    c.format = m_word->isChecked() ? TableExportChoice::Format::Word
        : m_tableFile->isChecked() ? TableExportChoice::Format::TableFile
                                   : TableExportChoice::Format::Spreadsheet;
    c.usePreview = m_previewGroup->isChecked();
    return c;
}

// Sections are put back from the left: after each step positions 0 to logical are final, and later
// moves only come from further right. With the visual order 0, 2, 3, 1, moving section 1 from
// position 3 to 1 already gives 0, 1, 2, 3.
void TableExportPanel::refreshPreview()
{
    const TableExportChoice c = choice();
    htmlTableGrid::read(*m_previewGrid, htmlTableGrid::reduce(m_code, c.tableTagsOnly, c.headersToCells), true);
    // A fresh reading shows the rows and columns in their own order again.
    for (QHeaderView* header : {m_preview->horizontalHeader(), m_preview->verticalHeader()})
        for (int logical = 0; logical < header->count(); ++logical)
            header->moveSection(header->visualIndex(logical), logical);
    // Done after the reading, since a section must exist before it can be hidden. The loops show
    // all the others again, so no hidden state from an earlier table remains.
    m_preview->setRowHidden(0, true);
    m_preview->setColumnHidden(0, true);
    for (int row = 1; row < m_previewGrid->rows(); ++row)
        m_preview->setRowHidden(row, false);
    for (int column = 1; column < m_previewGrid->columns(); ++column)
        m_preview->setColumnHidden(column, false);
}

// Writes the preview in its visual order, without its header row and column, into a grid counted
// from 0. With columns standing as 0, 3, 1, 2 the order list is 3, 1, 2, so the target's column 0
// gets the preview's column 3. Only cell texts are carried over.
void TableExportPanel::copyPreview(TableModel& grid) const
{
    const QHeaderView* rows = m_preview->verticalHeader();
    const QHeaderView* columns = m_preview->horizontalHeader();
    QList<int> rowOrder;
    QList<int> columnOrder;
    // Testing for logical > 0 drops the header row wherever it stands, and also the -1 that
    // logicalIndex gives for a position the view does not have.
    for (int visual = 0; visual < m_previewGrid->rows(); ++visual)
        if (const int logical = rows->logicalIndex(visual); logical > 0)
            rowOrder << logical;
    for (int visual = 0; visual < m_previewGrid->columns(); ++visual)
        if (const int logical = columns->logicalIndex(visual); logical > 0)
            columnOrder << logical;
    grid.resize(static_cast<int>(columnOrder.size()), static_cast<int>(rowOrder.size()));
    grid.clearAll();
    for (int r = 0; r < rowOrder.size(); ++r)
        for (int c = 0; c < columnOrder.size(); ++c)
            grid.setText(c, r, m_previewGrid->text(columnOrder.at(c), rowOrder.at(r)));
}

// Enter stands for the export button whatever modifiers are held; the second string is that
// button's object name from the constructor.
PanelCommand TableExportPanel::enterCommand(Qt::KeyboardModifiers) const
{
    return {QStringLiteral("btnexport1Click"), QStringLiteral("btnexport1")};
}

void registerTableExportPanel(PanelRegistry& registry)
{
    // The name equals the object name set in the constructor, and the help key is the one run()
    // passes to runOnDialog(); keep each pair the same.
    registry.add({.name = QStringLiteral("pTableExport"),
                  .size = QSize(533, 388),
                  .helpKey = QStringLiteral("tableexport"),
                  .create = [](InputPanelHost& host) -> InputPanel* { return new TableExportPanel(host); }});
}
