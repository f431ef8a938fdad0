#pragma once
// What the editor adaptor needs of a highlighter: a line scanner that turns one line (with its
// line-break characters) and the state left by the line before into attribute runs, and the
// attributes themselves. Scanners are immutable once built, so many editors can share one.
#include <QColor>
#include <QString>
#include <QStringView>
#include <QVector>

// Colours are 0x00BBGGRR; NoColor leaves the editor's own colour in place.
constexpr quint32 NoColor = 0x1FFFFFFF;

inline QColor colorOfBgr(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}
inline quint32 bgrOfColor(const QColor& c)
{
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

struct HighlightAttribute
{
    QString name;
    quint32 foreground = NoColor;
    quint32 background = NoColor;
    int style = 0; // 1 bold, 2 italic, 4 underline, 8 strike-out
    bool sameLook(const HighlightAttribute& o) const
    {
        return foreground == o.foreground && background == o.background && style == o.style;
    }
};

struct StyleRun
{
    int length; // in UTF-16 code units
    int attr;   // index into the scanner's attributes; -1 = none (end of line)
};

class LineScanner
{
public:
    virtual ~LineScanner() = default;
    // Scans one line; `state` 0 is the state before the first line. Returns the state after it.
    virtual int scanLine(QStringView line, int state, QVector<StyleRun>& runs) const = 0;
    virtual int attributeCount() const = 0;
    virtual HighlightAttribute attribute(int index) const = 0;
    // The look on a dark background; by default derived from the light one (DarkLook).
    virtual HighlightAttribute darkAttribute(int index) const;
    virtual QString languageName() const = 0;
};
