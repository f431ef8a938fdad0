#include "tools/userprograms/UserCommandArguments.h"

#include <QFileInfo>
#include <QProcess>

namespace usercommand {

namespace {
QString trimmedOfControls(const QString& text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

QString fill(const QString& text, const UserCommandContext& c, const QString& bufferFile, bool quoteBuffer,
             const QString& startFolder = QStringLiteral("$s"), const QString& asked = QStringLiteral("$?"))
{
    const QFileInfo file(c.fileName);
    const QString suffix = file.suffix();
    QString folder = c.fileName.isEmpty() ? QString() : file.absolutePath();
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    QString buffer = bufferFile;
    if (quoteBuffer && buffer.contains(QLatin1Char(' ')))
        buffer = QLatin1Char('"') + buffer + QLatin1Char('"');
    // One pass over the text, so that a value holding "$x" is never filled again.
    const std::pair<QString, QString> values[] = {
        {QStringLiteral("$Pufferfile$"), buffer},
        {QStringLiteral("$n"), c.fileName},
        {QStringLiteral("$f"), c.fileName.isEmpty() ? QString() : file.fileName()},
        {QStringLiteral("$F"), c.fileName.isEmpty() ? QString() : file.completeBaseName()},
        {QStringLiteral("$p"), folder},
        {QStringLiteral("$e"), suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix},
        {QStringLiteral("$r"), c.hasDocument ? QString::number(c.caretLine) : QString()},
        {QStringLiteral("$c"), c.hasDocument ? QString::number(c.caretColumn) : QString()},
        {QStringLiteral("$t"), c.selection},
        {QStringLiteral("$w"), c.wordAtCaret},
        {QStringLiteral("$m"), c.wordAtMouse},
        {QStringLiteral("$S"), c.attributeSpan},
        {QStringLiteral("$l"), c.lineText},
        {QStringLiteral("$s"), startFolder},
        {QStringLiteral("$?"), asked},
    };
    QString out;
    for (qsizetype i = 0; i < text.size();) {
        bool matched = false;
        if (text[i] == QLatin1Char('$'))
            for (const auto& [key, value] : values)
                if (QStringView(text).mid(i).startsWith(key)) {
                    out += value;
                    i += key.size();
                    matched = true;
                    break;
                }
        if (!matched)
            out += text[i++];
    }
    return out;
}
} // namespace

QString expand(const QString& text, const UserCommandContext& context, const QString& bufferFile, bool quoteBuffer)
{
    if (!context.hasDocument)
        return {};
    return trimmedOfControls(fill(text, context, bufferFile, quoteBuffer));
}

QString bufferContent(const QString& text, const UserCommandContext& context)
{
    return context.hasDocument ? fill(text, context, QString(), false) : QString();
}

QStringList arguments(const QString& parameters, const UserCommandContext& context, const QString& bufferFile, const QString& startFolder,
                      const QString& asked)
{
    QStringList out;
    for (const QString& token : QProcess::splitCommand(parameters))
        if (const QString filled = fill(token, context, bufferFile, false, startFolder, asked); !filled.isEmpty())
            out << filled;
    return out;
}

} // namespace usercommand
