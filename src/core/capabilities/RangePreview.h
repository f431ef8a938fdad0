#pragma once
// A part of a document's text shown in the file preview, as the document overview asks for
// it. The preview area provides it.
#include <QString>

class RangePreview
{
public:
    virtual ~RangePreview() = default;
    // The range from `start` (0-based) of `length` characters of `text`, shown at the place of
    // `documentPath` so that its links resolve there.
    virtual void previewRange(const QString& documentPath, const QString& text, qint64 start, qint64 length) = 0;
    // Whether the file preview's panel shows.
    virtual bool filePreviewShown() const = 0;
};
