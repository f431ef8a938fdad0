#pragma once
// The small per-control state the dialogs share: a control's Tag (an integer the openers and
// panels pass results through) and its hint (the tool tip). Controls are found by their
// objectName, without regard to case, as the settings table names them.
#include <QObject>
#include <QString>

class QWidget;

namespace dlg {

int tagOf(const QObject* o);                 // 0 when never set
void setTag(QObject* o, int tag);
QString hintOf(const QObject* o);            // tool tip of a widget or an action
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

} // namespace dlg
