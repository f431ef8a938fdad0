#pragma once
// The code the tag dialogs insert, built from the numbered templates over each dialog's values;
// the panels only gather their controls into these states.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace tagCode {

// What the builders take from the code templates.
struct Templates
{
    std::function<QString(int number, const QString& parameters)> fill; // filled, not inserted
    std::function<QString(int number)> body;                            // the entry as it stands
    std::function<QString(const QString& value)> quote;                 // the user's value quoting
};

// What a dialog inserts: the code and where the caret goes (as the insertion routine counts).
struct Code
{
    QString text;
    int caretBack = 0;
    bool selectTail = false; // the last `caretBack` characters are selected afterwards
};

// Each "%s" of `text` in turn replaced by the next of `values`.
QString formatted(const QString& text, const QStringList& values);
// An English colour name ("red", "Navy"), not a hex code.
bool isColourName(const QString& text);
// Whole numbers of the number fields: empty or a single blank counts as empty.
bool isWholeNumberOrEmpty(const QString& text);

struct FontState
{
    QString text;
    QString face;
    QString size;
    QString colour; // the field: hex digits without "#", or a colour name
    bool colourIsName = false;
    bool lineEnds = true;
    QString lineEndCode = QStringLiteral("<br>");
    bool bold = false, italic = false, underline = false, strike = false;
    bool modify = false; // only the new start tag
};
// The typed text with the line-end code put at each line end.
QString fontText(const QString& text, bool lineEnds, const QString& lineEndCode);
Code fontCode(const FontState& state, const Templates& templates);

enum class LinkMode { LocalFile, WebAddress, AnchorName, AnchorJump, Email };
struct LinkState
{
    LinkMode mode = LinkMode::LocalFile;
    QString address;
    QString text;
    bool textEnabled = true;
    QString status;
    QString target;
};
// Addresses the link dialog refuses: empty ones and scripts.
bool linkAddressAccepted(const QString& address);
Code linkCode(const LinkState& state, const Templates& templates);

struct EmailState
{
    QString address, subject, message, text, status;
    bool textEnabled = true;
};
// An address with no "@" (nor "&#64;") or no ".": worth a warning, inserted anyway.
bool emailAddressDoubtful(const QString& address);
// The link: the subject and the message are fields of the "mailto:" address, percent-encoded
// as UTF-8 (every byte but letters, digits and "-._~"; line breaks as "%0D%0A"), so that no
// character of theirs ends the field, the address or the attribute.
Code emailCode(const EmailState& state, const Templates& templates);
// The address, subject and message of a "mailto:" link being re-edited; the fields are decoded
// (a link of bytes that are no UTF-8 as Latin-1), line breaks become CR LF.
EmailState emailFromHref(const QString& href);

Code downloadCode(const QString& file, const QString& text, const Templates& templates);
// A new anchor, and with a `jumpText` the link to it behind (selected after inserting).
Code anchorCode(const QString& name, bool withJump, const QString& jumpText, const Templates& templates);
// One link per anchor name; `text` is the link text, or the name itself with `nameAsText`.
Code jumpCode(const QStringList& names, const QString& text, bool nameAsText, const Templates& templates);

struct RuleState
{
    QString align, width, height, colour;
    bool percent = false;
    bool noshade = false;
};
Code ruleCode(const RuleState& state, const Templates& templates);

struct MarqueeState
{
    bool parameters = false; // "Megadottak:"; else "Nincs"
    QString direction, behaviour;
    bool delayOn = false, amountOn = false, widthOn = false, heightOn = false;
    QString delay, amount, width, height;
    bool widthPercent = true, heightPercent = true;
    QString text;
    bool modify = false;
};
// Empty when nothing is to be inserted (no parameters in modify mode).
Code marqueeCode(const MarqueeState& state, const Templates& templates);
Code blinkCode(const QString& text, const Templates& templates);

struct ImageRow
{
    QString name, src, width, height, border, title, alt;
    QString dataUrl; // embedded: the picture as a data URL in place of its path
};
// The data URL of a picture: `prefix` with "%s" as its extension, then the Base64 text.
QString imageDataUrl(const QString& prefix, const QString& fileName, const QByteArray& bytes);
// The grid's columns: the marker names of the image template's body, in order, quotes removed.
QStringList imageColumns(const QString& templateBody);
// The row of an added picture: its path as the link gives it, its pixel size, and with the
// boxes ticked its base name (the file name up to its first ".") as name, title and alt.
struct PictureNaming
{
    bool name = false, title = false, alt = false;
};
ImageRow pictureRow(const QString& src, int width, int height, const QString& fileName, const PictureNaming& naming);
// One tag per row with a picture, on lines of their own.
Code imageCode(const QList<ImageRow>& rows, const Templates& templates);

} // namespace tagCode
