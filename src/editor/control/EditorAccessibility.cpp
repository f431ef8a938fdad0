#include "editor/control/EditorAccessibility.h"

#include <QAccessibleWidget>
#include <QApplication>

#include "editor/control/ScintillaView.h"

namespace {

// Marks the stand-in, so that it alone is dropped when assistive technology starts listening.
class PlainEditorAccessible : public QAccessibleWidget
{
public:
    explicit PlainEditorAccessible(QWidget* editor) : QAccessibleWidget(editor, QAccessible::EditableText) {}
};

QAccessibleInterface* plainWhileNobodyListens(const QString& className, QObject* object)
{
    // Returning null declines the object, and Qt goes on to other factories and base class names.
    if (className != QLatin1String("ScintillaView") || !object || !object->isWidgetType() || QAccessible::isActive())
        return nullptr; // QScintilla's factory makes the full one
    return new PlainEditorAccessible(static_cast<QWidget*>(object));
}

class ListenerWatch : public QAccessible::ActivationObserver
{
public:
    void accessibilityActiveChanged(bool active) override
    {
        if (!active)
            return;
        for (QWidget* w : QApplication::allWidgets()) {
            if (!qobject_cast<ScintillaView*>(w))
                continue;
            QAccessibleInterface* made = QAccessible::queryAccessibleInterface(w);
            if (dynamic_cast<PlainEditorAccessible*>(made))
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
        }
    }
};

} // namespace

void EditorAccessibility::install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(plainWhileNobodyListens);
    static ListenerWatch watch;
    QAccessible::installActivationObserver(&watch);
}
