#pragma once
// The page the new-page wizard writes, built from the numbered code templates over the values
// of its fields; the panel only gathers its controls into a NewPageState.
#include <QString>
#include <QStringList>

#include "html/tagdialogs/TagCode.h"

struct NewPageState
{
    bool titleOn = true;
    QString title;
    bool charsetOn = true;
    QString charset; // the combo's text: an entry of the list, or what the user typed
    bool descriptionOn = false;
    QString description;
    bool keywordsOn = false;
    QString keywords;
    bool otherHeadOn = false;
    QString otherHead; // further head lines, one per line

    bool backgroundImageOn = false; // else the background colour is written
    QString backgroundColour;       // hex digits without "#", or a colour name
    QString backgroundImage;
    bool backgroundFixed = false;
    QString textColour, linkColour, visitedColour, activeColour;
    QString marginLeft, marginTop, marginRight, marginBottom;
    QString otherBody;

    bool sampleText = false; // the test view's sample line and link
};

namespace newPage {

// The first two entries of the character-set list, which stand for template 56 and for
// template 57 filled with "iso-8859-2".
QStringList charsetEntries();
// What the combo keeps of a picked entry: its text up to and including the first blank.
QString pickedCharset(const QString& entry);
// Each margin empty or a whole number.
bool marginsValid(const NewPageState& state);
// The opening body tag with the page's attributes.
QString bodyTag(const NewPageState& state, const tagCode::Templates& templates);
// The page, one entry per line (an entry holding line breaks is split).
QStringList pageLines(const NewPageState& state, const tagCode::Templates& templates, const QString& homePage);

} // namespace newPage
