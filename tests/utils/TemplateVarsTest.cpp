#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "RoutineFakes.h"
#include "TestSupport.h"
#include "utils/DateTimePattern.h"
#include "utils/FileRoutines.h"
#include "utils/ProgramFolders.h"
#include "utils/TemplateVars.h"

TEST(TemplateVars, ReplacesVariablesWrittenExactly)
{
    TempProgramFolder program;
    FakeRoutineContext context;
    context.document = true;
    context.fileName = QStringLiteral("/srv/site/index.html");
    context.selection = QStringLiteral("kijelölt");
    context.word = QStringLiteral("szó");
    context.line = QStringLiteral("a sor");
    const QString user = GetUserNameText();

    struct Case { QString in; QString out; };
    const Case cases[] = {
        {QStringLiteral("[$SeletedText$]"), QStringLiteral("[kijelölt]")},
        {QStringLiteral("$File$ in $PathFile$"), QStringLiteral("index.html in /srv/site/index.html")},
        {QStringLiteral("$WordAtCursor$/$ActualLine$/$WordAtMouse$"), QStringLiteral("szó/a sor/")},
        {QStringLiteral("$UserName$ $USERNAME$"), user + QLatin1Char(' ') + user},
        // Only lower case: not replaced at all.
        {QStringLiteral("$username$ $date$"), QStringLiteral("$username$ $date$")},
        {QStringLiteral("$SelectedText$ $nothing$ $"), QStringLiteral("$SelectedText$ $nothing$ $")},
        {QStringLiteral("$ApplicationExe$"), QCoreApplication::applicationFilePath()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpandTemplateVars(c.in), c.out) << c.in.toStdString();
    EXPECT_EQ(ExpandTemplateVars(QString()), QString());

    // "$Date$" present: its lower-case twin is replaced as well.
    const QString both = ExpandTemplateVars(QStringLiteral("$Date$|$date$"));
    EXPECT_FALSE(both.contains(QLatin1Char('$')));
    EXPECT_EQ(both.section(QLatin1Char('|'), 0, 0), both.section(QLatin1Char('|'), 1, 1));
}

TEST(TemplateVars, ValuesAreNeverExpandedAgain)
{
    FakeRoutineContext context;
    context.document = true;
    context.fileName = QStringLiteral("/srv/$UserName$.html");
    context.selection = QStringLiteral("$UserName$ and $DateTimeToString(yyyy)$");
    EXPECT_EQ(ExpandTemplateVars(QStringLiteral("$SeletedText$ by $UserName$")),
              QStringLiteral("$UserName$ and $DateTimeToString(yyyy)$ by ") + GetUserNameText());
    EXPECT_EQ(ExpandTemplateVars(QStringLiteral("$File$")), QStringLiteral("$UserName$.html"));
}

TEST(TemplateVars, DatePatterns)
{
    const QString year = QString::number(QDate::currentDate().year());
    EXPECT_EQ(ExpandTemplateVars(QStringLiteral("(c) $DateTimeToString(yyyy)$")), QStringLiteral("(c) ") + year);
    const QString two = ExpandTemplateVars(QStringLiteral("$DateTimeToString(yyyy)$-$DateTimeToString(yy)$"));
    EXPECT_EQ(two, year + QLatin1Char('-') + year.right(2));
    EXPECT_EQ(ExpandTemplateVars(QStringLiteral("x $DateTimeToString(yyyy)")), QStringLiteral("x ") + year);
    // The pattern token is case-sensitive to find, then replaced wherever it recurs.
    EXPECT_EQ(ExpandTemplateVars(QStringLiteral("$datetimetostring(yyyy)$")), QStringLiteral("$datetimetostring(yyyy)$"));

    const QDateTime t(QDate(2026, 3, 7), QTime(14, 5, 9, 42));
    struct Case { const char* pattern; const char* out; };
    const Case cases[] = {
        {"yyyy.mm.dd. hh:nn:ss", "2026.03.07. 14:05:09"},
        {"d.m.yy", "7.3.26"},
        {"hh:mm", "14:05"},
        {"h am/pm", "2 pm"},
        {"z|zzz", "42|042"},
        {"'yyyy' \"mm\" yyyy", "yyyy mm 2026"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatDateTimePattern(QString::fromLatin1(c.pattern), t), QString::fromLatin1(c.out)) << c.pattern;
    }
}

TEST(TemplateVars, ListAndNoDocument)
{
    TempProgramFolder program;
    const QString list = ExpandTemplateVars(QString(), true);
    const QStringList lines = list.split(QLatin1Char('\n'));
    EXPECT_EQ(lines.first(), QStringLiteral("$SeletedText$"));
    EXPECT_EQ(lines.at(lines.indexOf(QStringLiteral("$ActualProgLanguage$")) + 1), QStringLiteral("-"));
    EXPECT_TRUE(lines.contains(QStringLiteral("$DateTimeToString()$")));
    EXPECT_TRUE(lines.contains(QStringLiteral("$repeat_index$")));
    // Without a document the path file is the data folder and the file name empty.
    EXPECT_EQ(ExpandTemplateVars(QStringLiteral("[$File$][$SeletedText$]")), QStringLiteral("[][]"));
    EXPECT_EQ(ExpandTemplateVars(QStringLiteral("$Path$")), ProgramFolders::dataDir() + QLatin1Char('/'));
}

TEST(TemplateVars, FileTags)
{
    FakeSettings settings;
    settings.values[147] = QStringLiteral("1");
    settings.values[148] = QStringLiteral("\"");
    settings.values[354] = QStringLiteral("http:// https:// ftp:// www.");
    FakeRoutineContext context;
    context.templates[49] = QStringLiteral("<link rel=stylesheet href=%s>");
    context.templates[23] = QStringLiteral("</a>");
    QTemporaryDir site;
    context.document = true;
    context.fileName = site.filePath(QStringLiteral("index.html"));

    EXPECT_EQ(BuildFileTag(QStringLiteral("a.css"), QString(), false, false, false, false, false),
              QStringLiteral("<link rel=stylesheet href=\"a.css\">"));
    EXPECT_EQ(BuildFileTag(QStringLiteral("a.js"), QString(), false, false, false, false, false),
              QStringLiteral("32:|src=\"a.js\""));
    EXPECT_EQ(BuildFileTag(QStringLiteral("inc.php"), QString(), false, false, false, false, false),
              QStringLiteral("33:|src=\"inc.php\"|"));
    EXPECT_EQ(BuildFileTag(QStringLiteral("http://x.org/a.png"), QString(), false, false, false, false, false),
              QStringLiteral("20:name=|src=\"http://x.org/a.png\""));
    EXPECT_EQ(BuildFileTag(site.filePath(QStringLiteral("docs/a.pdf")), QString(), true, false, true, false, false),
              QStringLiteral("25:|href=\"docs/a.pdf\"a.pdf</a>"));
    EXPECT_EQ(BuildFileTag(QStringLiteral("a.css"), QStringLiteral("stílus"), false, false, false, false, true),
              QStringLiteral("25:|href=\"a.css\"stílus</a>"));
    EXPECT_EQ(BuildFileTag(QString(), QStringLiteral("x"), false, false, false, false, false), QString());

    // A picture is measured from the file; one that cannot be read gives zero sizes.
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(site.filePath(QStringLiteral("p.png"))));
    EXPECT_EQ(BuildFileTag(QStringLiteral("p.png"), QString(), false, false, false, false, false),
              QStringLiteral("20:name=|src=\"p.png\"|width=7|height=5"));
    FakeMessages messages;
    QFile broken(site.filePath(QStringLiteral("b.png")));
    broken.open(QIODevice::WriteOnly);
    broken.write("not a picture");
    broken.close();
    EXPECT_EQ(BuildFileTag(QStringLiteral("b.png"), QString(), false, false, false, false, false),
              QStringLiteral("20:name=|src=\"b.png\"|width=0|height=0"));
    EXPECT_EQ(messages.shown.last().level, 1);

    EXPECT_EQ(AttributeText(QStringLiteral("alt"), QString(), true), QString());
    EXPECT_EQ(AttributeText(QStringLiteral("width"), QStringLiteral("10"), true), QStringLiteral("width=\"10\" "));
    EXPECT_EQ(AttributeText(QStringLiteral("alt"), QStringLiteral("\"x\""), false), QStringLiteral("alt=\"x\""));
    settings.values[147] = QStringLiteral("0");
    EXPECT_EQ(AttributeText(QStringLiteral("width"), QStringLiteral("10"), false), QStringLiteral("width=10"));
}
