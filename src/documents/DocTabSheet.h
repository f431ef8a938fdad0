#pragma once
// One document tab: the file name (Hint), the mode number (Tag) and the sheet's colour. The
// editor is made when the document is read, so a sheet may hold only its file name.
#include <QColor>
#include <QWidget>
#include <memory>

#include "documents/save/FileStamp.h"
#include "documents/save/LineEnds.h"

class IDocumentState;

class DocTabSheet : public QWidget
{
    Q_OBJECT
public:
    explicit DocTabSheet(QWidget* parent = nullptr);
    QString hint() const { return m_hint; }
    void setHint(const QString& h) { m_hint = h; }
    int tag() const { return m_tag; }
    void setTag(int t) { m_tag = t; }
    QColor color() const { return m_color; }
    void setColor(const QColor& c);

    // What a save keeps of the file as it was read: each line's end, the file's stamp, and
    // whether the user chose one line end for the whole document.
    const LineEnds::Layout& lineLayout() const { return m_lineLayout; }
    void setLineLayout(const LineEnds::Layout& l) { m_lineLayout = l; }
    FileStamp stamp() const { return m_stamp; }
    void setStamp(const FileStamp& s) { m_stamp = s; }
    bool lineEndChosen() const { return m_lineEndChosen; }
    void setLineEndChosen(bool on) { m_lineEndChosen = on; }
    // The document as saving and closing see it; made by the documents service, lives with the tab.
    IDocumentState* documentState() const { return m_state.get(); }
    void setDocumentState(std::unique_ptr<IDocumentState> state);
    ~DocTabSheet() override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString m_hint;
    int m_tag = 0;
    QColor m_color;
    LineEnds::Layout m_lineLayout;
    FileStamp m_stamp;
    bool m_lineEndChosen = false;
    std::unique_ptr<IDocumentState> m_state;
};
