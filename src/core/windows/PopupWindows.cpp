#include "core/windows/PopupWindows.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <utility>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/windows/WindowTable.h"

const QString PopupWindows::kWindowName = QStringLiteral("frmpopupwindows");

namespace {
// Closes the window when it loses activation on a page that asks for it.
class InactiveClose : public QObject
{
public:
    InactiveClose(QDialog* window, std::function<bool()> wanted) : QObject(window), m_window(window), m_wanted(std::move(wanted)) {}
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == m_window && e->type() == QEvent::WindowDeactivate && !m_window->isModal() && m_wanted())
            m_window->close();
        return false;
    }

private:
    QDialog* m_window;
    std::function<bool()> m_wanted;
};
} // namespace

PopupWindows::PopupWindows(WindowTable& windows, QObject* parent) : QObject(parent), m_windows(windows)
{
    windows.setFactory(kWindowName, [this]() -> QWidget* { return makeWindow(); });
}

PopupWindows::~PopupWindows()
{
    m_windows.setFactory(kWindowName, {});
}

void PopupWindows::setPage(int index, Page page)
{
    if (index < 0 || index >= kPages)
        return;
    m_pages[index] = std::move(page);
}

bool PopupWindows::hasPage(int index) const
{
    return index >= 0 && index < kPages && bool(m_pages[index].make);
}

QDialog* PopupWindows::makeWindow()
{
    auto* w = new QDialog(m_windows.owner(), Qt::Tool);
    w->setObjectName(kWindowName);
    w->setWindowOpacity(220.0 / 255.0);
    auto* lay = new QVBoxLayout(w);
    m_stack = new QStackedWidget(w);
    m_stack->setObjectName(QStringLiteral("Page"));
    lay->addWidget(m_stack, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_ok = new QPushButton(nrv::texts().word(3), w);
    m_ok->setObjectName(QStringLiteral("btnok1"));
    m_cancel = new QPushButton(nrv::texts().word(2), w);
    m_cancel->setObjectName(QStringLiteral("btncancel1"));
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    lay->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &PopupWindows::saveCurrent);
    connect(m_cancel, &QPushButton::clicked, w, &QDialog::reject);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), w);
    connect(help, &QShortcut::activated, this, [this] {
        if (m_current >= 0 && !m_pages[m_current].helpKey.isEmpty())
            emit helpRequested(m_pages[m_current].helpKey);
    });
    // The window may outlive this object while the program closes: the check asks through a
    // guarded pointer.
    w->installEventFilter(new InactiveClose(w, [self = QPointer<PopupWindows>(this)] {
        return self && self->m_current >= 0 && self->m_current < kPages && self->m_pages[self->m_current].closesWhenInactive;
    }));
    m_window = w;
    return w;
}

QWidget* PopupWindows::pageWidget(int index)
{
    if (!hasPage(index))
        return nullptr;
    if (!m_window && (!m_windows.create(kWindowName) || !m_window))
        return nullptr;
    if (!m_built[index]) {
        m_built[index] = m_pages[index].make(m_stack);
        m_built[index]->setObjectName(QStringLiteral("pg%1").arg(index));
        m_stack->addWidget(m_built[index]);
    }
    return m_built[index];
}

bool PopupWindows::prepare(int index, const QString& caption)
{
    QWidget* page = pageWidget(index);
    if (!page)
        return false;
    const Page& p = m_pages[index];
    m_current = index;
    m_saved = false;
    m_stack->setCurrentWidget(page);
    m_window->setWindowTitle(caption);
    m_ok->setVisible(bool(p.save));
    m_cancel->setVisible(bool(p.save));
    if (p.showing)
        p.showing(page);
    if (p.size.isValid())
        m_window->resize(p.size);
    // Centred on the main window.
    if (QWidget* owner = m_windows.owner(); owner && !m_window->isVisible())
        m_window->move(owner->geometry().center() - QPoint(m_window->width() / 2, m_window->height() / 2));
    return true;
}

bool PopupWindows::show(int index, const QString& caption)
{
    if (!prepare(index, caption))
        return false;
    m_window->setModal(false);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    return true;
}

bool PopupWindows::exec(int index, const QString& caption)
{
    if (!prepare(index, caption))
        return false;
    m_window->hide(); // a window shown plainly before becomes modal
    m_window->exec();
    return std::exchange(m_saved, false);
}

void PopupWindows::saveCurrent()
{
    if (m_current < 0 || !m_pages[m_current].save)
        return;
    finish(true);
}

void PopupWindows::finish(bool saved)
{
    if (m_current < 0 || !m_window)
        return;
    if (saved && m_pages[m_current].save)
        m_pages[m_current].save(m_built[m_current]);
    m_saved = saved;
    if (saved)
        m_window->accept();
    else
        m_window->reject();
}
