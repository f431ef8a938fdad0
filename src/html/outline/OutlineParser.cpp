#include "html/outline/OutlineParser.h"

#include <QStringView>
#include <vector>

namespace {
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

bool startsAt(const QString& s, qsizetype i, const QString& marker)
{
    return !marker.isEmpty() && i >= 0 && i + marker.size() <= s.size() && QStringView(s).mid(i, marker.size()) == marker;
}

// Lower case letter by letter, so that every position of the copy is the same in the text.
QString lowerKeepingPositions(const QString& text)
{
    QString lower = text;
    for (QChar& c : lower)
        c = c.toLower();
    return lower;
}

QString oneLine(const QString& text)
{
    return text.simplified();
}

// One parse of one text.
class OutlineRun
{
public:
    OutlineRun(const OutlineParser& parser, const QString& text, const OutlineParser::Options& options)
        : m_parser(parser), m_text(text), m_lower(lowerKeepingPositions(text)), m_options(options)
    {}

    OutlineTree run(const OutlineLanguage& main)
    {
        if (!main.name.isEmpty() && !m_text.isEmpty()) {
            const qsizetype n = m_text.size();
            if (main.tagLayout)
                tagPass(main);
            else if (main.isStyleSheet())
                stylePass(main, 0, n, -1, -1);
            else
                codePass(main, 0, n, -1, -1);
        }
        m_tree.stopped = m_stopped;
        return std::move(m_tree);
    }

private:
    struct OpenElement
    {
        QString name;
        int node; // -1: the element makes no node (grouped view, hidden tags)
    };

    const QString& compared(const OutlineLanguage& l) const { return l.caseSensitive ? m_text : m_lower; }

    bool stop()
    {
        if (m_stopped)
            return true;
        // The question may take a lock: asked every so many steps, and at the first.
        if ((m_steps++ & 255) == 0 && m_options.stopRequested && m_options.stopRequested())
            m_stopped = true;
        return m_stopped;
    }

    void progressAt(qint64 start)
    {
        if (!m_options.progress || m_text.isEmpty())
            return;
        const int percent = start >= m_text.size() ? 100 : int((start * 100 + m_text.size() / 2) / m_text.size());
        if (percent != m_percent) {
            m_percent = percent;
            m_options.progress(percent);
        }
    }

    // A word marker ("function", "<script") must not run on into a longer word.
    bool boundaryBefore(const OutlineLanguage& l, const QString& s, qsizetype i, const QString& marker) const
    {
        if (marker.isEmpty() || !isWordChar(marker.front()) || i == 0)
            return true;
        const QChar c = s.at(i - 1);
        return !isWordChar(c) || l.delimiterChars.contains(c);
    }
    bool boundaryAfter(const OutlineLanguage& l, const QString& s, qsizetype end, const QString& marker) const
    {
        if (marker.isEmpty() || !isWordChar(marker.back()) || end >= s.size())
            return true;
        const QChar c = s.at(end);
        return !isWordChar(c) || l.delimiterChars.contains(c);
    }
    bool wholeWordAt(const OutlineLanguage& l, const QString& s, qsizetype i, const QString& word) const
    {
        return startsAt(s, i, word) && boundaryBefore(l, s, i, word) && boundaryAfter(l, s, i + word.size(), word);
    }

    // After the quote that opens at i: the position after the one that closes it (a backslash
    // escapes), or `to`.
    static qsizetype skipQuoted(const QString& s, qsizetype i, qsizetype to)
    {
        const QChar quote = s.at(i);
        for (qsizetype k = i + 1; k < to; ++k) {
            if (s.at(k) == QLatin1Char('\\'))
                ++k;
            else if (s.at(k) == quote)
                return k + 1;
        }
        return to;
    }

    // Comments and quoted texts of a code language starting at i: the position after them, or
    // -1 when none starts there.
    qsizetype skipNonCode(const OutlineLanguage& l, const QString& s, qsizetype i, qsizetype to) const
    {
        if (startsAt(s, i, l.lineComment)) {
            const qsizetype eol = s.indexOf(QLatin1Char('\n'), i);
            return eol < 0 || eol > to ? to : eol + 1;
        }
        if (startsAt(s, i, l.commentBegin)) {
            const qsizetype e = s.indexOf(l.commentEnd.isEmpty() ? l.commentBegin : l.commentEnd, i + l.commentBegin.size());
            return e < 0 || e >= to ? to : e + l.commentEnd.size();
        }
        if (l.textDelimiters.contains(s.at(i)))
            return skipQuoted(s, i, to);
        return -1;
    }

    int addNode(const OutlineLanguage& l, QString caption, qint64 start, qint64 length, int parent, const QString& groupKey = QString())
    {
        OutlineNode node;
        node.language = l.name;
        node.paramDivider = l.paramDivider;
        node.paramListBegin = l.paramListBegin;
        node.paramListEnd = l.paramListEnd;
        node.insertTemplate = l.insertTemplate;
        node.start = start;
        node.length = length;
        if (!l.tagLayout) {
            const qsizetype at = l.paramListBegin.isEmpty() ? -1 : caption.indexOf(l.paramListBegin);
            node.name = (at < 0 ? caption : caption.left(at)).trimmed();
        }
        if (!groupKey.isEmpty()) {
            // The grouped view: under the language's node, under the group of the tag name.
            const int root = m_tree.findOrAddRoot(l.name.toUpper());
            int group = m_tree.findChild(root, groupKey.toUpper());
            if (group < 0) {
                OutlineNode g;
                g.caption = groupKey.toUpper();
                group = m_tree.add(std::move(g), root);
            }
            m_tree.at(group).count += 1;
            const QString rest = caption.mid(groupKey.size()).trimmed();
            if (caption.startsWith(groupKey) && !rest.isEmpty())
                caption = rest;
            parent = group;
        }
        node.caption = caption;
        const int index = m_tree.add(std::move(node), parent);
        progressAt(start);
        return index;
    }

    void setEnd(int node, qint64 end)
    {
        OutlineNode& n = m_tree.at(node);
        n.length = qMax<qint64>(0, end - n.start);
    }

    // ---- Pages: elements by their tags.

    // The end of a tag whose text starts at `from`: its tag end outside quoted attribute values
    // (a ">" in a title does not end the tag); -1 when the text ends first.
    qsizetype tagEndFrom(const OutlineLanguage& l, const QString& s, qsizetype from) const
    {
        const qsizetype plain = s.indexOf(l.tagEnd, from);
        if (plain < 0)
            return -1;
        for (qsizetype k = from; k < s.size(); ++k) {
            const QChar c = s.at(k);
            if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                const qsizetype close = s.indexOf(c, k + 1);
                if (close < 0)
                    return plain; // an unclosed quote: the first tag end holds
                k = close;
            } else if (startsAt(s, k, l.tagEnd)) {
                return k;
            }
        }
        return plain;
    }

    bool embeddedName(const OutlineLanguage& l, const QString& name) const
    {
        for (const auto& block : l.embeddedBlocks) {
            const QString begin = block.first.startsWith(l.tagBegin) ? block.first.mid(l.tagBegin.size()) : block.first;
            if (begin.compare(name, l.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    }

    void tagPass(const OutlineLanguage& l)
    {
        const QString& s = compared(l);
        const qsizetype n = s.size();
        const Qt::CaseSensitivity cs = l.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
        const bool grouped = m_options.mode == OutlineParser::Mode::Grouped;
        std::vector<OpenElement> open;
        const auto currentParent = [&open, &l]() {
            if (!l.indent)
                return -1;
            for (auto it = open.rbegin(); it != open.rend(); ++it)
                if (it->node >= 0)
                    return it->node;
            return -1;
        };
        qsizetype pos = 0;
        if (l.tagBegin.isEmpty() || l.tagEnd.isEmpty())
            return;
        while (pos < n && !stop()) {
            const qsizetype i = s.indexOf(l.tagBegin, pos);
            if (i < 0)
                break;
            const qsizetype after = i + l.tagBegin.size();
            if (startsAt(s, i, l.commentBegin)) {
                const qsizetype e = s.indexOf(l.commentEnd, i + l.commentBegin.size());
                pos = e < 0 || l.commentEnd.isEmpty() ? n : e + l.commentEnd.size();
                continue;
            }
            bool block = false;
            for (const auto& [begin, end] : l.embeddedBlocks) {
                if (startsAt(s, i, begin) && boundaryAfter(l, s, i + begin.size(), begin)) {
                    pos = embeddedBlock(l, i, begin, end);
                    block = true;
                    break;
                }
            }
            if (block)
                continue;
            // "a < b" in a text is no tag.
            if (after >= n)
                break;
            const QChar first = s.at(after);
            if (!first.isLetter() && !startsAt(s, after, l.endTagPrefix) && first != QLatin1Char('!') && first != QLatin1Char('?')
                && first != QLatin1Char('_')) {
                pos = after;
                continue;
            }
            const qsizetype j = tagEndFrom(l, s, after);
            if (j < 0) {
                // A tag left open at the end of the text.
                m_tree.broken = true;
                break;
            }
            pos = j + l.tagEnd.size();
            const QString tagText = s.mid(after, j - after).trimmed();
            qsizetype space = 0;
            while (space < tagText.size() && !tagText.at(space).isSpace())
                ++space;
            QString name = tagText.left(space);
            const bool closing = !l.endTagPrefix.isEmpty() && name.startsWith(l.endTagPrefix);
            if (closing)
                name = name.mid(l.endTagPrefix.size());
            const bool selfClosing = tagText.endsWith(QLatin1Char('/'));
            if (name.endsWith(QLatin1Char('/')))
                name.chop(1);
            // Declarations and processing instructions ("<!doctype", "<?xml") hold nothing.
            if (name.isEmpty() || name.startsWith(QLatin1Char('!')) || name.startsWith(QLatin1Char('?')))
                continue;
            // A stray end tag of an embedded block never closes an element.
            if (embeddedName(l, name))
                continue;
            const QString caption = oneLine(tagText);
            const bool makesNode = !grouped || outlineListHas(l.groups, name, l.caseSensitive);
            const QString key = grouped ? name.toLower() : QString();
            if (outlineListHas(l.voidTags, name, l.caseSensitive)) {
                if (!closing && makesNode && outlineListHas(l.visibleVoidTags, name, l.caseSensitive))
                    addNode(l, caption, i, pos - i, currentParent(), key);
                continue;
            }
            if (outlineListHas(l.hiddenTags, name, l.caseSensitive))
                continue;
            if (closing) {
                // The element of that name closes, and any left open inside it end where it ends.
                qsizetype k = qsizetype(open.size()) - 1;
                while (k >= 0 && open[size_t(k)].name.compare(name, cs) != 0)
                    --k;
                if (k < 0) {
                    m_tree.broken = true;
                    continue;
                }
                for (qsizetype m = qsizetype(open.size()) - 1; m > k; --m)
                    if (open[size_t(m)].node >= 0)
                        setEnd(open[size_t(m)].node, i);
                if (open[size_t(k)].node >= 0)
                    setEnd(open[size_t(k)].node, pos);
                open.resize(size_t(k));
                continue;
            }
            const int node = makesNode ? addNode(l, caption, i, pos - i, currentParent(), key) : -1;
            if (!selfClosing)
                open.push_back({name, node});
        }
        // Elements never closed reach to the end of the text.
        for (const OpenElement& e : open)
            if (e.node >= 0)
                setEnd(e.node, n);
    }

    // The end marker of an embedded block: outside quotes and block comments of the block's
    // language (a line comment does not hide it: a page's parser ends the block there too);
    // when quotes mislead the search, the first plain occurrence holds. -1: the text ends first.
    qsizetype blockEnd(const OutlineLanguage* lang, const OutlineLanguage& page, const QString& s, qsizetype from,
                       const QString& marker) const
    {
        const qsizetype n = s.size();
        if (lang) {
            qsizetype k = from;
            bool lineComment = false;
            while (k < n) {
                if (startsAt(s, k, marker) && boundaryBefore(page, s, k, marker) && boundaryAfter(page, s, k + marker.size(), marker))
                    return k;
                if (lineComment) {
                    lineComment = s.at(k) != QLatin1Char('\n');
                    ++k;
                } else if (startsAt(s, k, lang->lineComment)) {
                    lineComment = true;
                    k += lang->lineComment.size();
                } else if (startsAt(s, k, lang->commentBegin)) {
                    const qsizetype e = s.indexOf(lang->commentEnd, k + lang->commentBegin.size());
                    k = e < 0 ? n : e + lang->commentEnd.size();
                } else if (lang->textDelimiters.contains(s.at(k))) {
                    k = skipQuoted(s, k, n);
                } else {
                    ++k;
                }
            }
        }
        return s.indexOf(marker, from);
    }

    qsizetype embeddedBlock(const OutlineLanguage& page, qsizetype i, const QString& begin, const QString& end)
    {
        const QString& s = compared(page);
        const qsizetype n = s.size();
        const OutlineLanguage* lang = m_parser.languageOfBlock(begin);
        qsizetype content = i + begin.size();
        // A block opened by a tag ("<script ...>") holds its code after the tag's end.
        if (isWordChar(begin.back())) {
            const qsizetype e = tagEndFrom(page, s, content);
            content = e < 0 ? n : e + page.tagEnd.size();
        }
        const qsizetype found = blockEnd(lang, page, s, content, end);
        const qsizetype codeEnd = found < 0 ? n : found;
        const qsizetype after = found < 0 ? n : found + end.size();
        if (m_options.mode == OutlineParser::Mode::Grouped || !lang || lang->name.isEmpty())
            return after;
        const int root = m_tree.findOrAddRoot(lang->name);
        const QString whole = m_text.mid(i, after - i);
        QString head = whole.left(50);
        if (whole.size() > 50)
            head += QStringLiteral("...");
        const QString caption = QLatin1Char('[') + m_options.allLabel + QStringLiteral("] - ") + oneLine(head);
        const int blockNode = addNode(*lang, caption, i, after - i, root);
        m_tree.at(blockNode).name.clear();
        if (lang->isStyleSheet())
            stylePass(*lang, content, codeEnd, root, blockNode);
        else
            codePass(*lang, content, codeEnd, root, blockNode);
        return after;
    }

    // ---- Code blocks, and script functions by their keyword.

    // Where the block that opens at `open` closes: after its matching block end, nested blocks
    // counted; comments and quoted texts are skipped.
    qsizetype blockClose(const OutlineLanguage& l, const QString& s, qsizetype open, qsizetype to) const
    {
        int depth = 0;
        qsizetype k = open;
        while (k < to) {
            const qsizetype skipped = skipNonCode(l, s, k, to);
            if (skipped >= 0) {
                k = skipped;
                continue;
            }
            if (startsAt(s, k, l.blockBegin)) {
                ++depth;
                k += l.blockBegin.size();
                continue;
            }
            if (startsAt(s, k, l.blockEnd)) {
                k += l.blockEnd.size();
                if (--depth <= 0)
                    return k;
                continue;
            }
            ++k;
        }
        return to;
    }

    // Where a function whose keyword ends at `from` ends: after the brace that closes its body;
    // without a body, at a ";" or where the keyword stands again.
    qsizetype functionEnd(const OutlineLanguage& l, const QString& s, qsizetype from, qsizetype to, qsizetype* bodyStart) const
    {
        *bodyStart = -1;
        qsizetype k = from;
        while (k < to) {
            const qsizetype skipped = skipNonCode(l, s, k, to);
            if (skipped >= 0) {
                k = skipped;
                continue;
            }
            if (s.at(k) == QLatin1Char(';'))
                return k + 1;
            if (wholeWordAt(l, s, k, l.keyword))
                return k;
            if (startsAt(s, k, l.blockBegin)) {
                *bodyStart = k;
                return blockClose(l, s, k, to);
            }
            ++k;
        }
        return to;
    }

    bool afterEquals(const QString& s, qsizetype i, qsizetype from) const
    {
        qsizetype k = i - 1;
        while (k >= from && s.at(k).isSpace())
            --k;
        return k >= from && s.at(k) == QLatin1Char('=');
    }

    void codePass(const OutlineLanguage& l, qsizetype from, qsizetype to, int fixedParent, int blockNode)
    {
        const QString& s = compared(l);
        if (l.keyword.isEmpty())
            return;
        const QChar first = l.keyword.front();
        qsizetype i = from;
        while (i < to && !stop()) {
            const qsizetype skipped = skipNonCode(l, s, i, to);
            if (skipped >= 0) {
                i = skipped;
                continue;
            }
            if (s.at(i) != first || !wholeWordAt(l, s, i, l.keyword) || afterEquals(s, i, from)) {
                ++i;
                continue;
            }
            const qsizetype after = i + l.keyword.size();
            qsizetype body = -1;
            const qsizetype end = functionEnd(l, s, after, to, &body);
            // The caption is the head of the function: its name and parameters, at most 100
            // characters, never its body.
            qsizetype headEnd = body >= 0 ? body : end;
            if (body < 0 && headEnd > after && s.at(headEnd - 1) == QLatin1Char(';'))
                --headEnd;
            const QString caption = oneLine(m_text.mid(after, qMin<qsizetype>(100, headEnd - after)));
            addNode(l, caption, i, end - i, l.indent && blockNode >= 0 ? blockNode : fixedParent);
            // Functions inside this one are found as the scan goes on through its body.
            i = after;
        }
    }

    // ---- Style sheets: rules by their selectors.

    void stylePass(const OutlineLanguage& l, qsizetype from, qsizetype to, int fixedParent, int blockNode)
    {
        const QString& s = compared(l);
        const QString open = l.keyword.isEmpty() ? l.blockBegin : l.keyword;
        if (open.isEmpty())
            return;
        qsizetype selector = from;
        qsizetype i = from;
        while (i < to && !stop()) {
            if (startsAt(s, i, l.commentBegin)) {
                const qsizetype e = s.indexOf(l.commentEnd, i + l.commentBegin.size());
                i = e < 0 || e >= to ? to : e + l.commentEnd.size();
                selector = i;
                continue;
            }
            const QChar c = s.at(i);
            if (l.textDelimiters.contains(c)) {
                i = skipQuoted(s, i, to);
                continue;
            }
            if (startsAt(s, i, open)) {
                // Old pages hide their style sheets from ancient browsers in a comment.
                QString text = m_text.mid(selector, i - selector);
                qsizetype start = selector;
                for (const QString& mark : {QStringLiteral("<!--"), QStringLiteral("-->")}) {
                    const qsizetype at = text.indexOf(mark);
                    if (at >= 0 && text.left(at).trimmed().isEmpty()) {
                        start += at + mark.size();
                        text = text.mid(at + mark.size());
                    }
                }
                while (start < i && m_text.at(start).isSpace())
                    ++start;
                const QString caption = oneLine(text);
                const qsizetype end = blockClose(l, s, i, to);
                if (!caption.isEmpty())
                    addNode(l, caption, start, end - start, l.indent && blockNode >= 0 ? blockNode : fixedParent);
                i += open.size();
                selector = i;
                continue;
            }
            if (startsAt(s, i, l.blockEnd)) {
                i += l.blockEnd.size();
                selector = i;
                continue;
            }
            if (c == QLatin1Char(';'))
                selector = i + 1;
            ++i;
        }
    }

    const OutlineParser& m_parser;
    const QString& m_text;
    const QString m_lower;
    const OutlineParser::Options& m_options;
    OutlineTree m_tree;
    quint32 m_steps = 0;
    int m_percent = -1;
    bool m_stopped = false;
};
} // namespace

const OutlineLanguage* OutlineParser::languageOfBlock(const QString& beginMarker) const
{
    for (const OutlineLanguage& l : m_languages)
        if (!l.tagLayout && !l.htmlBlockBegin.isEmpty() && l.htmlBlockBegin.compare(beginMarker, Qt::CaseInsensitive) == 0)
            return &l;
    return nullptr;
}

OutlineTree OutlineParser::parse(const QString& text, const OutlineLanguage& main, const Options& options) const
{
    OutlineRun run(*this, text, options);
    return run.run(main);
}
