#include "core/routines/OpenWithCommand.h"

CommandArgs openWithCommand(const DesktopEntry& entry, const QString& file)
{
    QStringList words;
    if (!desktopentries::execWords(entry.exec, words) || words.isEmpty())
        return {};
    // The codes filled below stay; the others go, and a word only they made goes with them.
    QStringList kept;
    bool fileCode = false;
    for (const QString& word : std::as_const(words)) {
        if (word == QStringLiteral("%i")) {
            if (!entry.icon.isEmpty())
                kept << QStringLiteral("--icon") << QString(entry.icon).replace(QLatin1Char('%'), QStringLiteral("%%"));
            continue;
        }
        QString out;
        for (qsizetype i = 0; i < word.size(); ++i) {
            if (word[i] != QLatin1Char('%') || i + 1 == word.size()) {
                out += word[i];
                continue;
            }
            const QChar code = word[++i];
            if (QStringLiteral("%fFuUck").contains(code))
                out += QLatin1Char('%') + code;
            fileCode = fileCode || QStringLiteral("fFuU").contains(code);
        }
        if (!out.isEmpty())
            kept << out;
    }
    // A line without a field code gets the file at its end, through the same filling as a code
    // written there: after a shell's -c it would otherwise become the script itself.
    if (!fileCode && !file.isEmpty())
        kept << QStringLiteral("%f");
    const QList<CommandValue> values{
        {QStringLiteral("%%"), QStringLiteral("%"), false},
        {QStringLiteral("%f"), file},
        {QStringLiteral("%F"), file},
        {QStringLiteral("%u"), file},
        {QStringLiteral("%U"), file},
        {QStringLiteral("%c"), entry.name, false},
        {QStringLiteral("%k"), entry.path, false},
    };
    CommandArgs command = expandCommandWords(kept, values, true);
    if (command.program.isEmpty())
        return {};
    return command;
}
