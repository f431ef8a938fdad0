#pragma once
// The descriptions of tags and their attributes that the tag list of completion offers: a block
// of lines per tag. The HTML area provides them from its tag reference; the completion command
// of the editor fills them from the reference file when first needed.
#include <QChar>
#include <QString>
#include <QStringList>

class TagDescriptions
{
public:
    virtual ~TagDescriptions() = default;
    // The file's lines (any line end).
    virtual void setText(const QString& text) = 0;
    virtual bool isEmpty() const = 0;
    // The block of a tag: its first line and the lines up to the next line that begins with
    // `blockBegin`. Empty when the tag is not described. `key` is "<" + NAME in capitals.
    virtual QStringList block(const QString& key, QChar blockBegin = QLatin1Char('<')) const = 0;
};
