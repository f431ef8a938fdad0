/*
 * Exports and prints editors filled in memory, then reads the results back with outside tools:
 * unrtf for RTF, pdflatex for TeX, pdfinfo and pdftotext for PDF. Where a tool is missing the test
 * is skipped, but checks placed before the skip have already run. Printing goes to PDF files in a
 * temporary folder, either straight through DocPrinter or through a PrintPanel that passes its
 * range and setup to the printer. Panels keep their settings for the next one, so the tests that
 * print through a panel clear its header and footer fields before they rely on the output.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMimeData>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/control/EditorLook.h"

#include "ExportTestSupport.h"
#include "SourcePaths.h"
#include "HighlighterTestSupport.h"
#include "TestSupport.h"
#include "editor/control/DocPrinter.h"
#include "editor/export/ExportCommands.h"
#include "utils/TextPlaces.h"
#include "editor/export/Exporters.h"
#include "editor/export/StyledText.h"
#include "editor/highlight/HighlighterStore.h"
#include "core/ProgramFolders.h"
#include "core/TextTables.h"

using namespace exporttest;

TEST(Export, RtfKeepsEveryLineAndTheColours)
{
    DocEditor ed;
    fill(ed);
    const StyledText text = StyledText::fromEditor(&ed, false);
    // The styled copy must hold the editor's text unchanged before its looks matter; more than
    // five different looks show that the highlighting came along.
    EXPECT_EQ(text.plainText(), ed.buffer().text());
    EXPECT_GT(text.looks.size(), 5);
    const QByteArray rtf = Exporters::rtf(text, QStringLiteral("page"));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("\\red0\\green0\\blue160")); // the tag colour
    if (!have("unrtf"))
        GTEST_SKIP() << "unrtf is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.rtf"));
    QString error;
    ASSERT_TRUE(ExportCommands::exportToFile(&ed, ExportCommands::Rtf, path, QStringLiteral("out.rtf"), &error));
    const QString back = run(QStringLiteral("unrtf"), {QStringLiteral("--text"), path});
    // The tool writes the fall-back "?" of every character beyond ASCII.
    for (QString line : ed.buffer().text().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // The line is a copy, so it can be changed to what the tool prints: each UTF-16 unit above
        // 127 becomes "?", and a character stored as two units becomes two of them.
        for (QChar& c : line)
            if (c.unicode() > 127)
                c = QLatin1Char('?');
        EXPECT_TRUE(back.contains(line)) << line.toStdString() << "\n" << back.toStdString();
    }
}

TEST(Export, TexCompilesWhereTexIsInstalled)
{
    DocEditor ed;
    fill(ed);
    // The title holds an underscore, which TeX takes for a subscript sign and rejects in plain
    // text, so the compile run below also covers the escaping of the title.
    const QByteArray tex = Exporters::tex(StyledText::fromEditor(&ed, false), QStringLiteral("a_b"));
    // Braces, percent signs and backslashes are commands in TeX and must come out escaped. The
    // declared input encoding has to agree with the bytes that are written.
    EXPECT_TRUE(tex.contains("\\{50\\%\\}"));
    EXPECT_TRUE(tex.contains("\\textbackslash{}"));
    EXPECT_TRUE(tex.contains("\\usepackage[cp1250]{inputenc}"));
    if (!have("pdflatex"))
        GTEST_SKIP() << "pdflatex is not installed";
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("out.tex")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(tex);
    f.close();
    QProcess p;
    // pdflatex writes its PDF, log and auxiliary files into the working directory, so it runs
    // inside the temporary folder.
    p.setWorkingDirectory(dir.path());
    // In nonstop mode an error does not wait for a key press; it still shows in the exit code
    // checked below.
    p.start(QStringLiteral("pdflatex"), {QStringLiteral("-interaction=nonstopmode"), QStringLiteral("out.tex")});
    p.waitForFinished(120000);
    EXPECT_EQ(p.exitCode(), 0);
}

TEST(Print, PageRangeToPdf)
{
    DocEditor ed;
    sci(ed).setUtf8(true);
    QStringList lines;
    // Padding to three digits keeps each line from being part of another, so the first and last
    // line can be searched for in the printed text without a false hit.
    for (int i = 1; i <= 200; ++i)
        lines << QStringLiteral("line %1 of the document").arg(i, 3, 10, QLatin1Char('0'));
    ed.buffer().setText(lines.join(QLatin1Char('\n')));
    ed.look().setFont(QFont(QStringLiteral("Monospace"), 14)); // four pages or more
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    DocPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    const int pages = DocPrinter::pageCount(&ed, printer.pageLayout());
    // With at least four pages, page 3 is not the last one, so the last line must be missing from
    // the range 2 to 3.
    ASSERT_GE(pages, 4);
    PrintChoice choice;
    choice.range = PrintChoice::Pages;
    choice.fromPage = 2;
    choice.toPage = 3;
    // Both printers get the same title, so the text of the two printouts can be compared as a
    // whole even where the title is printed.
    printer.setTitle(QStringLiteral("doc.txt"));
    ASSERT_TRUE(printer.print(&ed, choice));
    if (!have("pdfinfo") || !have("pdftotext"))
        GTEST_SKIP() << "poppler-utils are not installed";
    // The line break after the 2 keeps page counts such as 20 from matching.
    EXPECT_TRUE(run(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // The two pages are pages 2 and 3 of the whole document printed the same way.
    DocPrinter all;
    all.setOutputFormat(QPrinter::PdfFormat);
    all.setOutputFileName(dir.filePath(QStringLiteral("all.pdf")));
    all.setTitle(QStringLiteral("doc.txt"));
    ASSERT_TRUE(all.print(&ed, PrintChoice()));
    const QStringList allPages =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), dir.filePath(QStringLiteral("all.pdf")), QStringLiteral("-")})
            .split(QLatin1Char('\f'));
    ASSERT_GE(allPages.size(), 4);
    // pdftotext ends each page with a form feed, which the split removes, so it is put back after
    // both pages. Indexes 1 and 2 are pages 2 and 3.
    EXPECT_EQ(text, allPages.at(1) + QLatin1Char('\f') + allPages.at(2) + QLatin1Char('\f'));
    EXPECT_FALSE(text.contains(lines.first()));
    EXPECT_FALSE(text.contains(lines.last()));
}

TEST(Print, PanelStartsWithTheSelectionOrTheWholeDocument)
{
    PrintChoice last;
    last.range = PrintChoice::Selection;
    last.fromPage = 9;
    // The last choice was a selection, but nothing is selected now, so the range falls back to the
    // whole document. The start page 9 is beyond the 4 pages there are.
    PrintChoice c = DocPrinter::initialChoice(last, false, 4);
    EXPECT_EQ(c.range, PrintChoice::Whole);
    EXPECT_EQ(c.fromPage, 4); // lowered to the page count
    EXPECT_EQ(c.toPage, 4);
    // The choice passed in now says whole document, yet an existing selection takes precedence
    // over it.
    c = DocPrinter::initialChoice(c, true, 4);
    EXPECT_EQ(c.range, PrintChoice::Selection);
}

TEST(Print, WordWrapLeavesHighlightersAlone)
{
    DocEditor a, b;
    a.look().setLexer(HighlighterStore::builtinLexer(4, &a));
    // The pointer is kept to check that switching the wrap leaves the very same lexer object in
    // place. The second editor has no lexer and must not be given one.
    QsciLexer* before = a.look().lexer();
    ExportCommands::setWordWrap(true, {&a, &b});
    EXPECT_EQ(sci(a).wrapMode(), QsciScintilla::WrapWord);
    EXPECT_EQ(a.look().lexer(), before);
    EXPECT_EQ(b.look().lexer(), nullptr);
    ExportCommands::setWordWrap(false, {&a, &b});
    EXPECT_EQ(sci(b).wrapMode(), QsciScintilla::WrapNone);
}

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include "editor/export/PrintPanel.h"
#include "ScintillaOf.h"

TEST(Print, PanelPreselectsTheSelectionAndPrintsItsRange)
{
    DocEditor ed;
    ed.look().setMarginWidth(0, 0); // the printout shows the text alone, without line numbers
    QStringList lines;
    for (int i = 1; i <= 200; ++i)
        lines << QStringLiteral("row %1").arg(i);
    ed.buffer().setText(lines.join(QLatin1Char('\n')));
    PrintChoice last;
    // This page is past the end of the document; the panel must lower it to its own page count.
    last.fromPage = 99;
    {
        // Nothing is selected yet, so the choice for the selection is disabled and the one for the
        // whole document is checked. The panel is gone at the end of the block, before the
        // selection is made.
        PrintPanel panel(&ed, QStringLiteral("t"), last);
        EXPECT_FALSE(panel.findChild<QRadioButton*>(QStringLiteral("chk_print1"))->isEnabled());
        EXPECT_TRUE(panel.findChild<QRadioButton*>(QStringLiteral("chk_print5"))->isChecked());
        EXPECT_EQ(panel.findChild<QSpinBox*>(QStringLiteral("edtprint13"))->value(), panel.pageCount());
    }
    // Lines count from 0, so this reaches from row 11 into row 13 and ends after its first three
    // characters. The printout still holds "row 13" in full, because a selection is printed as
    // whole lines.
    sci(ed).setSelection(10, 0, 12, 3);
    PrintPanel panel(&ed, QStringLiteral("t"), last);
    EXPECT_TRUE(panel.findChild<QRadioButton*>(QStringLiteral("chk_print1"))->isChecked());
    // The text alone: no header, footer or line numbers.
    for (int tag = 1; tag <= 8; ++tag)
        panel.headerEdit(tag)->clear();
    panel.findChild<QCheckBox*>(QStringLiteral("chk_print2"))->setChecked(false);
    QTemporaryDir dir;
    DocPrinter pdf;
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(dir.filePath(QStringLiteral("sel.pdf")));
    ASSERT_TRUE(panel.printChosenRange(&pdf));
    if (!have("pdftotext"))
        GTEST_SKIP() << "poppler-utils are not installed";
    const QString text = run(QStringLiteral("pdftotext"), {dir.filePath(QStringLiteral("sel.pdf")), QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("row 11")));
    EXPECT_TRUE(text.contains(QStringLiteral("row 13")));
    // The line break tells row 10 from rows 100 to 109, which begin with the same characters.
    EXPECT_FALSE(text.contains(QStringLiteral("row 10\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("row 14"))) << text.toStdString();

    // Only "ow " is selected, and again the whole line is expected.
    sci(ed).setSelection(20, 1, 20, 4);                // one line
    PrintPanel single(&ed, QStringLiteral("t"), last); // the panel kept its settings
    EXPECT_TRUE(single.headerEdit(1)->text().isEmpty());
    // The same printer is used again and writes over the former PDF, so the text read next is that
    // of this selection alone.
    ASSERT_TRUE(single.printChosenRange(&pdf));
    const QString one = run(QStringLiteral("pdftotext"), {dir.filePath(QStringLiteral("sel.pdf")), QStringLiteral("-")});
    // Trimming also takes off the form feed that pdftotext writes after the page.
    EXPECT_EQ(one.trimmed(), QStringLiteral("row 21"));
}

// The immediate print without a default printer blamed the highlighting ("A nyomtatás nem
// sikerült! ... Színkiemelés nélküli nyomtatás"): it says that there is no default printer and
// sends nothing.
TEST(Print, PrintingAtOnceWithoutAPrinterSaysSoAndSendsNothing)
{
    // The case needs a system without a default printer; with one, the call below would start a
    // real print job.
    if (!QPrinterInfo::defaultPrinterName().isEmpty())
        GTEST_SKIP() << "a default printer is installed";
    FakeMessages messages;
    DocEditor ed;
    ed.buffer().setText(QStringLiteral("one\ntwo\n"));
    ExportCommands::printDocument(&ed, true, QStringLiteral("doc"));
    // The count must stop the test when it is wrong, since taking the first element of an empty
    // list is not allowed.
    ASSERT_EQ(messages.shown.size(), 1);
    // The expected text is built from the same message table as the real one, with two line breaks
    // put in its place, so the check does not depend on the wording.
    EXPECT_EQ(messages.shown.first().text, fillPlaces(nrv::texts().message(187), QStringLiteral("\n\n")));
}

namespace {
// Builds lines numbered from 1 without a line break after the last, so the editor has exactly as
// many lines as asked for.
QString numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("text line %1").arg(i);
    return lines.join(QLatin1Char('\n'));
}
} // namespace

TEST(Print, HeaderAndFooterMacrosOnEveryPage)
{
    if (!have("pdftotext"))
        GTEST_SKIP() << "poppler-utils are not installed";
    DocEditor ed;
    ed.buffer().setText(numberedLines(150));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.txt"));
    PrintPanel panel(&ed, QStringLiteral("report.txt - Norvane"), PrintChoice(), nullptr, file);
    for (int tag = 1; tag <= 8; ++tag)
        panel.headerEdit(tag)->clear();
    // The macros are replaced while printing: the file name comes from the path given to the
    // panel, and the page number must be worked out anew for each page.
    panel.headerEdit(1)->setText(QStringLiteral("$File$"));
    panel.headerEdit(7)->setText(QStringLiteral("$PageNum$/$PageCount$"));
    EXPECT_TRUE(panel.findChild<QGroupBox*>(QStringLiteral("grp_print1"))->isChecked());
    EXPECT_EQ(panel.findChild<QLineEdit*>(QStringLiteral("edtprint10"))->text(), QStringLiteral("17"));
    panel.findChild<QGroupBox*>(QStringLiteral("grp_print3"))->setChecked(true);
    panel.setPrintFont(QFont(QStringLiteral("Monospace"), 14)); // a few pages
    panel.applySetup();
    DocPrinter pdf;
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(dir.filePath(QStringLiteral("h.pdf")));
    ASSERT_TRUE(panel.printChosenRange(&pdf));
    // The empty part after the last form feed is dropped, so the number of parts equals the number
    // of pages. This count is then compared with what the page count macro printed.
    const QStringList pages =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), dir.filePath(QStringLiteral("h.pdf")), QStringLiteral("-")})
            .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    const int count = int(pages.size());
    ASSERT_GE(count, 3);
    for (int p = 0; p < count; ++p) {
        EXPECT_TRUE(pages.at(p).contains(QStringLiteral("report.txt"))) << p;
        // Pages are counted from 1 in the print and from 0 in the list: with four pages, index 0
        // must contain "1/4".
        EXPECT_TRUE(pages.at(p).contains(QStringLiteral("%1/%2").arg(p + 1).arg(count))) << pages.at(p).toStdString();
    }

    // A "to" page past the end prints up to the last page.
    panel.findChild<QRadioButton*>(QStringLiteral("chk_print4"))->setChecked(true);
    panel.findChild<QSpinBox*>(QStringLiteral("edtprint13"))->setValue(2);
    panel.findChild<QSpinBox*>(QStringLiteral("edtprint14"))->setValue(99);
    ASSERT_TRUE(panel.printChosenRange(&pdf));
    const QString tail = run(QStringLiteral("pdftotext"), {dir.filePath(QStringLiteral("h.pdf")), QStringLiteral("-")});
    // The first page is left out while the total in the footer stays that of the whole document.
    // The search works with fewer than 11 pages, because "11/11" would contain "1/11".
    EXPECT_FALSE(tail.contains(QStringLiteral("1/%1").arg(count)));
    EXPECT_TRUE(tail.contains(QStringLiteral("2/%1").arg(count)));
    // Both places have the same number and are filled by one argument, so four pages give "4/4".
    EXPECT_TRUE(tail.contains(QStringLiteral("%1/%1").arg(count)));
    EXPECT_TRUE(tail.contains(QStringLiteral("text line 150")));
}

TEST(Print, PageCountFollowsMarginsAndFont)
{
    if (!have("pdfinfo"))
        GTEST_SKIP() << "poppler-utils are not installed";
    DocEditor ed;
    ed.buffer().setText(numberedLines(300));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("c.pdf"));
    // Prints the document with the given margins and font size and returns the number of pages in
    // the PDF. On the way it checks that number twice, against the count DocPrinter works out and
    // against an estimate from the line height.
    const auto pages = [&](int topBottomMm, int pointSize) {
        PrintSetup setup;
        setup.setMargins = true;
        // The order is left, top, right, bottom, so the sides stay at 10 mm and only the height of
        // the text area changes.
        setup.margins = QMarginsF(10, topBottomMm, 10, topBottomMm);
        setup.font = QFont(QStringLiteral("Monospace"), pointSize);
        setup.fontSet = true;
        DocPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // A fixed paper size keeps the result independent of the default paper of the system.
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setSetup(setup);
        EXPECT_TRUE(printer.print(&ed, PrintChoice()));
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run(QStringLiteral("pdfinfo"), {path}));
        // If pdfinfo gives no page line, the capture is empty and the number becomes 0, which
        // fails the comparisons below.
        const int printed = m.captured(1).toInt();
        // The page count the panel shows is the printed one.
        EXPECT_EQ(DocPrinter::pageCount(&ed, printer.pageLayout(), setup), printed);
        // As many pages as the lines need at the font's line height in the area left by the margins.
        const QFontMetricsF fm(setup.font, &printer);
        const double area = printer.pageLayout().paintRectPixels(printer.resolution()).height();
        // The line height is rounded up to whole pixels and a line that fits only in part is not
        // counted. An area of 9000 pixels and a line height of 199.5 give 9000 / 200 = 45 lines
        // per page, so 300 lines need 6.67 and thus 7 pages; one page more or less is accepted.
        const int perPage = int(area / std::ceil(fm.ascent() + fm.descent()));
        EXPECT_NEAR(printed, std::ceil(300.0 / perPage), 1) << perPage;
        return printed;
    };
    const int roomy = pages(10, 10);
    // On A4, 297 mm high, margins of 10 mm leave 277 mm for text and margins of 60 mm leave 177
    // mm, so the same 300 lines need more pages. The larger font has the same effect through
    // taller lines.
    EXPECT_GT(pages(60, 10), roomy);
    EXPECT_GT(pages(10, 16), roomy);
}
