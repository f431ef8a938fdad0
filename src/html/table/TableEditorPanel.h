#pragma once
// The table editor's page "pTablazat": the cell panel (insert button, move buttons, position
// and the cell editor "sCella"), the grid "table_preview" of cell texts, the parameter table
// "bkSeged" of attribute texts with its edit "eseged", and the side page control
// "pcTablazat" with the table and cell settings. Cell view shows the cell panel alone.
#include <QPointer>
#include <QWidget>
#include <functional>

#include "html/table/TableCopyBuffer.h"
#include "html/table/TableSettings.h"

class ActiveDocument;
class DocEditor;
class NumberEdit;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QSplitter;
class QTabWidget;
class QTableView;
class QToolButton;
class TableModel;
struct ReadTable;
struct TableFileContent;

class TableEditorPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TableEditorPanel(QWidget* parent = nullptr);

    TableModel& model() { return *m_model; }
    TableCopyBuffer& copyBuffer() { return m_copy; }
    QTableView* grid() const { return m_grid; }
    QTableView* parameterTable() const { return m_parameters; }
    DocEditor* cellEditor() const { return m_cellEditor; }
    QLineEdit* attributeEdit() const { return m_attributeEdit; }
    QTabWidget* sidePages() const { return m_sidePages; }
    QToolButton* insertButton() const { return m_insertButton; }
    QMenu* cellMenu() const { return m_cellMenu; }

    // The side panel as it stands, and the table settings a new table starts with.
    TableSettings settings() const;
    void resetForNewTable();
    // A table read from a document in place of the one being edited (unmodified afterwards).
    void loadTable(const ReadTable& table);
    // A table file's settings and cells in place of the table being edited (unmodified
    // afterwards). A file whose counts could not be read gives its settings and no cells.
    void loadFile(const TableFileContent& file);

    bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }

    // The current cell (column, row) and the selected rectangle of the grid.
    QPoint currentCell() const;
    QRect selection() const;
    void selectRange(int left, int top, int right, int bottom);
    void selectCurrentRow();
    void selectCurrentColumn();
    void selectAll();

    // The current cell's attribute text in "eseged" and its position; with `load` its text
    // goes into the cell editor with the caret at its end.
    void showSelectedCell(bool load);
    // The cell editor takes the current cell and the focus, and the key typed on the grid (if any).
    void editCurrentCell(const QKeyEvent* typed);
    // The panel's cell settings written into the attribute texts of the selected cells.
    void writeCellSettings();
    // The panel's cell controls set from an attribute text (nothing is written back).
    void showCellAttributes(const QString& text);

    // Moves the current cell by one column or row, staying inside the table.
    void moveCell(int columns, int rows);
    // The columns and rows edits applied to the table.
    void applySize();
    // Rows or columns edit + 1, the new row or column emptied; false when the edit holds no number.
    bool addRow();
    bool addColumn();

    bool cellView() const { return m_cellView; }
    // TablaBe: with `toggle` grid view and cell view change places; the layout follows the state.
    void applyView(bool toggle);
    void setParameterTableShown(bool shown);
    bool parameterTableShown() const;
    // Column widths: the grid's width shared out, 110 pixels each from six columns on.
    void fitColumns();

    // The context menu's cell commands.
    void copyCell(TableCopyBuffer::Part part, bool cut);
    void pasteCells();
    void clearCells(TableCopyBuffer::Part part);

    // The control of the table editor that had the focus last: 2 the grid, 3 the attribute
    // edit, anything else the cell editor.
    int lastFocus() const { return m_lastFocus; }
    // The parameter table had the focus last (its Tag).
    bool parameterTableActive() const { return m_parameterTag == 1; }

    // The active document, whose folder image paths are made relative to.
    void setDocument(const ActiveDocument* document) { m_document = document; }

    int sideWidth() const;
    void setSideWidth(int width);

signals:
    // btn_table1 (newDocument false) and mi_table35 (true).
    void insertRequested(bool newDocument);
    // The cell editor took the focus: clips and completion go to it.
    void cellEditorEntered();
    // A command that needs the page shown.
    void showRequested();
    // The colour buttons and the image buttons ask the main window's help (document folder).
    void changed();

protected:
    bool eventFilter(QObject* target, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildCellPanel();
    QWidget* buildSidePages();
    QWidget* sizePage();
    QWidget* cellsPage();
    QWidget* alignPage();
    QWidget* otherPage();
    void buildCellMenu();
    void connectControls();
    CellSettings cellSettings() const;
    void setCellSettings(const CellSettings& s);
    void setTableSettings(const TableSettings& s);
    void refreshFromCurrent();
    void cellTextEdited();
    void alignmentBoxesChanged();
    void controlChanged();
    void colourButton(QAbstractButton* button, bool right);
    void chooseCellImage();
    void chooseTableImage();
    QString documentFolder() const;

    TableModel* m_model;
    TableCopyBuffer m_copy;
    QSplitter* m_split = nullptr;     // splitterpctablazat
    QSplitter* m_gridSplit = nullptr; // sptableinternal
    QWidget* m_cellPanel = nullptr;
    QWidget* m_parameterBox = nullptr;
    DocEditor* m_cellEditor = nullptr;
    QTableView* m_grid = nullptr;
    QTableView* m_parameters = nullptr;
    QLineEdit* m_attributeEdit = nullptr;
    QLabel* m_position = nullptr;
    QToolButton* m_insertButton = nullptr;
    QTabWidget* m_sidePages = nullptr;
    QMenu* m_cellMenu = nullptr;

    // Méret
    NumberEdit *m_width, *m_height, *m_cellWidth, *m_cellHeight;
    QRadioButton *m_widthPercent, *m_widthPoints, *m_heightPercent, *m_heightPoints;
    QRadioButton *m_cellWidthPercent, *m_cellWidthPoints, *m_cellHeightPercent, *m_cellHeightPoints;
    QCheckBox *m_cellWidthOn, *m_cellHeightOn;
    // Cellák
    QCheckBox *m_cellColourOn, *m_cellImageOn, *m_fillEmpty, *m_breakLines;
    QLineEdit *m_cellColour, *m_cellImage;
    NumberEdit *m_columns, *m_rows, *m_padding, *m_spacing;
    // Igazítás
    QCheckBox *m_horizontal, *m_vertical;
    QButtonGroup* m_alignment;
    QGroupBox* m_tableAlignOn;
    QButtonGroup* m_tableAlign;
    // Egyéb
    NumberEdit* m_border;
    QLineEdit *m_borderColour, *m_tableColour, *m_tableImage;
    QCheckBox *m_tableColourOn, *m_tableImageOn;

    // Of a table read from a document (see TableSettings).
    QString m_otherAttributes;
    bool m_keepCellTexts = false;

    const ActiveDocument* m_document = nullptr;
    bool m_modified = false;
    bool m_cellView = false;
    bool m_loading = false; // controls are being filled: nothing is written back
    int m_lastFocus = 0;
    int m_parameterTag = 0;
};
