#pragma once
// One document tab: the file name (Hint), the mode number (Tag) and the sheet's colour. The
// editor is made when the document is read, so a sheet may hold only its file name.
#include <QColor>
#include <QWidget>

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

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString m_hint;
    int m_tag = 0;
    QColor m_color;
};
