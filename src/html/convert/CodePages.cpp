#include "html/convert/CodePages.h"

#include <QFile>

#include "core/ProgramFolders.h"
#include "platform/TextCodec.h"
#include "utils/LegacyCodePage.h"

namespace CodePages {

namespace {
constexpr int kUtf8 = 65001;

// The text's bytes in the codec; a character it has no form for becomes "?", and the first
// such character is `missing`.
QByteArray bytesOf(const TextCodec& codec, const QString& text, QString& missing)
{
    QByteArray bytes;
    if (codec.encode(text, bytes))
        return bytes;
    bytes.clear();
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype width = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, width);
        QByteArray one;
        if (codec.encode(character, one)) {
            bytes += one;
        } else {
            bytes += '?';
            if (missing.isEmpty())
                missing = character;
        }
        i += width;
    }
    return bytes;
}
} // namespace

QString listFile()
{
    return ProgramFolders::dataPath(QStringLiteral("Patterns/codepage.lst"));
}

QList<CodePageList::Entry> entries()
{
    QFile file(listFile());
    if (file.open(QIODevice::ReadOnly)) {
        const QList<CodePageList::Entry> listed = CodePageList::parse(QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')));
        if (!listed.isEmpty())
            return listed;
    }
    return CodePageList::builtin();
}

QStringList comboLines(const QList<CodePageList::Entry>& list)
{
    QStringList lines;
    for (const CodePageList::Entry& e : list)
        lines << CodePageList::line(e)
                     .replace(QLatin1Char('|'), QStringLiteral(" - "))
                     .replace(QStringLiteral("  - "), QStringLiteral(" - "));
    return lines;
}

QStringList comboLines()
{
    return comboLines(entries());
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
    while (i > 0 && name.at(i - 1).isDigit())
        --i;
    bool ok = false;
    const int n = name.mid(i).toInt(&ok);
    return ok ? n : 1250;
}

QString nameOf(int number)
{
    const QString builtinName = CodePageList::iconvName(number);
    if (!builtinName.isEmpty())
        return builtinName;
    for (const CodePageList::Entry& e : entries())
        if (e.number == number)
            return e.name;
    return {};
}

int documentPage(const QString& stored, Encoding encoding)
{
    bool ok = false;
    const int page = stored.toInt(&ok);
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
    const TextCodec source(nameOf(from)), target(nameOf(to));
    const bool sourceKnown = !nameOf(from).isEmpty() && source.isValid();
    if (!sourceKnown || nameOf(to).isEmpty() || !target.isValid()) {
        if (error)
            *error = QStringLiteral("Ismeretlen kódlap: %1").arg(sourceKnown ? to : from);
        return std::nullopt;
    }
    QString missing;
    const QByteArray bytes = bytesOf(source, text, missing);
    Reread result{target.decode(bytes), {}};
    QByteArray back;
    if (!missing.isEmpty())
        result.loss =
            QStringLiteral("A szöveg olyan karaktert tartalmaz („%1”), amely nem szerepel a(z) %2 kódlapon.").arg(missing).arg(from);
    else if (!target.encode(result.text, back) || source.decode(back) != text)
        result.loss = QStringLiteral("A szöveg bájtjai nem olvashatók hiánytalanul a(z) %1 kódlapon.").arg(to);
    return result;
}

} // namespace CodePages
