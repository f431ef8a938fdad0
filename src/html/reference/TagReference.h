#pragma once
// The HTML tag reference ("Patterns/htmltagreference.lst"): a block per tag that begins with
// "<NAME - description"; inside it "=ATTR" lines (optionally " = v1|v2|...") each followed by a
// line describing the attribute. The first line is a header and is dropped when it begins
// with "<".
#include <QString>
#include <QStringList>

#include "core/capabilities/TagDescriptions.h"

class TagReference : public TagDescriptions
{
public:
    // The file's lines (any line end); the header line goes.
    void setText(const QString& text) override;
    const QStringList& lines() const { return m_lines; }
    bool isEmpty() const override { return m_lines.isEmpty(); }

    // The block of a tag: its first line and the lines up to the next line that begins with
    // `blockBegin`. Empty when the tag is not described. `key` is "<" + NAME in capitals.
    QStringList block(const QString& key, QChar blockBegin = QLatin1Char('<')) const override;

private:
    QStringList m_lines;
};
