#pragma once
// The status bar "Status2": seven panels (editor state, information text, short information,
// running operations, event-log marker) and the highlight box lying over it.
#include <QColor>
#include <QStatusBar>

class QLabel;

class HighlightBox : public QWidget
{
    Q_OBJECT
public:
    explicit HighlightBox(QWidget* parent);
    int level = 0; // 0: paints nothing
    QString text;
    QColor levelColors[3] = {QColor(0, 255, 0), QColor(255, 255, 0), QColor(255, 0, 0)};
signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
};

class PanelStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    static constexpr int kPanels = 7;
    explicit PanelStatusBar(QWidget* parent);

    void setPanelText(int panel, const QString& text);
    QString panelText(int panel) const;
    void setPanelWidth(int panel, int width); // 0 hides the panel; -1 stretches
    int panelWidth(int panel) const;
    void setPanelIcon(int panel, const QString& iconName); // empty removes it
    void setPanelHint(int panel, const QString& hint);
    QString panelHint(int panel) const;

    HighlightBox* highlightBox() const { return m_box; }

signals:
    void panelClicked(int panel);
    void barDoubleClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    bool event(QEvent* e) override;

private:
    void placeBox();
    struct Panel
    {
        // Null until made: the bar's own construction already sends events to the filter.
        QWidget* frame = nullptr;
        QLabel* icon = nullptr;
        QLabel* text = nullptr;
        int width = 0;
        QString hint;
    };
    Panel m_panels[kPanels];
    HighlightBox* m_box = nullptr;
};
