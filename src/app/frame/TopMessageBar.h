#pragma once
// The message bar of a document tab: 23 pixels at the top of the tab, the level gradient with
// the text, and an "X" that closes it. Its kind says what a click on the bar offers.
#include <QColor>
#include <QWidget>

class HighlightBox;
class QLabel;

class TopMessageBar : public QWidget
{
    Q_OBJECT
public:
    explicit TopMessageBar(QWidget* parent);
    void setMessage(const QString& text, int level, int kind);
    void setLevelColors(const QColor colors[3]);
    void setCloseColor(const QColor& c);
    QString text() const;
    int level() const;
    int kind() const { return m_kind; }

signals:
    void barClicked(int kind);
    void closeClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HighlightBox* m_box;
    QLabel* m_close;
    int m_kind = 0;
};
