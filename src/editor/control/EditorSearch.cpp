#include "editor/control/EditorSearch.h"

#include <QStringDecoder>
#include <algorithm>
#include <stdexcept>

#include "core/routines/FailureMessages.h"
#include "editor/control/ByteEdits.h"
#include "editor/control/DocEditor.h"
#include "editor/control/ScintillaText.h"
#include "editor/control/ScintillaView.h"
#include "editor/control/SearchEngine.h"
#include "utils/EncodingDetect.h"

namespace {
using B = QsciScintillaBase;
const QString kNumTag = QStringLiteral("$NUM$");
constexpr long kSearchPieceBytes = 1L << 20;
} // namespace

EditorSearch::EditorSearch(DocEditor& editor, SearchEngine& engine, Guide* guide) : m_editor(editor), m_engine(engine), m_guide(guide)
{}

bool EditorSearch::accepts(int line, int column) const
{
    return !m_guide || m_guide->accepts(line, column);
}

int EditorSearch::run(const QString& search, const QString& replace, int options, const QString& numberTemplate)
{
    if (search.isEmpty())
        return 0;
    ScintillaView& view = m_editor.view();
    const ScintillaText doc(view);

    const bool backward = options & FindBackwards;
    bool prompt = (options & FindPrompt) && m_guide;
    const bool doReplace = options & FindReplaceOne;
    bool replaceAll = options & FindReplaceAll;
    const bool fromCursor = !(options & FindEntireScope);
    const bool selectedOnly = (options & FindSelectedOnly) && m_editor.selAvail();
    const bool columnMode = m_editor.selectionMode() == SelectionMode::Column;

    BufferCoord ptStart, ptEnd, ptCurrent;
    if (selectedOnly) {
        ptStart = m_editor.blockBegin();
        ptEnd = m_editor.blockEnd();
        if (m_editor.selectionMode() == SelectionMode::Line) {
            ptStart.Char = 1;
            ptEnd.Char = doc.lineText(ptEnd.Line).size() + 1;
        } else if (columnMode && ptStart.Char > ptEnd.Char) {
            std::swap(ptStart.Char, ptEnd.Char);
        }
        ptCurrent = backward ? ptEnd : ptStart;
    } else {
        ptStart = {1, 1};
        ptEnd.Line = doc.lineCount();
        ptEnd.Char = doc.lineText(ptEnd.Line).size() + 1;
        if (fromCursor) {
            if (backward)
                ptEnd = m_editor.caretXY();
            else
                ptStart = m_editor.caretXY();
        }
        ptCurrent = backward ? ptEnd : ptStart;
    }

    m_engine.setPattern(search, options);
    const QString patternError = m_engine.patternError();
    if (!patternError.isEmpty()) // the guarded caller reports it like any search failure
        throw std::runtime_error(patternError.toStdString());

    auto inRange = [&](int first, int last) {
        if (columnMode)
            return (first >= ptStart.Char && last <= ptEnd.Char) || (ptEnd.Char - ptStart.Char < 1);
        if (ptCurrent.Line == ptStart.Line && first < ptStart.Char)
            return false;
        if (ptCurrent.Line == ptEnd.Line && last > ptEnd.Char)
            return false;
        return true;
    };

    int result = 0;
    bool bracket = false;
    if (replaceAll && !prompt) {
        m_editor.beginUpdate();
        bracket = true;
    }
    struct Closer
    {
        DocEditor& e;
        bool& on;
        ~Closer()
        {
            if (on)
                e.endUpdate();
        }
    } closer{m_editor, bracket};

    // Replace-all without a prompt never moves the caret per match (each move makes Scintilla
    // measure the line) and collects its replacements, put in at the end in blocks: the text
    // the matches are found in stays as it was until then.
    int lastReplacedEnd = -1;
    QList<ByteEdit> collected;
    QByteArray collectedTexts;
    long lastCollectedFrom = -1;
    auto finish = [&](int r) {
        if (!collected.isEmpty()) {
            // Backwards they came in reverse order.
            std::stable_sort(collected.begin(), collected.end(), [](const ByteEdit& a, const ByteEdit& b) { return a.from < b.from; });
            long caret = 0; // the end of the replacement made last, in the new text
            for (const ByteEdit& e : collected) {
                if (e.from > lastCollectedFrom)
                    break;
                caret += long(e.length) - (e.to - e.from);
                if (e.from == lastCollectedFrom)
                    caret += e.to;
            }
            replaceInBlocks(view, collected, collectedTexts);
            view.SendScintilla(B::SCI_SETSEL, caret, caret);
        } else if (lastReplacedEnd >= 0) {
            m_editor.setSelStart(lastReplacedEnd);
        }
        return r;
    };

    // A quiet run forwards over whole lines searches them all at once where the engine can: one
    // search of the text costs less than one per line, and every position is counted on from the
    // match before.
    const bool quietRun = replaceAll && !prompt && !backward && !columnMode && numberTemplate.isEmpty();
    if (quietRun && ptStart.Line <= ptEnd.Line) {
        const bool usesGroups = replace.contains(QLatin1Char('$'));
        const QByteArray fixed = usesGroups ? QByteArray() : m_engine.replace({0, 0}, replace).toUtf8();
        const long rangeEnd = long(view.SendScintilla(B::SCI_GETLINEENDPOSITION, ulong(ptEnd.Line - 1)));
        // The lines are searched a piece at a time through one reused string: a copy of a large
        // text as a whole would take fresh memory twice its size, which costs more than the search.
        QString piece;
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        bool searched = true;
        for (int line0 = ptStart.Line - 1; searched && line0 <= ptEnd.Line - 1;) {
            const long firstByte = long(view.SendScintilla(B::SCI_POSITIONFROMLINE, ulong(line0)));
            const int lastLine0 =
                std::min(ptEnd.Line - 1, int(view.SendScintilla(B::SCI_LINEFROMPOSITION, ulong(firstByte + kSearchPieceBytes))));
            const long lastByte = std::min(rangeEnd, long(view.SendScintilla(B::SCI_GETLINEENDPOSITION, ulong(lastLine0))));
            const long size = std::max(0L, lastByte - firstByte);
            const auto* bytes = reinterpret_cast<const unsigned char*>(view.SendScintilla(B::SCI_GETRANGEPOINTER, ulong(firstByte), size));
            if (piece.capacity() < size)
                piece.reserve(size);
            piece.resize(size);
            piece.resize(decoder.appendToBuffer(piece.data(), QByteArrayView(bytes, size)) - piece.constData());
            // Counted as the editor counts, so a text the decoder read otherwise goes line by line.
            const auto found =
                piece.size() == doc.unitsInBytes(int(firstByte), int(lastByte)) ? m_engine.findAllInLines(piece, usesGroups) : std::nullopt;
            searched = found.has_value();
            if (!searched)
                break;
            const int firstIndex = doc.lineStartIndex(line0);
            long byte = firstByte;
            qsizetype unit = 0;
            // The byte where the piece's unit `to` starts, counted on from the last one asked.
            auto byteAt = [&](qsizetype to) {
                for (; unit < to; ++byte) {
                    const unsigned char c = bytes[byte - firstByte];
                    unit += !EncodingScan::isUtf8Continuation(c) + (c >= 0xF0);
                }
                while (byte < lastByte && EncodingScan::isUtf8Continuation(bytes[byte - firstByte]))
                    ++byte;
                return byte;
            };
            for (const SearchEngine::Match& m : *found) {
                const long from = byteAt(m.position);
                const long to = byteAt(m.position + m.length);
                const int matchLine0 = int(view.SendScintilla(B::SCI_LINEFROMPOSITION, ulong(from)));
                ptCurrent.Line = matchLine0 + 1;
                const int column = firstIndex + m.position - doc.lineStartIndex(matchLine0) + 1;
                if (!inRange(column, column + m.length) || !accepts(ptCurrent.Line, column)
                    || !accepts(ptCurrent.Line, column + std::max(m.length, 1) - 1))
                    continue;
                ++result;
                lastCollectedFrom = from;
                if (usesGroups) {
                    const QByteArray made = m_engine.replace(m, replace).toUtf8();
                    collected.append({from, to, collectedTexts.size(), made.size()});
                    collectedTexts += made;
                } else {
                    collected.append({from, to, 0, fixed.size()});
                }
            }
            line0 = lastLine0 + 1;
        }
        if (searched) {
            if (!usesGroups)
                collectedTexts = fixed;
            return finish(result);
        }
        // Nothing was changed yet: the line-by-line search starts over.
        result = 0;
        lastCollectedFrom = -1;
        collected.clear();
        collectedTexts.clear();
        ptCurrent = backward ? ptEnd : ptStart;
    }

    // A search from the caret with nothing selected passes over an empty match right there:
    // finding it would change nothing, and the next search would find it again.
    const bool passEmptyAtCaret = fromCursor && !selectedOnly && !m_editor.selAvail() && !doReplace && !replaceAll;
    const BufferCoord caret = m_editor.caretXY();
    while (ptCurrent.Line >= ptStart.Line && ptCurrent.Line <= ptEnd.Line) {
        const QString line = doc.lineText(ptCurrent.Line);
        const QList<SearchEngine::Match> found = m_engine.findAll(line);
        int offset = 0;
        // Quiet matches are placed in the editor's bytes from the line's first byte and the UTF-8
        // length of what comes before them, while the line is as it was read and its bytes are
        // what the line says (-1 before the first is placed, -2 when they are not).
        long lineByte = -1;
        bool lineAsRead = true;
        for (int k = 0; k < found.size(); ++k) {
            const SearchEngine::Match& m = found.at(backward ? found.size() - 1 - k : k);
            const int nFound = m.position + offset;
            const int nLen = m.length;
            if (!inRange(nFound, nFound + nLen))
                continue;
            if (passEmptyAtCaret && nLen == 0 && ptCurrent.Line == caret.Line && nFound == caret.Char)
                continue;
            const bool quiet = replaceAll && !prompt;
            // The attribute filter decides about the token where the match starts.
            if (!quiet)
                m_editor.setCaretXY({nFound, ptCurrent.Line});
            if (!accepts(ptCurrent.Line, nFound))
                continue;
            ++result;
            ptCurrent.Char = nFound;
            const int startIndex = quiet && numberTemplate.isEmpty() ? -1 : doc.indexFromCoord(ptCurrent);
            if (!quiet) {
                m_editor.setBlockBegin(ptCurrent);
                m_editor.setBlockEnd({nFound + nLen, ptCurrent.Line});
                if (backward) // a search backwards goes on from the match's start
                    view.SendScintilla(B::SCI_SETSEL, view.SendScintilla(B::SCI_GETSELECTIONEND),
                                       view.SendScintilla(B::SCI_GETSELECTIONSTART));
            }
            ptCurrent.Char += nLen;
            if (!(doReplace || replaceAll))
                return result;

            ReplaceAction action = ReplaceAction::Replace;
            if (prompt) {
                action = m_guide->askReplace(search, replace, ptCurrent.Line, nFound);
                if (action == ReplaceAction::Cancel)
                    return finish(result - 1);
            }
            if (action == ReplaceAction::Skip) {
                --result;
            } else {
                if (action == ReplaceAction::ReplaceAll) {
                    replaceAll = true;
                    prompt = false;
                    if (!bracket) {
                        m_editor.beginUpdate();
                        bracket = true;
                    }
                }
                // Asked again about the token at the end of the selected match: its last
                // character, since the one after the caret belongs to the next token (a keyword
                // followed by a space would never be replaced).
                if (!accepts(ptCurrent.Line, ptCurrent.Char - (nLen > 0 ? 1 : 0))) {
                    --result;
                    action = ReplaceAction::Skip;
                } else {
                    QString replacement = replace;
                    if (!numberTemplate.isEmpty()) {
                        QString expr = numberTemplate;
                        expr.replace(kNumTag, doc.textRange(startIndex, nLen), Qt::CaseInsensitive);
                        QString value;
                        if (evaluateExpressionOrWarn(expr, value, true))
                            replacement = value;
                    }
                    const QString text = m_engine.replace(m, replacement);
                    if (quiet) {
                        // The text does not change until the end: nothing after the match moves.
                        const QByteArray bytes = text.toUtf8();
                        if (lineByte == -1) {
                            const long start = long(view.SendScintilla(B::SCI_POSITIONFROMLINE, ulong(ptCurrent.Line - 1)));
                            const long end = long(view.SendScintilla(B::SCI_GETLINEENDPOSITION, ulong(ptCurrent.Line - 1)));
                            lineByte = utf8Length(line) == end - start ? start : -2;
                        }
                        long to = 0;
                        if (lineAsRead && lineByte >= 0) {
                            lastCollectedFrom = lineByte + utf8Length(QStringView(line).left(nFound - 1));
                            to = lastCollectedFrom + utf8Length(QStringView(line).mid(nFound - 1, nLen));
                        } else {
                            const int at = doc.indexFromCoord({nFound, ptCurrent.Line});
                            lastCollectedFrom = doc.byteFromIndex(at);
                            to = doc.byteFromIndex(at + nLen);
                        }
                        collected.append({lastCollectedFrom, to, collectedTexts.size(), bytes.size()});
                        collectedTexts += bytes;
                        continue;
                    }
                    m_editor.replaceSelectedText(text);
                    lineAsRead = false;
                    lastReplacedEnd = startIndex + int(text.size());
                }
            }
            if (!backward) {
                if (action == ReplaceAction::Skip) {
                    if (!quiet)
                        m_editor.setCaretXY({nFound + nLen, ptCurrent.Line});
                } else {
                    // The rest of the line now follows the replacement, which may have put
                    // line breaks in: later matches of the line and the scope's end move with it.
                    // Read at the caret, which stands after the replacement: the count of
                    // UTF-16 units from the text's start can be behind the edit there.
                    const BufferCoord after = doc.coordFromByte(int(view.SendScintilla(B::SCI_GETCURRENTPOS)));
                    const int shift = after.Char - (nFound + nLen);
                    const int linesAdded = after.Line - ptCurrent.Line;
                    offset += shift;
                    if (!columnMode && ptCurrent.Line == ptEnd.Line)
                        ptEnd.Char += shift;
                    ptEnd.Line += linesAdded;
                    ptCurrent.Line = after.Line;
                }
            }
            if (!replaceAll)
                return finish(result);
        }
        ptCurrent.Line += backward ? -1 : 1;
    }
    return finish(result);
}
