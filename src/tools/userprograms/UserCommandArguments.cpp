/*
 * Fills a user command's placeholders from the active document along two paths that share the
 * table made by valuesOf. For a single string, expand and bufferContent run that table through
 * fill; for an argument list, command hands it to expandCommandArguments, which does the splitting
 * and the filling. usesFileName and placesValueInCode examine a template without filling it.
 * Nothing is kept between calls.
 */
#include "tools/userprograms/UserCommandArguments.h"

#include <QFileInfo>

#include "utils/CommandLine.h"

namespace usercommand {

namespace {
// Cuts characters up to 0x20 from both ends, so tabs, line breaks and other controls go as well,
// while a no-break space (0xA0) stays, which QString::trimmed would remove. Text made only of such
// characters gives an empty string, as begin stops at end.
QString trimmedOfControls(const QString& text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

// A bare file name that starts with "-" would be read as an option: "./" in front keeps it the
// same file and makes it a path.
QString notAnOption(const QString& name)
{
    return name.startsWith(QLatin1Char('-')) ? QStringLiteral("./") + name : name;
}

// Every placeholder with its value. The file's names and the document's text are outside
// values; the buffer file, the start folder, the user's answer and the caret's numbers are not.
QList<CommandValue> valuesOf(const UserCommandContext& c, const QString& bufferFile, const QString& startFolder, const QString& asked)
{
    const bool hasFile = !c.fileName.isEmpty();
    const QFileInfo file(c.fileName);
    const QString suffix = file.suffix();
    QString folder = hasFile ? file.absolutePath() : QString();
    // absolutePath ends in a slash only for a root folder, so "/home/a" becomes "/home/a/" and "/"
    // is not doubled; a template can then write "$p$f" to get a full path.
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // For "/home/a/-x.tar.gz", "$f" is "./-x.tar.gz", "$F" is "./-x.tar" and "$e" is ".gz", so
    // "$F$e" gives the same name as "$f". The caret's numbers are empty without a document, not
    // "0".
    return {
        {QStringLiteral("$Pufferfile$"), bufferFile, false},
        {QStringLiteral("$n"), hasFile ? file.absoluteFilePath() : QString()},
        {QStringLiteral("$f"), hasFile ? notAnOption(file.fileName()) : QString()},
        {QStringLiteral("$F"), hasFile ? notAnOption(file.completeBaseName()) : QString()},
        {QStringLiteral("$p"), folder},
        {QStringLiteral("$e"), suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix},
        {QStringLiteral("$r"), c.hasDocument ? QString::number(c.caretLine) : QString(), false},
        {QStringLiteral("$c"), c.hasDocument ? QString::number(c.caretColumn) : QString(), false},
        {QStringLiteral("$t"), c.selection},
        {QStringLiteral("$w"), c.wordAtCaret},
        {QStringLiteral("$m"), c.wordAtMouse},
        {QStringLiteral("$S"), c.attributeSpan},
        {QStringLiteral("$l"), c.lineText},
        {QStringLiteral("$s"), startFolder, false},
        {QStringLiteral("$?"), asked, false},
    };
}

// One pass over the text, so that a value holding "$x" is never filled again.
QString fill(const QString& text, const QList<CommandValue>& values)
{
    QString out;
    for (qsizetype i = 0; i < text.size();) {
        bool matched = false;
        if (text[i] == QLatin1Char('$'))
            for (const CommandValue& v : values)
                if (QStringView(text).mid(i).startsWith(v.key)) {
                    out += v.value;
                    i += v.key.size();
                    matched = true;
                    break;
                }
        // A "$" that begins no known key is copied like any other character, so "$x" stays "$x" in
        // the result.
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
    QString buffer = bufferFile;
    if (quoteBuffer && buffer.contains(QLatin1Char(' ')))
        buffer = QLatin1Char('"') + buffer + QLatin1Char('"');
    // "$s" and "$?" are given themselves as values, so they remain readable in the result instead
    // of vanishing.
    return trimmedOfControls(fill(text, valuesOf(context, buffer, QStringLiteral("$s"), QStringLiteral("$?"))));
}

QString bufferContent(const QString& text, const UserCommandContext& context)
{
    // The buffer file's name is passed as empty, so a "$Pufferfile$" inside the content template
    // disappears.
    return context.hasDocument ? fill(text, valuesOf(context, QString(), QStringLiteral("$s"), QStringLiteral("$?"))) : QString();
}

bool usesFileName(const QString& text)
{
    // "$Pufferfile$" is the buffer's name, not the document's.
    QString rest = text;
    // Removed before the search because its closing "$" could join the letter after it:
    // "$Pufferfile$name" would otherwise seem to hold "$n".
    rest.remove(QStringLiteral("$Pufferfile$"));
    for (const char* key : {"$n", "$f", "$F", "$p", "$e"})
        if (rest.contains(QLatin1String(key)))
            return true;
    return false;
}

bool placesValueInCode(const QString& program, const QString& parameters)
{
    // An empty context is enough, since only the keys are read. Taking them from valuesOf keeps
    // this check in step with the placeholders that are filled.
    QStringList keys;
    for (const CommandValue& entry : valuesOf(UserCommandContext{}, QString(), QString(), QString()))
        keys << entry.key;
    return placesValueInInlineCode(program, parameters, keys);
}

CommandArgs command(const QString& program, const QString& parameters, const UserCommandContext& context, const QString& bufferFile,
                    const QString& startFolder, const QString& asked)
{
    return expandCommandArguments(program, parameters, valuesOf(context, bufferFile, startFolder, asked), true);
}

QStringList arguments(const QString& program, const QString& parameters, const UserCommandContext& context, const QString& bufferFile,
                      const QString& startFolder, const QString& asked)
{
    return command(program, parameters, context, bufferFile, startFolder, asked).arguments;
}

} // namespace usercommand
