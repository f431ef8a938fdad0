/*
 * Checks the text of printed headers in two steps: macros in a template are replaced from a fixed
 * set of values, and the filled edits are laid out as aligned pieces on one or two lines. Page
 * macros pass through the first step and get their numbers in a second one, when the page is
 * known.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "editor/export/PrintSetup.h"

namespace {
// Fixed values make the expansions predictable. An empty file stands for a document that was never
// saved.
PrintMacroSource source(const QString& file)
{
    PrintMacroSource s;
    s.userName = QStringLiteral("anna");
    s.computerName = QStringLiteral("gep");
    s.now = QDateTime(QDate(2024, 3, 5), QTime(8, 9));
    s.filePath = file;
    s.programDir = QStringLiteral("/opt/norvane");
    return s;
}
} // namespace

TEST(PrintMacros, EachMacroInAnyCase)
{
    QTemporaryDir dir;
    // The name itself contains a macro, which shows that inserted text is not expanded again.
    const QString file = dir.filePath(QStringLiteral("a$File$.txt"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The file has to exist by now, since the expected date is its real modification time in the
    // system's short format.
    const QString date = QLocale::system().toString(QFileInfo(file).lastModified(), QLocale::ShortFormat);
    const PrintMacroSource saved = source(file);
    const PrintMacroSource unsaved = source(QString());
    // The sources are held by reference, so both must outlive the table. Without a file, the name
    // is empty, the date is "-" and the path falls back to the program folder with a slash added.
    const struct
    {
        const PrintMacroSource& s;
        QString text;
        QString expected;
    } cases[] = {
        {saved, QStringLiteral("$UserName$@$computername$"), QStringLiteral("anna@gep")},
        {saved, QStringLiteral("$DATE$"), QLocale::system().toString(saved.now, QLocale::ShortFormat)},
        {saved, QStringLiteral("$PageNum$/$pagecount$"), QStringLiteral("$PAGENUM$/$PAGECOUNT$")},
        {saved, QStringLiteral("$Path$"), dir.path() + QLatin1Char('/')},
        // The longer name is not broken by "$Path$", and a file name holding a macro stays.
        {saved, QStringLiteral("$PathFile$"), file},
        {saved, QStringLiteral("$File$ ($FileDate$)"), QStringLiteral("a$File$.txt (") + date + QLatin1Char(')')},
        {unsaved, QStringLiteral("[$File$] $FileDate$ $Path$"), QStringLiteral("[] - /opt/norvane/")},
        {saved, QStringLiteral("$5 and $x$ $UserName$ $"), QStringLiteral("$5 and $x$ anna $")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(printmacros::expand(c.text, c.s), c.expected) << c.text.toStdString();
    // This takes the upper-case form that expand leaves behind, here for page 2 of 3.
    EXPECT_EQ(printmacros::fillPage(QStringLiteral("$PAGENUM$/$PAGECOUNT$"), 2, 3), QStringLiteral("2/3"));
}

TEST(PrintMacros, HeaderLinesFollowTheFilledEdits)
{
    const auto layout = [](std::array<QString, 4> texts) {
        PrintHeaderEdits edits;
        edits.texts = texts;
        QStringList out;
        for (const PrintHeaderText& t : headerLines(edits, source(QString())))
            out << QStringLiteral("%1%2:%3")
                       .arg(t.line)
                       .arg(t.align == Qt::AlignLeft        ? 'L'
                                : t.align == Qt::AlignRight ? 'R'
                                                            : 'C')
                       .arg(t.text);
        return out.join(QLatin1Char(' '));
    };
    EXPECT_EQ(layout({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}),
              QStringLiteral("1L:a 1C:b 2L:d 1R:c"));
    // Only the second-line edit: it goes to line 1; the right text is there even when empty.
    EXPECT_EQ(layout({QString(), QString(), QString(), QStringLiteral("$UserName$")}), QStringLiteral("1L:anna 1R:"));
    // With only the right edit filled, left and centre still come out as empty pieces, and there
    // is no second line.
    EXPECT_EQ(layout({QString(), QString(), QStringLiteral("r"), QString()}), QStringLiteral("1L: 1C: 1R:r"));
}
