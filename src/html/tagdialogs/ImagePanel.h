#pragma once
// The image dialog "pInsertHTML": pictures added to a grid whose columns are the image
// template's markers, edited there, and inserted as one filled template per row; linked by
// their path or embedded as data URLs.
#include "html/tagdialogs/TagPanel.h"

class LangDefinitions;
class QCheckBox;
class QComboBox;
class QTableWidget;

class ImagePanel : public TagPanel
{
    Q_OBJECT
public:
    // `definitions` (may be null) give the data-URL prefix of embedded pictures.
    ImagePanel(InputPanelHost& host, const TagDialogContext& context, LangDefinitions* definitions);

    void open(const QString& caption);
    // The picture dialog; chosen pictures go into new rows (row 0 is the first picture).
    void addPictures();
    void addPictureFiles(const QStringList& files);
    // Only the header and one empty row stay.
    void clearRows();
    // The current cell's value into every row of its column.
    void copyCellDown();
    QList<tagCode::ImageRow> rows() const;

    QTableWidget* grid() const { return m_grid; }
    QCheckBox* embedBox() const { return m_boxes[3]; }
    QString cell(const QString& column, int row) const;
    void setCell(const QString& column, int row, const QString& value);

    void prepareToShow() override;

protected:
    void accept() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildColumns();
    void sizeColumns();

    LangDefinitions* m_definitions;
    QTableWidget* m_grid;
    QCheckBox* m_boxes[4];
    QComboBox* m_folders;
};
