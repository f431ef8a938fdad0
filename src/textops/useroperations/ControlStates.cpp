/*
 * Turns the widgets of a panel into "name=value" lines and sets them again from such lines.
 * panelLines() walks the widget tree through collect(), which asks value() for each named widget
 * it does not skip; apply() splits the lines, looks the controls up by object name and hands the
 * text to setValue(). value() and setValue() are a pair: a control kind added to one needs its
 * branch in the other, or its lines cannot be replayed.
 */
#include "textops/useroperations/ControlStates.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <algorithm>

namespace ControlStates {

namespace {
const QString kCharacterLabel = QStringLiteral("lblchr1");

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Qt's own inner widgets ("qt_spinbox_lineedit" ...) are parts of their control, not controls.
bool isNamed(const QWidget* w)
{
    return !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"));
}

// Controls whose children are their own parts: nothing inside them is recorded apart.
bool isLeafControl(const QWidget* w)
{
    // An editable combo box, for example, holds a line edit of its own whose text is already the
    // combo box's value.
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QLineEdit*>(w)
        || qobject_cast<const QAbstractButton*>(w);
}

// Position of each widget in its window's focus chain: the order Tab walks.
int chainPosition(const QWidget* w)
{
    // Counts from the window's first follower, which is 0. A widget not met on the way gets the
    // length of the chain, so it sorts behind those that were met; such ties are settled by name
    // in collect().
    const QWidget* window = w->window();
    int i = 0;
    for (const QWidget* c = window->nextInFocusChain(); c && c != window; c = c->nextInFocusChain(), ++i)
        if (c == w)
            return i;
    return i;
}

void collect(const QWidget* container, QStringList& out)
{
    QList<const QWidget*> children;
    // Windows parented to the panel, such as a dialog opened from it, are not part of its state.
    for (const QObject* o : container->children())
        if (const auto* w = qobject_cast<const QWidget*>(o); w && !w->isWindow())
            children << w;
    std::stable_sort(children.begin(), children.end(), [](const QWidget* a, const QWidget* b) {
        const int pa = chainPosition(a), pb = chainPosition(b);
        if (pa != pb)
            return pa < pb;
        return a->objectName().compare(b->objectName(), Qt::CaseInsensitive) < 0;
    });
    for (const QWidget* w : children) {
        // isHidden() is true only for a widget hidden itself, not for one whose parent is not
        // shown yet, so a panel can be read before it is visible. The pages of a tab widget that
        // are not current are hidden, so only the current page is recorded.
        if (w->isHidden() || w->property(kNeverRecorded).toBool())
            continue;
        if (isNamed(w))
            if (const auto v = value(w))
                out << w->objectName() + QLatin1Char('=') + *v;
        // An unnamed container gives no line but is still walked. The controls on a tab page are
        // reached this way, through the tab widget's inner stack with its "qt_" name.
        if (!isLeafControl(w))
            collect(w, out);
    }
}
} // namespace

std::optional<QString> value(const QWidget* control)
{
    // A group box that cannot be checked is only a frame and gives no line; its children are still
    // collected.
    if (const auto* g = qobject_cast<const QGroupBox*>(control))
        return g->isCheckable() ? std::optional<QString>(flag(g->isChecked())) : std::nullopt;
    if (qobject_cast<const QCheckBox*>(control) || qobject_cast<const QRadioButton*>(control))
        return flag(static_cast<const QAbstractButton*>(control)->isChecked());
    if (const auto* e = qobject_cast<const QLineEdit*>(control))
        return e->text();
    if (const auto* s = qobject_cast<const QAbstractSpinBox*>(control))
        return s->text();
    if (const auto* c = qobject_cast<const QComboBox*>(control))
        return c->currentText();
    if (const auto* l = qobject_cast<const QLabel*>(control))
        return l->objectName() == kCharacterLabel ? std::optional<QString>(l->text()) : std::nullopt;
    if (const auto* t = qobject_cast<const QTabWidget*>(control))
        return QString::number(t->currentIndex());
    if (const auto* p = qobject_cast<const QStackedWidget*>(control))
        return QString::number(p->currentIndex());
    return std::nullopt;
}

// The result tells whether the control took the text, and apply() counts by it. For the controls
// that can be checked, any text but "1" means unchecked.
bool setValue(QWidget* control, const QString& value)
{
    if (auto* g = qobject_cast<QGroupBox*>(control)) {
        if (!g->isCheckable())
            return false;
        g->setChecked(value == QLatin1String("1"));
        return true;
    }
    if (qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control)) {
        // Qt ignores unchecking the checked radio button of an exclusive group. That button goes
        // off when the "1" line of another button in the group is set.
        static_cast<QAbstractButton*>(control)->setChecked(value == QLatin1String("1"));
        return true;
    }
    if (auto* e = qobject_cast<QLineEdit*>(control)) {
        e->setText(value);
        return true;
    }
    if (auto* s = qobject_cast<QSpinBox*>(control)) {
        bool ok = false;
        const int n = value.toInt(&ok);
        // QSpinBox limits the number to its own range, so 500 in a box that ends at 100 becomes
        // 100 and still counts as set.
        if (ok)
            s->setValue(n);
        return ok;
    }
    if (auto* c = qobject_cast<QComboBox*>(control)) {
        // An existing item is selected by index, so the current index follows the text; only an
        // editable box can take a text that is not in its list.
        if (const int i = c->findText(value, Qt::MatchExactly); i >= 0)
            c->setCurrentIndex(i);
        else if (c->isEditable())
            c->setEditText(value);
        else
            return false;
        return true;
    }
    if (auto* l = qobject_cast<QLabel*>(control)) {
        if (l->objectName() != kCharacterLabel)
            return false;
        l->setText(value);
        return true;
    }
    bool ok = false;
    const int page = value.toInt(&ok);
    if (auto* t = qobject_cast<QTabWidget*>(control)) {
        // A whole number outside the pages leaves the current page as it is and still counts as
        // taken: "7" with three tabs changes nothing and returns true.
        if (ok && page >= 0 && page < t->count())
            t->setCurrentIndex(page);
        return ok;
    }
    if (auto* p = qobject_cast<QStackedWidget*>(control)) {
        if (ok && page >= 0 && page < p->count())
            p->setCurrentIndex(page);
        return ok;
    }
    return false;
}

QStringList panelLines(const QWidget* panel)
{
    QStringList out;
    if (panel)
        collect(panel, out);
    return out;
}

int apply(QWidget* form, const QStringList& lines)
{
    int set = 0;
    // The order of the lines matters: setting a control can change others through its signals, and
    // a later line then has the last word. Recorded lines put a container before the controls
    // inside it.
    for (const QString& line : lines) {
        const QString name = lineName(line);
        // A line without "=" has a null name, and findChild() with a null name would match any
        // widget.
        if (name.isEmpty())
            continue;
        QWidget* control = form->objectName() == name ? form : form->findChild<QWidget*>(name);
        if (control && setValue(control, lineValue(line)))
            ++set;
    }
    return set;
}

QString lineName(const QString& line)
{
    // Only the first "=" counts, so "edit=a=b" is the name "edit" with the value "a=b".
    const int eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.left(eq);
}

QString lineValue(const QString& line)
{
    const int eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.mid(eq + 1);
}

} // namespace ControlStates
