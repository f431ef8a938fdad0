#pragma once
// The small per-control state the dialogs share: a control's Tag (an integer the openers and
// panels pass results through) and its hint (the tool tip). Controls are found by their
// objectName, without regard to case, as the settings table names them.
#include <QObject>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPalette;
class QWidget;

namespace controls {

int tagOf(const QObject* o); // 0 when never set
void setTag(QObject* o, int tag);
QString hintOf(const QObject* o); // tool tip of a widget or an action
void setHint(QObject* o, const QString& hint);

// First descendant of `root` (widgets, actions and other objects) whose objectName equals
// `name` without regard to case; `root` itself counts.
QObject* findNamed(const QObject* root, const QString& name);
template <typename T> T* findNamedAs(const QObject* root, const QString& name)
{
    return qobject_cast<T*>(findNamed(root, name));
}

// The caption of a command with "..." and "&" removed ("&Mentés..." -> "Mentés").
QString cleanCaption(QString caption);

// A label's caption as a hint: without its closing colon ("Név:" -> "Név").
QString captionWithoutColon(const QString& caption);
QString captionWithoutColon(const QLabel* label);

// A colour field shows its text in the colour it names ("#12AB34" or six digits), else in the
// text colour of `palette`.
void showNamedColour(QLineEdit* edit, const QPalette& palette);
// A drop-down box's history: `text` goes to the top of its list, once, and is selected; an empty
// text changes nothing.
void rememberInList(QComboBox* box, const QString& text);

// A control of a feature not built yet: disabled, and its hint says that it comes later.
void markComingLater(QWidget* control);
// A command of a feature not built yet, asked for anyway: the information bar says so.
void sayComingLater(const QString& caption);

// The control named `name` under `root`, which a panel keeps as a typed member. The names are
// the panel's own, so a missing one is a fault of the panel's code: it stops at once.
template <typename T> T* control(const QObject* root, const char* name)
{
    T* c = findNamedAs<T>(root, QString::fromLatin1(name));
    if (!c)
        qFatal("panel control missing: %s", name);
    return c;
}

} // namespace controls
