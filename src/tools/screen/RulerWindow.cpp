#include "tools/screen/RulerWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <QTimer>
#include <QWidgetAction>
#include <QWindow>

#include "core/settings/Settings.h"
#include "tools/screen/ScreenPixels.h"

using namespace rulerGeometry;

RulerWindow::RulerWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool)
{
    setObjectName(QStringLiteral("frmruler"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);
    setToolTip(QStringLiteral("Jobb egérgomb: Helyi menü megjelenítése (további lehetőségek)"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(223, 228, 3));
    setPalette(pal);
    setAutoFillBackground(true);

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("Panel1"));
    m_panel->setAutoFillBackground(true);
    QPalette panelPal = m_panel->palette();
    panelPal.setColor(QPalette::Window, QColor(183, 183, 0));
    m_panel->setPalette(panelPal);
    m_memo = new QLabel(m_panel);
    m_memo->setObjectName(QStringLiteral("mem"));
    m_memo->setStyleSheet(QStringLiteral("color: red; font-size: 8pt"));
    m_memo->setMouseTracking(true);
    m_zoom = new QLabel(m_panel);
    m_zoom->setObjectName(QStringLiteral("Image1"));
    m_zoom->setFixedSize(55, 63);
    m_zoom->setCursor(Qt::CrossCursor);
    auto* layout = new QHBoxLayout(m_panel);
    layout->setContentsMargins(2, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_memo, 1);
    layout->addWidget(m_zoom);
    m_panel->setMouseTracking(true);

    m_timer = new QTimer(this);
    m_timer->setInterval(55);
    connect(m_timer, &QTimer::timeout, this, &RulerWindow::magnify);

    Settings& s = nrv::settings();
    const int w = s.integer(Setting::RulerWidth);
    const int h = s.integer(Setting::RulerHeight);
    resize(w > 0 ? w : 560, h > 0 ? h : 110);
    m_mask = s.text(Setting::RulerMask).isEmpty() ? QStringLiteral("$x$,$y$") : s.text(Setting::RulerMask);
    const int opacity = s.integer(Setting::RulerTransparency);
    setWindowOpacity(qBound(1, opacity > 0 ? opacity : 125, 254) / 255.0);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("pRuler"));
    m_magnifier = m_menu->addAction(QStringLiteral("Nagyító megjelenítése"));
    m_magnifier->setObjectName(QStringLiteral("mi_ruler1"));
    m_magnifier->setCheckable(true);
    m_magnifier->setChecked(s.text(Setting::RulerZoomer) != QLatin1String("0"));
    connect(m_magnifier, &QAction::toggled, this, &RulerWindow::setMagnifier);
    m_menu->addSeparator();
    const char* names[4] = {"mi_ruler4", "mi_ruler3", "mi_ruler5", "mi_ruler2"};
    const QString captions[4] = {QStringLiteral("Kurzor az ablakban"), QStringLiteral("Kurzor a monitoron"),
                                 QStringLiteral("Vonalzó kezdőpontja"), QStringLiteral("Ablakméret")};
    for (int i = 0; i < 4; ++i) {
        QAction* a = m_menu->addAction(captions[i], this, [this, i] { insertLine(i); });
        a->setObjectName(QString::fromLatin1(names[i]));
        a->setShortcut(QKeySequence(Qt::Key_1 + i));
    }
    m_menu->addSeparator();
    m_maskEdit = new QLineEdit(m_mask, m_menu);
    m_maskEdit->setObjectName(QStringLiteral("mi_mask"));
    m_maskEdit->setToolTip(QStringLiteral("Beszúrás formátuma. Kódok: $x$ és $y$ a vízszintes és a függőleges koordináták"));
    connect(m_maskEdit, &QLineEdit::textChanged, this, &RulerWindow::setMask);
    auto* maskAction = new QWidgetAction(m_menu);
    maskAction->setDefaultWidget(m_maskEdit);
    m_menu->addAction(maskAction);
    m_opacity = new QSpinBox(m_menu);
    m_opacity->setObjectName(QStringLiteral("mi_transparent"));
    m_opacity->setRange(1, 254);
    m_opacity->setPrefix(QStringLiteral("Átlátszóság: "));
    m_opacity->setValue(qBound(1, opacity > 0 ? opacity : 125, 254));
    connect(m_opacity, &QSpinBox::valueChanged, this, [this](int v) {
        setWindowOpacity(v / 255.0);
        nrv::settings().setInteger(Setting::RulerTransparency, v);
    });
    auto* opacityAction = new QWidgetAction(m_menu);
    opacityAction->setDefaultWidget(m_opacity);
    m_menu->addAction(opacityAction);
    QAction* side = m_menu->addAction(QStringLiteral("Kezdőpont váltás"), this, &RulerWindow::switchOrigin);
    side->setObjectName(QStringLiteral("mi_sidechange"));
    side->setShortcut(Qt::Key_Tab);
    QAction* jump = m_menu->addAction(QStringLiteral("Legközelebbi sarokpont"), this, [this] {
        QCursor::setPos(nearestCorner(QCursor::pos(), frameGeometry()));
        pointerAt(mapFromGlobal(QCursor::pos()));
    });
    jump->setObjectName(QStringLiteral("mi_jumptoside"));
    jump->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Space));
    m_autoHide = m_menu->addAction(QStringLiteral("Nagyító automatikus elrejtése"));
    m_autoHide->setObjectName(QStringLiteral("mi_ruler6"));
    m_autoHide->setCheckable(true);
    m_autoHide->setChecked(s.text(Setting::RulerAutoHide) != QLatin1String("0"));
    m_menu->addSeparator();
    QAction* close = m_menu->addAction(QStringLiteral("Bezárás"), this, &QWidget::close);
    close->setObjectName(QStringLiteral("miruler3"));
    showLines();
}

QString RulerWindow::line(int index) const
{
    return index >= 0 && index < 4 ? m_lines[index] : QString();
}

void RulerWindow::setMask(const QString& mask)
{
    m_mask = mask;
    if (m_maskEdit->text() != mask)
        m_maskEdit->setText(mask);
}

void RulerWindow::pointerAt(const QPoint& inWindow)
{
    m_lines[0] = positionLine(m_mask, fromOrigin(m_origin, inWindow, size()));
    m_lines[1] = positionLine(m_mask, mapToGlobal(inWindow));
    m_lines[2] = positionLine(m_mask, originOnScreen(m_origin, geometry()));
    showLines();
}

void RulerWindow::showLines()
{
    m_lines[3] = sizeLine(size());
    m_memo->setText(m_lines[0] + QLatin1Char('\n') + m_lines[1] + QLatin1Char('\n') + m_lines[2] + QLatin1Char('\n') + m_lines[3]);
}

void RulerWindow::insertLine(int index)
{
    if (!line(index).isEmpty())
        emit insertRequested(line(index));
}

void RulerWindow::switchOrigin()
{
    m_origin = m_origin == Origin::TopLeft ? Origin::BottomRight : Origin::TopLeft;
    m_memo->setAlignment(m_origin == Origin::TopLeft ? Qt::AlignLeft : Qt::AlignRight);
    placePanel();
    pointerAt(mapFromGlobal(QCursor::pos()));
    update();
}

void RulerWindow::placePanel()
{
    const int width = m_zoom->isVisible() ? 115 + 55 : 115;
    m_panel->resize(width, 63);
    const int dy = m_origin == Origin::TopLeft ? 8 : -12;
    m_panel->move((this->width() - width) / 2 - 2, (height() - 63) / 2 + dy);
}

void RulerWindow::setMagnifier(bool on)
{
    m_zoom->setVisible(on);
    if (on && isVisible())
        m_timer->start();
    else
        m_timer->stop();
    nrv::settings().setFlag(Setting::RulerZoomer, on);
    placePanel();
}

void RulerWindow::magnify()
{
    if (!isVisible()) {
        m_timer->stop();
        return;
    }
    const QPoint mouse = QCursor::pos();
    if (frameGeometry().contains(mouse) || !screenPixels::unavailableReason().isEmpty())
        return;
    const int w = 2 * qRound(m_zoom->width() / 8.0);
    const int h = 2 * qRound(m_zoom->height() / 8.0);
    QRect source(mouse.x() - w / 2, mouse.y() - h / 2, w, h);
    const QRect desktop = screenPixels::desktopGeometry();
    source.moveLeft(qBound(desktop.left(), source.left(), desktop.right() - w + 1));
    source.moveTop(qBound(desktop.top(), source.top(), desktop.bottom() - h + 1));
    QImage zoomed = screenPixels::grab(source).scaled(m_zoom->size());
    QPainter p(&zoomed);
    p.setPen(Qt::red);
    const double fx = double(m_zoom->width()) / w;
    const double fy = double(m_zoom->height()) / h;
    const QPoint at(int((mouse.x() - source.left()) * fx), int((mouse.y() - source.top()) * fy));
    p.drawLine(at.x() - m_zoom->width() / 4, at.y(), at.x() + m_zoom->width() / 4, at.y());
    p.drawLine(at.x(), at.y() - m_zoom->height() / 4, at.x(), at.y() + m_zoom->height() / 4);
    p.end();
    m_zoom->setPixmap(QPixmap::fromImage(zoomed));
}

void RulerWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(Qt::black);
    QFont f = font();
    f.setPointSize(7);
    p.setFont(f);
    const int W = width();
    const int H = height();
    const bool topLeft = m_origin == Origin::TopLeft;
    for (const Mark& m : marks(W)) {
        const int x = topLeft ? m.distance : W - m.distance;
        // Short marks at the edge the scale counts from, long ones at the opposite edge.
        const int atOrigin = m.shortLength;
        const int opposite = m.longLength;
        if (topLeft) {
            p.drawLine(x, 0, x, atOrigin);
            p.drawLine(x, H - opposite, x, H);
        } else {
            p.drawLine(x, H - atOrigin, x, H);
            p.drawLine(x, 0, x, opposite);
        }
        if (m.labelled && m.distance > 20 && m.distance < W - 10) {
            const QRect box(x - 20, topLeft ? 14 : H - 15 - 12, 40, 12);
            p.drawText(box, Qt::AlignCenter, QString::number(m.distance));
        }
    }
    for (const Mark& m : marks(H)) {
        const int y = topLeft ? m.distance : H - m.distance;
        if (topLeft) {
            p.drawLine(0, y, m.shortLength, y);
            p.drawLine(W - m.longLength, y, W, y);
        } else {
            p.drawLine(W - m.shortLength, y, W, y);
            p.drawLine(0, y, m.longLength, y);
        }
        if (m.labelled && m.distance > 20 && H - m.distance >= 10) {
            const QRect box(topLeft ? 15 : W - 15 - 30, y - 6, 30, 12);
            p.drawText(box, (topLeft ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, QString::number(m.distance));
        }
    }
}

void RulerWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && windowHandle())
        windowHandle()->startSystemMove();
}

void RulerWindow::mouseMoveEvent(QMouseEvent* event)
{
    pointerAt(event->position().toPoint());
}

void RulerWindow::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const int mods = int(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
    const int shift = int(Qt::ShiftModifier);
    const int control = int(Qt::ControlModifier);
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    const QPoint step(key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0, key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0);
    if (key == Qt::Key_Escape) {
        close();
    } else if (key >= Qt::Key_1 && key <= Qt::Key_4 && mods == 0) {
        insertLine(key - Qt::Key_1);
    } else if (key == Qt::Key_Tab) {
        switchOrigin();
    } else if (key == Qt::Key_Space && mods == control) {
        QCursor::setPos(nearestCorner(QCursor::pos(), frameGeometry()));
        pointerAt(mapFromGlobal(QCursor::pos()));
    } else if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
        QCursor::setPos(mapToGlobal(QPoint(0, 0)));
    } else if (mods == shift && (key == Qt::Key_Home || key == Qt::Key_PageUp || key == Qt::Key_End || key == Qt::Key_PageDown)) {
        const QSize d = key == Qt::Key_Home ? QSize(-1, -1)
            : key == Qt::Key_PageUp         ? QSize(1, -1)
            : key == Qt::Key_End            ? QSize(-1, 1)
                                            : QSize(1, 1);
        if (key == Qt::Key_PageDown || (width() > 1 && height() > 1))
            resize(size() + d);
        showLines();
    } else if (mods == shift && arrow) {
        const QSize wanted = size() + QSize(step.x(), step.y());
        if (wanted.width() >= 1 && wanted.height() >= 1)
            resize(wanted);
        else
            QCursor::setPos(QCursor::pos() + step);
        showLines();
    } else if (mods == control && arrow) {
        move(pos() + step);
        QCursor::setPos(QCursor::pos() + step);
    } else if (arrow && nrv::settings().text(Setting::RulerMoveCur) != QLatin1String("0")) {
        QCursor::setPos(QCursor::pos() + step);
    } else {
        QWidget::keyPressEvent(event);
        return;
    }
    update();
}

bool RulerWindow::focusNextPrevChild(bool)
{
    return false;
}

void RulerWindow::resizeEvent(QResizeEvent*)
{
    placePanel();
    showLines();
    update();
}

void RulerWindow::moveEvent(QMoveEvent*)
{
    m_lines[2] = positionLine(m_mask, originOnScreen(m_origin, geometry()));
    showLines();
}

void RulerWindow::showEvent(QShowEvent*)
{
    m_zoom->setVisible(m_magnifier->isChecked());
    if (m_magnifier->isChecked())
        m_timer->start();
    placePanel();
    showLines();
}

void RulerWindow::closeEvent(QCloseEvent* event)
{
    m_timer->stop();
    Settings& s = nrv::settings();
    s.setInteger(Setting::RulerWidth, width());
    s.setInteger(Setting::RulerHeight, height());
    s.setInteger(Setting::RulerTransparency, m_opacity->value());
    s.setFlag(Setting::RulerAutoHide, m_autoHide->isChecked());
    s.setText(Setting::RulerMask, m_mask);
    event->accept();
    emit closed();
}

void RulerWindow::contextMenuEvent(QContextMenuEvent* event)
{
    m_menu->exec(event->globalPos());
}
