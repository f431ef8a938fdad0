/*
 * Checks the expansion of variables in template text, the date patterns inside them, and the tags
 * composed for a dropped-in file name. Everything about the document, clipboard and templates is
 * passed in as plain values and callbacks, so no editor has to run. User name, program path and
 * year are asked from the running system, and the picture cases use real files because their sizes
 * are measured.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "utils/DateTimePattern.h"
#include "utils/FileRoutines.h"
#include "utils/TemplateVars.h"

namespace {
QString expand(const QString& text, const TemplateValues& values = {})
{
    return expandTemplateVariables(text, values);
}
} // namespace

TEST(TemplateVars, ReplacesVariablesWrittenExactly)
{
    TemplateValues context;
    // Without this flag the document's own values set below would count as empty.
    context.hasDocument = true;
    context.fileName = QStringLiteral("/srv/site/index.html");
    context.selectedText = QStringLiteral("kijelölt");
    context.wordAtCursor = QStringLiteral("szó");
    context.actualLine = QStringLiteral("a sor");
    context.language = QStringLiteral("PHP");
    context.clipboardText = QStringLiteral("vágólap");
    const QString user = userNameText();

    struct Case
    {
        QString in;
        QString out;
    };
    // "$SeletedText$" is the spelling that is matched, and "$SelectedText$" stays as plain text,
    // so correcting the name would break templates in use. A known variable without a value, like
    // "$WordAtMouse$" here, disappears, while an unknown one is left standing.
    const Case cases[] = {
        {QStringLiteral("[$SeletedText$]"), QStringLiteral("[kijelölt]")},
        {QStringLiteral("$File$ in $PathFile$"), QStringLiteral("index.html in /srv/site/index.html")},
        {QStringLiteral("$WordAtCursor$/$ActualLine$/$WordAtMouse$"), QStringLiteral("szó/a sor/")},
        {QStringLiteral("$UserName$ $USERNAME$"), user + QLatin1Char(' ') + user},
        // Only lower case: not replaced at all.
        {QStringLiteral("$username$ $date$"), QStringLiteral("$username$ $date$")},
        {QStringLiteral("$SelectedText$ $nothing$ $"), QStringLiteral("$SelectedText$ $nothing$ $")},
        {QStringLiteral("$ApplicationExe$"), QCoreApplication::applicationFilePath()},
        {QStringLiteral("$ActualProgLanguage$ $ClipboardText$"), QStringLiteral("PHP vágólap")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(expand(c.in, context), c.out) << c.in.toStdString();
    EXPECT_EQ(expand(QString(), context), QString());

    // "$Date$" present: its lower-case twin is replaced as well.
    const QString both = expand(QStringLiteral("$Date$|$date$"));
    EXPECT_FALSE(both.contains(QLatin1Char('$')));
    EXPECT_EQ(both.section(QLatin1Char('|'), 0, 0), both.section(QLatin1Char('|'), 1, 1));
}

TEST(TemplateVars, ValuesAreNeverExpandedAgain)
{
    TemplateValues context;
    context.hasDocument = true;
    context.fileName = QStringLiteral("/srv/$UserName$.html");
    context.selectedText = QStringLiteral("$UserName$ and $DateTimeToString(yyyy)$");
    // The inserted values look like variables themselves. Replacing one name after another over
    // the whole text would expand them too, so the result must be built in a way that never reads
    // inserted text again.
    EXPECT_EQ(expand(QStringLiteral("$SeletedText$ by $UserName$"), context),
              QStringLiteral("$UserName$ and $DateTimeToString(yyyy)$ by ") + userNameText());
    EXPECT_EQ(expand(QStringLiteral("$File$"), context), QStringLiteral("$UserName$.html"));
}

TEST(TemplateVars, DatePatterns)
{
    const QString year = QString::number(QDate::currentDate().year());
    EXPECT_EQ(expand(QStringLiteral("(c) $DateTimeToString(yyyy)$")), QStringLiteral("(c) ") + year);
    const QString two = expand(QStringLiteral("$DateTimeToString(yyyy)$-$DateTimeToString(yy)$"));
    // Each pattern in the text is expanded by itself: with 2026 this reads "2026-26".
    EXPECT_EQ(two, year + QLatin1Char('-') + year.right(2));
    // A missing closing dollar sign is accepted; the bracket ends the pattern.
    EXPECT_EQ(expand(QStringLiteral("x $DateTimeToString(yyyy)")), QStringLiteral("x ") + year);
    // The pattern token is case-sensitive to find, then replaced wherever it recurs.
    EXPECT_EQ(expand(QStringLiteral("$datetimetostring(yyyy)$")), QStringLiteral("$datetimetostring(yyyy)$"));

    // Day, month, minute and second have one digit and the milliseconds two, so padded and plain
    // forms differ: z gives 42 and zzz gives 042.
    const QDateTime t(QDate(2026, 3, 7), QTime(14, 5, 9, 42));
    struct Case
    {
        const char* pattern;
        const char* out;
    };
    // mm is the month, but right after hh it means minutes, so "hh:mm" gives 14:05 and not 14:03;
    // nn is minutes in the first row. am/pm turns hour 14 into 2. Text in either kind of quote is
    // copied without its quotes.
    const Case cases[] = {
        {"yyyy.mm.dd. hh:nn:ss", "2026.03.07. 14:05:09"},
        {"d.m.yy", "7.3.26"},
        {"hh:mm", "14:05"},
        {"h am/pm", "2 pm"},
        {"z|zzz", "42|042"},
        {"'yyyy' \"mm\" yyyy", "yyyy mm 2026"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatDateTimePattern(QString::fromLatin1(c.pattern), t), QString::fromLatin1(c.out)) << c.pattern;
    }
}

TEST(TemplateVars, ListAndNoDocument)
{
    const QStringList lines = templateVariableList().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.first(), QStringLiteral("$SeletedText$"));
    EXPECT_EQ(lines.at(lines.indexOf(QStringLiteral("$ActualProgLanguage$")) + 1), QStringLiteral("-"));
    EXPECT_TRUE(lines.contains(QStringLiteral("$DateTimeToString()$")));
    EXPECT_TRUE(lines.contains(QStringLiteral("$repeat_index$")));
    // Without a document the path file is the document folder and the file name empty; the
    // document's own values count as empty even when given.
    TemplateValues values;
    values.documentFolder = QStringLiteral("/home/u/norvane/");
    values.selectedText = QStringLiteral("kijelölt");
    EXPECT_EQ(expand(QStringLiteral("[$File$][$SeletedText$][$PathFile$]"), values), QStringLiteral("[][][/home/u/norvane/]"));
    // The folder comes back with its closing slash, so a template must not add another.
    EXPECT_EQ(expand(QStringLiteral("$Path$"), values), values.documentFolder);
}

TEST(TemplateVars, FileTags)
{
    FileTagInputs inputs;
    inputs.quoting = {true, QStringLiteral("\"")};
    inputs.browserPrefixes = QStringLiteral("http:// https:// ftp:// www.");
    // "N:" followed by the parameters, so the test sees what was asked.
    inputs.templates.filled = [](int n, const QString& parameters) { return QString::number(n) + QLatin1Char(':') + parameters; };
    // Only two rows have text here: 49 takes the quoted file name at its %s, and 23 closes a link.
    // Other numbers give an empty string.
    inputs.templates.plain = [](int n) {
        return n == 49 ? QStringLiteral("<link rel=stylesheet href=%s>") : n == 23 ? QStringLiteral("</a>") : QString();
    };
    QTemporaryDir site;
    // QTemporaryDir gives its path without a closing slash, so it is added here.
    inputs.documentFolder = site.path() + QLatin1Char('/');
    auto tag = [&](const QString& file, const QString& text, bool nameAsText, bool relative, bool forceLink) {
        return composeFileTag(file, text, nameAsText, relative, false, forceLink, inputs).code;
    };

    // The extension picks the row: css takes 49, js 32, php 33, a picture 20, and a pdf the plain
    // link of row 25.
    EXPECT_EQ(tag(QStringLiteral("a.css"), QString(), false, false, false), QStringLiteral("<link rel=stylesheet href=\"a.css\">"));
    EXPECT_EQ(tag(QStringLiteral("a.js"), QString(), false, false, false), QStringLiteral("32:|src=\"a.js\""));
    EXPECT_EQ(tag(QStringLiteral("inc.php"), QString(), false, false, false), QStringLiteral("33:|src=\"inc.php\"|"));
    // A picture on the web is not measured, so the parameters carry no width or height.
    EXPECT_EQ(tag(QStringLiteral("http://x.org/a.png"), QString(), false, false, false),
              QStringLiteral("20:name=|src=\"http://x.org/a.png\""));
    // The path is shortened against the document folder, and the bare file name becomes the link
    // text between row 25 and the closing row 23.
    EXPECT_EQ(tag(site.filePath(QStringLiteral("docs/a.pdf")), QString(), true, true, false),
              QStringLiteral("25:|href=\"docs/a.pdf\"a.pdf</a>"));
    // Forcing a link overrides the style sheet row that css would otherwise take.
    EXPECT_EQ(tag(QStringLiteral("a.css"), QStringLiteral("stílus"), false, false, true), QStringLiteral("25:|href=\"a.css\"stílus</a>"));
    EXPECT_EQ(tag(QString(), QStringLiteral("x"), false, false, false), QString());
    // Without templates the tag is the link text alone.
    FileTagInputs bare = inputs;
    bare.templates = {};
    EXPECT_EQ(composeFileTag(QStringLiteral("a.pdf"), QStringLiteral("x"), false, false, false, false, bare).code, QStringLiteral("x"));

    // A picture is measured from the file; one that cannot be read gives zero sizes.
    QImage image(7, 5, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it is filled before saving. Its sides differ, which
    // would show a swapped width and height.
    image.fill(Qt::red);
    // If saving failed, the checks below would test a missing picture instead.
    ASSERT_TRUE(image.save(site.filePath(QStringLiteral("p.png"))));
    // The bare name is found through documentFolder, not the current folder of the process.
    FileTag picture = composeFileTag(QStringLiteral("p.png"), QString(), false, false, false, false, inputs);
    EXPECT_EQ(picture.code, QStringLiteral("20:name=|src=\"p.png\"|width=7|height=5"));
    EXPECT_TRUE(picture.measured);
    EXPECT_FALSE(picture.unreadablePicture);
    QFile broken(site.filePath(QStringLiteral("b.png")));
    broken.open(QIODevice::WriteOnly);
    broken.write("not a picture");
    // Closed so that the bytes are on disk before the file is measured.
    broken.close();
    picture = composeFileTag(QStringLiteral("b.png"), QString(), false, false, false, false, inputs);
    EXPECT_EQ(picture.code, QStringLiteral("20:name=|src=\"b.png\"|width=0|height=0"));
    EXPECT_TRUE(picture.unreadablePicture);
    picture = composeFileTag(QStringLiteral("none.png"), QString(), false, false, false, false, inputs);
    // measured says only that sizes were looked for, not that they were found; unreadablePicture
    // is what tells a damaged file from a missing one.
    EXPECT_TRUE(picture.measured);
    EXPECT_FALSE(picture.unreadablePicture); // a missing picture is no unreadable one

    // An empty value drops the attribute altogether. The third argument adds a blank after it, and
    // a value that already has its quotes does not get a second pair.
    EXPECT_EQ(attributeText(QStringLiteral("alt"), QString(), true, inputs.quoting), QString());
    EXPECT_EQ(attributeText(QStringLiteral("width"), QStringLiteral("10"), true, inputs.quoting), QStringLiteral("width=\"10\" "));
    EXPECT_EQ(attributeText(QStringLiteral("alt"), QStringLiteral("\"x\""), false, inputs.quoting), QStringLiteral("alt=\"x\""));
    EXPECT_EQ(attributeText(QStringLiteral("width"), QStringLiteral("10"), false, ValueQuoting{}), QStringLiteral("width=10"));
}
