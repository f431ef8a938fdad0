#include "app/frame/WindowPreview.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QFrame>
#include <QGroupBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <algorithm>

#include "app/options/InputDialog.h"
#include "core/windows/WindowTable.h"

namespace {

// The first Qt class a widget's class derives from (the class itself when it is Qt's).
const QMetaObject* qtBase(const QWidget* w)
{
    const QMetaObject* m = w->metaObject();
    while (m->superClass() && !QByteArray(m->className()).startsWith('Q'))
        m = m->superClass();
    return m;
}

bool holdsControls(const QWidget* w)
{
    return !w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty();
}

bool isPanel(const QWidget* w)
{
    if (w->isWindow() || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
        return false;
    if (qobject_cast<const QStackedWidget*>(w->parentWidget()))
        return true;
    const QMetaObject* base = qtBase(w);
    return holdsControls(w)
        && (base == &QWidget::staticMetaObject || base == &QFrame::staticMetaObject || base == &QGroupBox::staticMetaObject);
}

QWidget* findPanel(QWidget* window, const QString& name)
{
    for (QWidget* w : window->findChildren<QWidget*>(name))
        if (isPanel(w))
            return w;
    return nullptr;
}

void sortNames(QStringList& names)
{
    names.removeDuplicates();
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

// Quits a local loop when the window it watches hides (closed, or ended by its own buttons).
class HideWatch : public QObject
{
public:
    HideWatch(QWidget* window, QEventLoop& loop) : m_loop(loop) { window->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide)
            m_loop.quit();
        return false;
    }

private:
    QEventLoop& m_loop;
};

void showModally(QWidget* window)
{
    window->hide(); // a window shown plainly before becomes modal only when shown again
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->exec();
        return;
    }
    const Qt::WindowModality was = window->windowModality();
    window->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    HideWatch watch(window, loop);
    window->show();
    loop.exec();
    window->removeEventFilter(&watch);
    window->setWindowModality(was);
}

} // namespace

QStringList WindowPreview::windowNames()
{
    QStringList names;
    for (const WindowRow& row : WindowTable::rows())
        names << row.name;
    sortNames(names);
    return names;
}

QStringList WindowPreview::panelNames(QWidget* window)
{
    if (!window)
        return {};
    if (auto* input = qobject_cast<InputDialog*>(window)) {
        QStringList names = input->panelNames();
        sortNames(names);
        return names;
    }
    QStringList names;
    for (const QWidget* w : window->findChildren<QWidget*>())
        if (isPanel(w))
            names << w->objectName();
    sortNames(names);
    return names;
}

bool WindowPreview::showPanel(QWidget* window, const QString& panelName)
{
    if (!window)
        return false;
    // The input dialog shows one panel at a time at the panel's registered size, and hides it
    // again when it closes.
    if (auto* input = qobject_cast<InputDialog*>(window)) {
        if (!input->showPanel(panelName, panelName, QString()))
            return false;
        showModally(input);
        return true;
    }
    QWidget* panel = findPanel(window, panelName);
    if (!panel)
        return false;
    // Its size before the stacks above it turn to it (which lays it out in theirs), at least what
    // its content needs.
    const QSize size = panel->size().expandedTo(panel->sizeHint());
    for (QWidget* w = panel; w && w != window; w = w->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tabs)
            tabs->setCurrentWidget(w);
        else if (stack)
            stack->setCurrentWidget(w);
        else
            w->setVisible(true);
    }
    window->resize(size);
    showModally(window);
    return true;
}

QString WindowPreview::nextPanelText()
{
    return QStringLiteral("Méretezd át a Norvane ablakát, hogy a következő panelt meg lehessen tekinteni!");
}
