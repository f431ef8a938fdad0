/*
 * Turns alternating caption and expression lines into a menu of submenus and loose items. The
 * lines come from a pattern file or, when that cannot be opened, from a built-in table laid out
 * the same way, so build() treats both alike. Nothing is kept between calls.
 */
#include "search/find/PatternMenuModel.h"

#include <QFile>
#include <algorithm>

#include "core/ProgramFolders.h"
#include "utils/EncodingDetect.h"

QList<PatternEntry> PatternMenuModel::build(const QStringList& lines)
{
    QList<PatternEntry> entries;
    for (int i = 0; i + 1 < lines.size(); i += 2) {
        const QString& line = lines.at(i);
        const QString expression = lines.at(i + 1);
        const qsizetype open = line.indexOf(QLatin1Char('('));
        if (open < 0) {
            PatternEntry e;
            e.caption = line;
            e.expression = expression;
            entries.append(e);
            continue;
        }
        // The group is what stands between the first "(" and the first ")"; without a ")"
        // after it the group is empty.
        const qsizetype close = line.indexOf(QLatin1Char(')'));
        // "E-mail cím (Web)" has its parentheses at 11 and 15, so three characters from 12 on give
        // the group "Web", and the text before 11, trimmed, becomes the item's caption.
        const QString group = close > open ? line.mid(open + 1, close - open - 1).trimmed() : QString();
        if (group == QLatin1String("-"))
            continue;
        const PatternItem item{line.left(open).trimmed(), expression};
        // A group is found again wherever it first appeared, so its lines need not stand together
        // in the file. Testing isGroup keeps a loose item with the same caption from being taken
        // for the submenu.
        auto it = std::find_if(entries.begin(), entries.end(), [&](const PatternEntry& e) { return e.isGroup && e.caption == group; });
        if (it == entries.end()) {
            PatternEntry g;
            g.isGroup = true;
            g.caption = group;
            entries.append(g);
            // The append may move the list's storage and make the old iterator invalid, so it is
            // taken anew.
            it = entries.end() - 1;
        }
        it->items.append(item);
    }
    return entries;
}

QStringList PatternMenuModel::builtinLines()
{
    static const char16_t* const pairs[][2] = {
        {u"E-mail cím (Web)", uR"(\w[-._\w]*\w.?@\w[-._\w]*\w\.\w{2,4})"},
        {u"URL (Web)", uR"((news|http|ftp|https):\/\/[\w\-_]+(\.[\w]+)+([\w\-\.,@?^=%&:/~\+#]*[\w\-\@?^=%&/~\+#])?)"},
        {u"Tag (HTML/XML)", uR"(<("[^"]*"|'[^']*'|[^'">])*>)"},
        {u"Nyitó tag (HTML/XML)", uR"(<[^/][^>]+>)"},
        {u"Záró tag (HTML/XML)", uR"(</[^>]+>)"},
        {u"Záró tag XYZ szöveggel (HTML/XML)", uR"(<[^>]*\n?.*=("|')?(.*\.XYZ)("|')?.*\n?[^<]*>)"},
        {u"\"-\" között (Szövegrész)", uR"("((\")|[^"])*")"},
        {u"(-) között (Szövegrész)", uR"(\(((\\")|[^"])+\))"},
        {u"{-} között (Szövegrész)", uR"({((\\")|[^"])+})"},
        {u"[-] között (Szövegrész)", uR"(\[((\\")|[^"])+\])"},
        {u"Számok", uR"([0-9])"},
        {u"Decimális szám", uR"(\d)"},
        {u"Minden egyéb a decimális számon kívül", uR"(\D)"},
        {u"Bármilyen szó", uR"(\w)"},
        {u"Bármilyen nem szó", uR"(\W)"},
    };
    QStringList lines;
    for (const auto& p : pairs)
        lines << QString::fromUtf16(p[0]) << QString::fromUtf16(p[1]);
    return lines;
}

QString PatternMenuModel::fileName()
{
    return ProgramFolders::dataPath(QStringLiteral("Patterns/regularexpressions.lst"));
}

QStringList PatternMenuModel::loadLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return builtinLines();
    QString text = bodyBytesToText(f.readAll()); // lines end in CR LF, the last one too
    // Without this the split would yield an extra empty line after the last line end.
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    // Splitting an empty text would give one empty line, not none. A file that opens but is empty
    // thus gives an empty menu; the built-in patterns do not step in.
    return text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n"));
}
