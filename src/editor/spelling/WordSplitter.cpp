#include "editor/spelling/WordSplitter.h"

#include <QStringList>
#include <vector>

namespace {

constexpr char16_t Apostrophe = u'\'';
constexpr char16_t TypographicApostrophe = u'\u2019';

bool isApostrophe(QChar c)
{
    return c == Apostrophe || c == TypographicApostrophe;
}

// Characters that may continue a web address, a mail address or a path.
bool continuesAddress(QChar c)
{
    static const QString chars = QStringLiteral("-_\\.:/~%*$[]?!@");
    return c.isDigit() || chars.contains(c);
}

} // namespace

WordSplitter::WordSplitter(const QString& wordCharacters) : m_extra(wordCharacters)
{
    // An apostrophe joins two parts of a word when either form of it counts as a word character.
    const bool either = isWordCharacter(QChar(Apostrophe)) || isWordCharacter(QChar(TypographicApostrophe));
    m_apostrophe = either;
    m_typographicApostrophe = isWordCharacter(QChar(Apostrophe));
}

bool WordSplitter::isWordCharacter(QChar c) const
{
    if (c.unicode() < 128) {
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z'))
            return true;
    } else if (c.isLetter() || c.isMark()) {
        return true; // a combining mark belongs to its letter (decomposed text)
    }
    return !m_extra.isEmpty() && m_extra.contains(c);
}

QList<WordSplitter::Span> WordSplitter::split(QStringView text) const
{
    QList<Span> out;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && text.at(end) != u'\n')
            ++end;
        splitLine(text.mid(start, end - start), start, out);
        start = end + 1;
    }
    return out;
}

void WordSplitter::splitLine(QStringView line, qsizetype offset, QList<Span>& out) const
{
    const qsizetype n = line.size();
    // Characters that belong to an address or a path, which is not checked.
    std::vector<bool> address;
    for (qsizetype i = 0; i < n;) {
        if (!isWordCharacter(line.at(i)) && line.at(i) != u'/') {
            ++i;
            continue;
        }
        const qsizetype from = i;
        bool isAddress = line.at(i) == u'/';
        ++i;
        while (i < n && (isWordCharacter(line.at(i)) || continuesAddress(line.at(i)))) {
            if (line.at(i) == u'@' || line.mid(i, 2) == u":\\" || line.mid(i, 3) == u"://")
                isAddress = true;
            ++i;
        }
        if (isAddress) {
            if (address.empty())
                address.assign(size_t(n), false);
            for (qsizetype k = from; k < i; ++k)
                address[size_t(k)] = true;
        }
    }
    for (qsizetype i = 0; i < n;) {
        if (!isWordCharacter(line.at(i))) {
            ++i;
            continue;
        }
        const qsizetype from = i;
        ++i;
        while (i < n) {
            const QChar c = line.at(i);
            if (isWordCharacter(c)) {
                ++i;
            } else if (((c == Apostrophe && m_apostrophe) || (c == TypographicApostrophe && m_typographicApostrophe)) && i + 1 < n
                       && isWordCharacter(line.at(i + 1))) {
                i += 2;
            } else {
                break;
            }
        }
        if (!address.empty() && address[size_t(from)])
            continue;
        qsizetype first = from;
        qsizetype length = i - from;
        // A colon ending a word is not part of it (Finnish and Swedish write it inside words).
        if (line.at(i - 1) == u':')
            --length;
        // An apostrophe at a word's edge quotes it; one standing alone is no word.
        while (length > 0 && isApostrophe(line.at(first))) {
            ++first;
            --length;
        }
        while (length > 0 && isApostrophe(line.at(first + length - 1)))
            --length;
        if (length > 0)
            out.append({offset + first, length});
    }
}

QStringList WordSplitter::words(QStringView text) const
{
    QStringList out;
    for (const Span& s : split(text))
        out.append(text.mid(s.position, s.length).toString());
    return out;
}
