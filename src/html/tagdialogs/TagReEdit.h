#pragma once
// Re-editing a tag: whether the selection is one start tag of a dialog's kind, the values its
// dialog shows, and the attributes the dialog does not know, which the new start tag keeps.
#include <QString>
#include <QStringList>

#include "html/tagdialogs/TagCode.h"

namespace tagReEdit {

// The lower-cased name of a tag text: "<font face=x>" gives "font".
QString tagName(const QString& tagText);
// `selection` is one whole tag named `name`: "<" at the start, ">" at the end and none inside.
bool isSingleTag(const QString& selection, const QString& name);
// The attributes of `tagText` other than `known` (whole names, with or without a value), as they
// stand, without the tag's name and its closing ">" or "/>".
QString extraAttributes(const QString& tagText, const QStringList& known);
// The attribute names each dialog shows.
QStringList knownAttributes(const QString& name);
// The tags whose dialogs know their attributes.
QStringList dialogTags();

struct FontValues
{
    QString face, size, colour; // colour without its "#"
};
FontValues readFont(const QString& tagText);

struct LinkValues
{
    QString href, overStatus, outStatus, target, name;
};
LinkValues readLink(const QString& tagText);
// The status-bar text set by an onmouseover or onmouseout handler ("window.status='x';...").
QString statusText(const QString& handler);
// The dialog a re-edited link opens in.
tagCode::LinkMode linkMode(const LinkValues& link, const QString& browserPrefixes);

tagCode::RuleState readRule(const QString& tagText);
tagCode::MarqueeState readMarquee(const QString& tagText);

} // namespace tagReEdit
