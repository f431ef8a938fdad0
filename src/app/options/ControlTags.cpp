/*
 * Stores a control's integer and hint on the object itself, as dynamic properties or the Qt tool
 * tip, and finds objects by scanning the tree under a root. Each function that takes an object
 * accepts null, so a failed lookup can be passed straight into a setter.
 */
#include "app/options/ControlTags.h"

#include <QAction>
#include <QWidget>

namespace dlg {

int tagOf(const QObject* o)
{
    return o ? o->property("Tag").toInt() : 0;
}

void setTag(QObject* o, int tag)
{
    if (o)
        o->setProperty("Tag", tag);
}

QString hintOf(const QObject* o)
{
    if (auto w = qobject_cast<const QWidget*>(o))
        return w->toolTip();
    if (auto a = qobject_cast<const QAction*>(o))
        return a->property("Hint").isValid() ? a->property("Hint").toString() : QString();
    return {};
}

void setHint(QObject* o, const QString& hint)
{
    if (auto w = qobject_cast<QWidget*>(o))
        w->setToolTip(hint);
    else if (auto a = qobject_cast<QAction*>(o)) {
        // An action's hint is kept apart from its tool tip, which Qt derives from the text.
        a->setProperty("Hint", hint);
        a->setToolTip(hint);
    }
}

QObject* findNamed(const QObject* root, const QString& name)
{
    if (!root || name.isEmpty())
        return nullptr;
    if (root->objectName().compare(name, Qt::CaseInsensitive) == 0)
        return const_cast<QObject*>(root);
    // The scan covers the whole subtree; where names repeat, the first match wins.
    const auto all = root->findChildren<QObject*>();
    for (QObject* o : all)
        if (o->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return o;
    return nullptr;
}

// Every ampersand goes, doubled ones too: "R&&D..." becomes "RD".
QString cleanCaption(QString caption)
{
    caption.remove(QStringLiteral("..."));
    caption.remove(QLatin1Char('&'));
    return caption;
}

} // namespace dlg
