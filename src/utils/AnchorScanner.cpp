/*
 * Finds anchor names in a text with a plain forward search rather than an HTML parser. scan() goes
 * from one "<" to the next, cuts out the text of each "a" tag and has attributes() split it into
 * pairs, then keeps the name if no href came with it. Names come back in text order, with repeated
 * ones kept.
 */
#include "utils/AnchorScanner.h"

namespace {
bool isSpace(QChar c)
{
    return c.isSpace();
}

// Attributes of a tag text (without "<" and ">"), names lower-cased, values unquoted.
QList<QPair<QString, QString>> attributes(const QString& tag, int from)
{
    QList<QPair<QString, QString>> out;
    int i = from;
    const int n = tag.size();
    while (i < n) {
        while (i < n && (isSpace(tag.at(i)) || tag.at(i) == QLatin1Char('/')))
            ++i;
        const int nameStart = i;
        while (i < n && !isSpace(tag.at(i)) && tag.at(i) != QLatin1Char('=') && tag.at(i) != QLatin1Char('/'))
            ++i;
        // Empty when only blanks or slashes were left, or when a value stands without a name as in
        // "=x"; such a pair is dropped below.
        const QString name = tag.mid(nameStart, i - nameStart).toLower();
        while (i < n && isSpace(tag.at(i)))
            ++i;
        QString value;
        if (i < n && tag.at(i) == QLatin1Char('=')) {
            ++i;
            while (i < n && isSpace(tag.at(i)))
                ++i;
            if (i < n && (tag.at(i) == QLatin1Char('"') || tag.at(i) == QLatin1Char('\''))) {
                const QChar q = tag.at(i);
                const int end = tag.indexOf(q, i + 1);
                // Without a closing quote the value takes the rest of the tag. In `a name="top"`
                // the quotes are at 7 and 11, so 3 characters are taken and reading goes on at 12.
                const int stop = end < 0 ? n : end;
                value = tag.mid(i + 1, stop - i - 1);
                i = stop + 1;
            } else {
                const int vs = i;
                // Only a blank ends an unquoted value, so the slashes in href=/a/b stay in it.
                while (i < n && !isSpace(tag.at(i)))
                    ++i;
                value = tag.mid(vs, i - vs);
            }
        }
        if (!name.isEmpty())
            out.append({name, value});
        else if (i == nameStart)
            ++i; // stray character: step over it
    }
    return out;
}
} // namespace

QStringList AnchorScanner::scan(const QString& text)
{
    QStringList names;
    int pos = 0;
    const int n = text.size();
    while (true) {
        const int lt = text.indexOf(QLatin1Char('<'), pos);
        if (lt < 0 || lt + 1 >= n)
            break;
        const QChar first = text.at(lt + 1);
        if (first != QLatin1Char('a') && first != QLatin1Char('A')) {
            pos = lt + 1;
            continue;
        }
        int gt = text.indexOf(QLatin1Char('>'), lt + 1);
        // An unclosed tag reaches to the end of the text, and the next search from there ends the
        // loop.
        if (gt < 0)
            gt = n;
        const QString tag = text.mid(lt + 1, gt - lt - 1);
        pos = gt;
        // The tag name must be "a" itself, not abbr, address, area ...
        if (tag.size() > 1 && !isSpace(tag.at(1)) && tag.at(1) != QLatin1Char('/'))
            continue;
        QString name;
        bool hasName = false, hasHref = false;
        for (const auto& [attr, value] : attributes(tag, 1)) {
            if (attr == QLatin1String("href"))
                hasHref = true;
            else if (attr == QLatin1String("name") && !hasName) {
                hasName = true;
                name = value;
            }
        }
        // Decided after all attributes are read, since href may follow the name. `<a name="my
        // top">` gives "mytop".
        if (hasName && !hasHref) {
            name.remove(QLatin1Char(' '));
            names.append(name);
        }
    }
    return names;
}
