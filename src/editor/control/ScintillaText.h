#pragma once
// Reading a Scintilla document and counting its positions, through any view that shows it:
// the one place where UTF-16 indexes, line and column coordinates and Scintilla's UTF-8 byte
// positions are turned into each other. The text buffer and the editor both read through it;
// only the editor control sees this class.
#include <QByteArrayView>
#include <QString>
#include <utility>

#include "editor/control/TextCoord.h"

class QsciScintillaBase;

class ScintillaText
{
public:
    explicit ScintillaText(QsciScintillaBase& view) : m_view(view) {}

    long length() const; // in bytes
    int lineCount() const;
    QString lineText(int line) const; // 1-based; without its line end; "" outside the text
    int textLength() const;           // in UTF-16 units
    QString textRange(int index, int length) const;
    QString textBefore(BufferCoord c) const;
    QString textAfter(BufferCoord c, int units) const;
    QString wholeText() const;
    // The bytes [from, from + length) read in place: valid until the text next changes.
    const char* bytesAt(long from, long length) const;

    BufferCoord wordStartAt(BufferCoord c) const;
    BufferCoord wordEndAt(BufferCoord c) const;

    int byteFromIndex(int index) const; // an index inside a surrogate pair maps to its start
    int indexFromByte(int bytePos) const;
    int indexFromCoord(BufferCoord c) const; // column clamped to the line's end
    BufferCoord coordFromIndex(int index) const { return coordFromByte(byteFromIndex(index)); }
    int byteFromCoord(BufferCoord c) const; // column clamped to the line's end
    BufferCoord coordFromByte(int bytePos) const;
    // The bytes of `units` UTF-16 units from a line and column on (across line ends).
    std::pair<int, int> byteSpan(BufferCoord from, int units) const;
    // The UTF-16 units between two byte positions.
    int unitsBetween(int fromByte, int toByte) const;
    int unitsInBytes(int startByte, int endByte) const;
    int lineStartIndex(int line0) const;  // 0-based line
    int lineLengthUnits(int line0) const; // without the line end

private:
    int bytesForUnits(int startByte, int endByte, int units) const;
    void ensureUtf16Index() const;

    QsciScintillaBase& m_view;
};
