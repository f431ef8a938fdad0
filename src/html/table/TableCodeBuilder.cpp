/*
 * Turns the table settings and the grid into lines of table code: a start tag filled from a
 * template, one line per grid row, and the end tag. build first checks the size and number
 * settings and the background image; a failed check returns with the problems listed, ok false and
 * no lines. The cell loop hands one break flag through cellContent along a row and starts afresh
 * on the next. previewPage wraps the finished lines in a bare page.
 */
#include "html/table/TableCodeBuilder.h"

#include <QDir>
#include <QFileInfo>

#include "core/TextTables.h"
#include "html/CodeTemplateFill.h"
#include "html/table/CellAttributes.h"
#include "html/table/TableModel.h"

namespace tableCode {
namespace {
// Surrounding blanks are accepted, blank text is refused. `value` is written even on failure, then
// with 0, so use it after a true result.
bool isInteger(const QString& text, int* value = nullptr)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (value)
        *value = v;
    return ok && !text.trimmed().isEmpty();
}
} // namespace

// Replaces a run of CR and LF characters by one lineBreak: the first uses up the flag, the rest
// are skipped until another character sets it again. "a", CR LF, CR LF, "b" thus gives a, one
// break, b. Empty text returns the filler and leaves the flag as it was.
QString cellContent(const QString& text, const QString& filler, const QString& lineBreak, bool& breakPending)
{
    if (text.isEmpty())
        return filler;
    QString out;
    for (const QChar ch : text) {
        if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
            if (breakPending) {
                out += lineBreak;
                breakPending = false;
            }
            continue;
        }
        out += ch;
        breakPending = true;
    }
    return out;
}

TableCode build(const TableModel& model, const TableSettings& s, const TableTemplates& templates, bool preview, const QString& baseFolder)
{
    TableCode code;
    const auto& texts = nrv::texts();
    const QString fix = QLatin1Char(' ') + texts.message(53);
    int rows = 0, columns = 0;
    bool failed = false;
    const auto fail = [&](int message) {
        code.problems.append({texts.message(message) + fix, MessageLevel::Information});
        failed = true;
    };
    if (!isInteger(s.rows, &rows) || rows < 1)
        fail(52);
    else if (!isInteger(s.columns, &columns) || columns < 1)
        fail(54);
    else {
        // Blank is allowed here, unlike for rows and columns. The loop stops at the first bad
        // number, so one number problem is reported at a time.
        const std::pair<const QString*, int> numbers[] = {
            {&s.border, 55}, {&s.padding, 56}, {&s.spacing, 57}, {&s.width, 58}, {&s.height, 59}};
        for (const auto& [text, message] : numbers)
            if (!text->trimmed().isEmpty() && !isInteger(*text)) {
                fail(message);
                break;
            }
    }
    const QString imagePath = QDir(baseFolder).absoluteFilePath(s.image);
    // The background image is checked whatever the numbers gave.
    if (s.imageOn && (s.image.trimmed().isEmpty() || !QFileInfo(imagePath).isFile())) {
        code.problems.append(
            {texts.message(60) + QStringLiteral("\n") + imagePath + QStringLiteral("\n\n") + texts.message(53), MessageLevel::Error});
        failed = true;
    }
    if (failed)
        return code;

    const auto q = [&](const QString& x) { return quoteValue(x, QStringLiteral(" "), templates.quoting); };
    const auto raw = [&](int n) { return templates.body ? templates.body(n) : QString(); };
    // Markers the table code gives no value vanish from the row, cell and filler templates.
    const auto body = [&](int n) { return codeTemplate::bare(raw(n)); };
    QString align;
    if (s.alignOn) {
        static const char* const defaults[] = {"left", "center", "right"};
        // Values other than 1 and 2 fall back to 0, left.
        const int a = s.align >= 1 && s.align <= 2 ? s.align : 0;
        align = codeTemplate::listValue(templates.valuesLine ? templates.valuesLine(7) : QString(), a, QLatin1String(defaults[a]));
    }
    // 50 with widthPercent becomes 50%; an empty width stays empty rather than a lone percent
    // sign.
    const QString width = s.width.isEmpty() ? QString() : s.width + (s.widthPercent ? QStringLiteral("%") : QString());
    const QString height = s.height.isEmpty() ? QString() : s.height + (s.heightPercent ? QStringLiteral("%") : QString());
    const QString background = s.imageOn && !s.image.isEmpty() ? (preview ? imagePath : s.image) : QString();
    const QString parameters = QStringLiteral("|align=") + q(align) + QStringLiteral("|width=") + q(width) + QStringLiteral("|border=")
        + q(s.border) + QStringLiteral("|cellspacing=") + q(s.spacing) + QStringLiteral("|cellpadding=") + q(s.padding)
        + QStringLiteral("|height=") + q(height) + QStringLiteral("|bordercolor=") + q(cellAttributes::colourValue(s.borderColour))
        + QStringLiteral("|bgcolor=") + q(s.colourOn ? cellAttributes::colourValue(s.colour) : QString()) + QStringLiteral("|background=")
        + q(background);
    QString start = codeTemplate::fill(raw(30), parameters, templates.quoting);
    // A template that carries its end tag too gives only its start tag here: the rows follow it.
    if (const int gt = start.indexOf(QLatin1Char('>')); gt >= 0 && start.indexOf(QLatin1Char('<'), gt) >= 0)
        start = start.left(gt + 1);
    // The place for the extra attributes is found by stepping back from the last closing bracket
    // over a slash and then over blanks, so they follow the last attribute. Without a closing
    // bracket they go at the end.
    if (!s.otherAttributes.isEmpty()) {
        qsizetype end = start.lastIndexOf(QLatin1Char('>'));
        if (end < 0)
            end = start.size();
        if (end > 0 && start.at(end - 1) == QLatin1Char('/'))
            --end;
        while (end > 0 && start.at(end - 1).isSpace())
            --end;
        start.insert(end, QLatin1Char(' ') + s.otherAttributes);
    }
    code.lines.append(start);

    const QString filler = s.fillEmpty ? body(8) : QString();
    const QString lineBreak = s.breakLines ? body(7) : QString();
    const QString rowOpen = codeTemplate::part(body(50), false), rowClose = codeTemplate::part(body(50), true);
    const QString cellOpen = codeTemplate::part(body(51), false, true), cellClose = codeTemplate::part(body(51), true);
    // The size comes from the model; the counts in the settings were only checked above.
    for (int r = 0; r < model.rows(); ++r) {
        QString line = rowOpen;
        bool breakPending = true;
        for (int c = 0; c < model.columns(); ++c) {
            const QString attributes = model.attributes(c, r);
            line += cellOpen;
            // Attribute text may come with or without a leading blank; it is added where missing,
            // so that tag name and attributes do not run together.
            if (!attributes.isEmpty() && !attributes.startsWith(QLatin1Char(' ')))
                line += QLatin1Char(' ');
            const QString text = model.text(c, r);
            // With keepCellTexts the text bypasses cellContent: CR LF becomes LF, and neither
            // filler nor break is put in.
            line += attributes + QLatin1Char('>')
                + (s.keepCellTexts ? QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                   : cellContent(text, filler, lineBreak, breakPending))
                + cellClose;
        }
        code.lines.append(line + rowClose);
    }
    code.lines.append(codeTemplate::part(body(52), true));
    code.ok = true;
    return code;
}

// After a failed build there are no lines, and the page has an empty body.
QString previewPage(const TableCode& code)
{
    QStringList lines{QStringLiteral("<html><body>")};
    lines += code.lines;
    lines.append(QStringLiteral("</body></html>"));
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace tableCode
