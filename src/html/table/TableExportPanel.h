#pragma once
// The table export panel "pTableExport": how the HTML table of a selection goes to a file (its
// code reduced to table tags, header cells as data cells, the format, opening it afterwards)
// and an optional preview grid whose cells, rows and columns the user may change first.
#include "core/panels/InputPanel.h"

class PanelRegistry;
class QCheckBox;
class QGroupBox;
class QRadioButton;
class QTableView;
class TableModel;

struct TableExportChoice
{
    enum class Format { Spreadsheet, Word, TableFile };
    bool tableTagsOnly = false;
    bool headersToCells = false;
    bool openAfterwards = false;
    Format format = Format::Spreadsheet;
    bool usePreview = false;
};

class TableExportPanel : public InputPanel
{
    Q_OBJECT
public:
    explicit TableExportPanel(InputPanelHost& host);

    // Shows the panel modally for the table code; false when it was closed without exporting.
    bool run(const QString& caption, const QString& code);
    TableExportChoice choice() const;
    // The preview grid's cells in the order they show (no header row or column).
    void copyPreview(TableModel& grid) const;
    // The preview grid read again from the code with the chosen options.
    void refreshPreview();
    QTableView* preview() const { return m_preview; }

    PanelCommand enterCommand(Qt::KeyboardModifiers modifiers) const override;

private:
    void formatChosen();

    QCheckBox* m_tagsOnly;
    QCheckBox* m_headersToCells;
    QCheckBox* m_openAfterwards;
    QRadioButton* m_spreadsheet;
    QRadioButton* m_word;
    QRadioButton* m_tableFile;
    QGroupBox* m_previewGroup;
    QWidget* m_previewPage;
    QTableView* m_preview;
    TableModel* m_previewGrid;
    QString m_code;
    bool m_confirmed = false;
};

void registerTableExportPanel(PanelRegistry& registry);
