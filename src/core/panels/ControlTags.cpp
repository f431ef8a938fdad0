/*
 * Helpers for Qt widgets and actions: number tags, hints, lookup by object name, caption trimming,
 * lists of recent entries, colour display and controls of features still to come. They keep no
 * data of their own; tags and hints live in the objects passed in, as dynamic properties or tool
 * tips. The tag, hint and search helpers accept a null object, while rememberInList() needs an
 * existing box.
 */
#include "core/panels/ControlTags.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QWidget>

#include "core/Services.h"
#include "core/commands/ActionRegistry.h"

namespace controls {

int tagOf(const QObject* o)
{
    // An object without the property reads as 0, like a null object, because an invalid QVariant
    // converts to 0.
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
    // An action that was given no hint returns an empty one, not the tool tip Qt derives from its
    // text.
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
    // Covers descendants at every depth; where names repeat, the root wins and then the first
    // match in the order of findChildren().
    const auto all = root->findChildren<QObject*>();
    for (QObject* o : all)
        if (o->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return o;
    return nullptr;
}

QString cleanCaption(QString caption)
{
    caption.remove(QStringLiteral("..."));
    caption.remove(QLatin1Char('&'));
    return caption;
}

QString captionWithoutColon(const QString& caption)
{
    // Only one colon goes: "Name::" becomes "Name:".
    return caption.endsWith(QLatin1Char(':')) ? caption.chopped(1) : caption;
}

QString captionWithoutColon(const QLabel* label)
{
    return label ? captionWithoutColon(label->text()) : QString();
}

void rememberInList(QComboBox* box, const QString& text)
{
    if (text.isEmpty())
        return;
    // An entry already listed is taken out before it is put in front, so the text does not appear
    // twice: choosing C from A, B, C gives C, A, B. findText() compares whole texts with regard to
    // case by default.
    const int at = box->findText(text);
    if (at >= 0)
        box->removeItem(at);
    box->insertItem(0, text);
    box->setCurrentIndex(0);
}

void showNamedColour(QLineEdit* edit, const QPalette& palette)
{
    if (!edit)
        return;
    const QString t = edit->text().trimmed();
    QPalette pal = edit->palette();
    // Six hex digits with or without the "#" count as a colour, so "FF8000" and "#FF8000" look the
    // same. Anything else, such as "#F80" or a half-typed value, falls back to the text colour of
    // the given palette.
    static const QRegularExpression hex(QStringLiteral("^#?[0-9A-Fa-f]{6}$"));
    if (hex.match(t).hasMatch())
        pal.setColor(QPalette::Text, QColor(QLatin1Char('#') + QString(t).remove(QLatin1Char('#'))));
    else
        pal.setColor(QPalette::Text, palette.color(QPalette::Text));
    edit->setPalette(pal);
}

void sayComingLater(const QString& caption)
{
    nrv::messages().showComingLater(caption);
}

void markComingLater(QWidget* control)
{
    if (!control)
        return;
    control->setEnabled(false);
    // A disabled control takes no click that could lead to sayComingLater(), so its tool tip
    // carries the text.
    control->setToolTip(ActionRegistry::comingLaterText());
}

} // namespace controls
