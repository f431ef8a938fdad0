#pragma once
// The on-screen ruler: a borderless, always-on-top, see-through window with pixel scales along
// its edges. It shows the pointer's position from its origin corner, on the screen, its own
// origin and size; keys 1-4 insert those lines into the document, and a magnifier enlarges the
// screen around the pointer.
#include <QWidget>

#include "tools/screen/RulerGeometry.h"

class QLabel;
class QMenu;
class QTimer;
class QAction;
class QLineEdit;
class QSpinBox;

class RulerWindow : public QWidget
{
    Q_OBJECT
public:
    explicit RulerWindow(QWidget* parent = nullptr);

    // Line 0 the pointer from the origin, 1 the pointer on the screen, 2 the origin on the
    // screen, 3 the size.
    QString line(int index) const;
    // Updates the lines for a pointer at `inWindow` (window coordinates).
    void pointerAt(const QPoint& inWindow);
    void switchOrigin();
    rulerGeometry::Origin origin() const { return m_origin; }
    void setMask(const QString& mask);
    void insertLine(int index);

signals:
    void closed();
    // A line's text goes to the document's caret.
    void insertRequested(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void showLines();
    void magnify();
    void setMagnifier(bool on);
    void placePanel();

    rulerGeometry::Origin m_origin = rulerGeometry::Origin::TopLeft;
    QString m_lines[4];
    QString m_mask;
    QLabel* m_memo = nullptr;
    QLabel* m_zoom = nullptr;
    QWidget* m_panel = nullptr;
    QTimer* m_timer = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_magnifier = nullptr;
    QAction* m_autoHide = nullptr;
    QLineEdit* m_maskEdit = nullptr;
    QSpinBox* m_opacity = nullptr;
};
