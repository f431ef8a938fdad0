/*
 * Reads the meaning of an output line from its text alone, so a list need only store the strings.
 * lookOf decides how a line is drawn, while positionOf and blockFileOf together give the place a
 * message points to: the first reads the line itself, the second searches upwards for the block
 * around it. The block lines are built and recognised with one shared prefix, which keeps both
 * sides in step.
 */
#include "tools/output/OutputLines.h"

#include <QRegularExpression>

namespace outputlines {

namespace {
const QString kMessagePrefix = QStringLiteral("|1|");
const QString kBlockPrefix = QStringLiteral("|[Tidy - ");

bool isHexColour(const QString& text)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{6}$"));
    return hex.match(text).hasMatch();
}
} // namespace

LineLook lookOf(const QString& line)
{
    LineLook look;
    // This test has to come first: a message line also fits the "|colour|text" form below and
    // would be drawn as a plain info line there.
    if (line.startsWith(kMessagePrefix)) {
        QString rest = line.mid(kMessagePrefix.size());
        const QString lower = rest.toLower();
        look.boldMarker = true;
        // Severity is tested from the worst down, so a line holding several of these words takes
        // the gravest.
        if (lower.contains(QStringLiteral(" error: "))) {
            look.tone = Tone::Error;
            look.marker = QStringLiteral("!");
        } else if (lower.contains(QStringLiteral(" warning: "))) {
            look.tone = Tone::Warning;
            look.marker = QStringLiteral("?");
        } else if (lower.contains(QStringLiteral(" info: "))) {
            look.tone = Tone::Info;
            look.marker = QStringLiteral("*");
        }
        // The marker already tells the severity, so the word goes: "[3,5] - Warning: text" is
        // shown as "[3,5] - text" behind a "?".
        for (const char* word : {"Warning: ", "Info: ", "Error: "})
            rest.replace(QStringLiteral("] - ") + QLatin1String(word), QStringLiteral("] - "), Qt::CaseInsensitive);
        look.text = rest;
        return look;
    }
    if (line.startsWith(QLatin1Char('|'))) {
        const QString rest = line.mid(1);
        // "|ff0000|done" gives the colour ff0000 and the text " done". A block line usually has no
        // second bar, so all of it after the first is shown in the info tone.
        const qsizetype bar = rest.indexOf(QLatin1Char('|'));
        const QString colour = bar < 0 ? QString() : rest.left(bar);
        look.text = QStringLiteral(" ") + (bar < 0 ? rest : rest.mid(bar + 1));
        if (isHexColour(colour)) {
            look.tone = Tone::Custom;
            look.colour = colour;
        } else {
            look.tone = Tone::Info;
        }
        return look;
    }
    look.text = line;
    return look;
}

QString blockOpening(const QString& configuration, const QString& fileName)
{
    return kBlockPrefix + configuration + QStringLiteral("]> ") + fileName;
}

QString blockClosing(const QString& configuration, const QString& fileName)
{
    return kBlockPrefix + configuration + QStringLiteral("]< ") + fileName;
}

bool isBlockOpening(const QString& line)
{
    return line.startsWith(kBlockPrefix) && line.indexOf(QStringLiteral("> "), 1) > 0;
}

std::optional<Position> positionOf(const QString& line)
{
    if (!line.startsWith(kMessagePrefix + QLatin1Char('[')))
        return std::nullopt;
    const QString rest = line.mid(kMessagePrefix.size() + 1);
    const qsizetype comma = rest.indexOf(QLatin1Char(','));
    const qsizetype close = rest.indexOf(QLatin1Char(']'));
    if (comma < 0 || close < comma)
        return std::nullopt;
    bool lineOk = false, columnOk = false;
    const int row = rest.left(comma).toInt(&lineOk);
    const int column = rest.mid(comma + 1, close - comma - 1).toInt(&columnOk);
    if (!lineOk)
        return std::nullopt;
    return Position{row, columnOk ? column : 0};
}

QString blockFileOf(const QStringList& lines, int index)
{
    // A closing line has the same prefix and stops the search too, but holds "]< " instead of "]>
    // ", so lines after a finished block belong to no file.
    for (int i = std::min(index, int(lines.size()) - 1); i >= 0; --i)
        if (lines[i].startsWith(kBlockPrefix)) {
            const qsizetype at = lines[i].indexOf(QStringLiteral("]> "));
            return at < 0 ? QString() : lines[i].mid(at + 3).trimmed();
        }
    return {};
}

int nextError(const QStringList& lines, int from, bool forward)
{
    const int step = forward ? 1 : -1;
    // The start line itself is not tested and the search does not wrap; -1 going forward, or the
    // line count going back, covers the whole list.
    for (int i = from + step; i >= 0 && i < lines.size(); i += step) {
        const QString lower = lines[i].toLower();
        if (lower.startsWith(QLatin1Char('|')) && lower.contains(QStringLiteral("] - error: ")))
            return i;
    }
    return -1;
}

int nextBlock(const QStringList& lines, int from, bool forward)
{
    const int step = forward ? 1 : -1;
    for (int i = from + step; i >= 0 && i < lines.size(); i += step)
        if (isBlockOpening(lines[i]))
            return i;
    return -1;
}

QString searchTextOf(const QString& line)
{
    // In a message line the first ": " is normally the one after the severity, so "|1|[3,5] -
    // Warning: missing tag" gives "missing tag".
    const qsizetype at = line.indexOf(QStringLiteral(": "));
    return at < 0 ? QString() : line.mid(at + 2).trimmed();
}

} // namespace outputlines
