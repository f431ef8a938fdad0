/*
 * Re-reads text decoded in one code page as if its bytes were in another, and supplies the page
 * lines and default pages for that choice. reread encodes the text in the source page, decodes the
 * bytes in the target page and then looks for loss in three stages. documentPage and
 * proposedTarget fall back on systemCodePage, which takes its number from the legacy page's name.
 */
#include "html/convert/CodePages.h"

#include "core/routines/CodePageConversion.h"
#include "utils/LegacyCodePage.h"

namespace CodePages {

namespace {
constexpr int kUtf8 = 65001;
} // namespace

QStringList comboLines(const QList<CodePageList::Entry>& list)
{
    // The second replace drops the blank that stood before each bar: "852 |x |y" becomes "852  - x
    // - y", then "852 - x - y".
    QStringList lines;
    for (const CodePageList::Entry& e : list)
        lines << CodePageList::line(e)
                     .replace(QLatin1Char('|'), QStringLiteral(" - "))
                     .replace(QStringLiteral("  - "), QStringLiteral(" - "));
    return lines;
}

QStringList comboLines()
{
    return comboLines(CodePageConversion::listedPages());
}

std::optional<int> numberOf(const QString& line)
{
    bool ok = false;
    const int n = line.section(QLatin1Char(' '), 0, 0).toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

int systemCodePage()
{
    const QString name = LegacyCodePage::name();
    for (const CodePageList::Entry& e : CodePageList::builtin())
        if (name.compare(CodePageList::iconvName(e.number), Qt::CaseInsensitive) == 0)
            return e.number;
    // "windows-1250", "cp1250": the digits at its end.
    qsizetype i = name.size();
    // Walking back over "cp1250" stops at index 2 and leaves "1250"; a name without final digits
    // does not parse and gives 1250.
    while (i > 0 && name.at(i - 1).isDigit())
        --i;
    bool ok = false;
    const int n = name.mid(i).toInt(&ok);
    return ok ? n : 1250;
}

int documentPage(const QString& stored, Encoding encoding)
{
    bool ok = false;
    const int page = stored.toInt(&ok);
    // A stored value that is no number, zero or negative counts as none.
    if (ok && page > 0)
        return page;
    return encoding.codec == Encoding::Ansi ? systemCodePage() : kUtf8;
}

int proposedTarget(int source)
{
    return source == kUtf8 ? systemCodePage() : kUtf8;
}

std::optional<Reread> reread(const QString& text, int from, int to, QString* error)
{
    const auto bytes = CodePageConversion::encode(text, from);
    const auto read = bytes ? CodePageConversion::decode(bytes->bytes, to) : std::nullopt;
    if (!read) {
        if (error)
            *error = QStringLiteral("Ismeretlen kódlap: %1").arg(bytes ? to : from);
        return std::nullopt;
    }
    Reread result{read->text, {}};
    if (bytes->missing > 0) {
        result.loss = QStringLiteral("A szöveg olyan karaktert tartalmaz („%1”), amely nem szerepel a(z) %2 kódlapon.")
                          .arg(bytes->firstMissing)
                          .arg(from);
    } else if (read->dropped) {
        result.loss = QStringLiteral("A szöveg egyes bájtjai nem olvashatók a(z) %1 kódlapon, ezek kimaradnak.").arg(to);
    } else {
        // Every byte was read, but the page may read two of them as one character.
        const auto back = CodePageConversion::encode(read->text, to);
        // Read back in `from`, the text must equal the original; a decode without dropped bytes
        // does not prove that alone.
        const auto again = back ? CodePageConversion::decode(back->bytes, from) : std::nullopt;
        if (!back || back->missing > 0 || !again || again->text != text)
            result.loss = QStringLiteral("A szöveg bájtjai nem olvashatók hiánytalanul a(z) %1 kódlapon.").arg(to);
    }
    return result;
}

} // namespace CodePages
