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

#include "ExportTestSupport.h"
#include "SourcePaths.h"
#include "HighlighterTestSupport.h"
#include "TestSupport.h"
#include "editor/control/DocPrinter.h"
#include "editor/export/ExportCommands.h"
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
    EXPECT_EQ(text.plainText(), ed.text());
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
    for (QString line : ed.text().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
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
    const QByteArray tex = Exporters::tex(StyledText::fromEditor(&ed, false), QStringLiteral("a_b"));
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
    p.setWorkingDirectory(dir.path());
    p.start(QStringLiteral("pdflatex"), {QStringLiteral("-interaction=nonstopmode"), QStringLiteral("out.tex")});
    p.waitForFinished(120000);
    EXPECT_EQ(p.exitCode(), 0);
}

TEST(Print, PageRangeToPdf)
{
    DocEditor ed;
    sci(ed).setUtf8(true);
    QStringList lines;
    for (int i = 1; i <= 200; ++i)
        lines << QStringLiteral("line %1 of the document").arg(i, 3, 10, QLatin1Char('0'));
    ed.setText(lines.join(QLatin1Char('\n')));
    ed.setFont(QFont(QStringLiteral("Monospace"), 14)); // four pages or more
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    DocPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    const int pages = DocPrinter::pageCount(&ed, printer.pageLayout());
    ASSERT_GE(pages, 4);
    PrintChoice choice;
    choice.range = PrintChoice::Pages;
    choice.fromPage = 2;
    choice.toPage = 3;
    printer.setTitle(QStringLiteral("doc.txt"));
    ASSERT_TRUE(printer.print(&ed, choice));
    if (!have("pdfinfo") || !have("pdftotext"))
        GTEST_SKIP() << "poppler-utils are not installed";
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
    EXPECT_EQ(text, allPages.at(1) + QLatin1Char('\f') + allPages.at(2) + QLatin1Char('\f'));
    EXPECT_FALSE(text.contains(lines.first()));
    EXPECT_FALSE(text.contains(lines.last()));
}

TEST(Print, PanelStartsWithTheSelectionOrTheWholeDocument)
{
    PrintChoice last;
    last.range = PrintChoice::Selection;
    last.fromPage = 9;
    PrintChoice c = DocPrinter::initialChoice(last, false, 4);
    EXPECT_EQ(c.range, PrintChoice::Whole);
    EXPECT_EQ(c.fromPage, 4); // lowered to the page count
    EXPECT_EQ(c.toPage, 4);
    c = DocPrinter::initialChoice(c, true, 4);
    EXPECT_EQ(c.range, PrintChoice::Selection);
}

TEST(Print, WordWrapLeavesHighlightersAlone)
{
    DocEditor a, b;
    a.setLexer(HighlighterStore::builtinLexer(4, &a));
    QsciLexer* before = a.lexer();
    ExportCommands::setWordWrap(true, {&a, &b});
    EXPECT_EQ(sci(a).wrapMode(), QsciScintilla::WrapWord);
    EXPECT_EQ(a.lexer(), before);
    EXPECT_EQ(b.lexer(), nullptr);
    ExportCommands::setWordWrap(false, {&a, &b});
    EXPECT_EQ(sci(b).wrapMode(), QsciScintilla::WrapNone);
}

#include <QRadioButton>
#include <QSpinBox>
#include "editor/export/PrintPanel.h"
#include "ScintillaOf.h"

TEST(Print, PanelPreselectsTheSelectionAndPrintsItsRange)
{
    DocEditor ed;
    ed.setMarginWidth(0, 0); // the printout shows the text alone, without line numbers
    QStringList lines;
    for (int i = 1; i <= 200; ++i)
        lines << QStringLiteral("row %1").arg(i);
    ed.setText(lines.join(QLatin1Char('\n')));
    PrintChoice last;
    last.fromPage = 99;
    {
        PrintPanel panel(&ed, QStringLiteral("t"), last);
        EXPECT_FALSE(panel.findChild<QRadioButton*>(QStringLiteral("chk_print1"))->isEnabled());
        EXPECT_TRUE(panel.findChild<QRadioButton*>(QStringLiteral("chk_print5"))->isChecked());
        EXPECT_EQ(panel.findChild<QSpinBox*>(QStringLiteral("edtprint13"))->value(), panel.pageCount());
    }
    sci(ed).setSelection(10, 0, 12, 3);
    PrintPanel panel(&ed, QStringLiteral("t"), last);
    EXPECT_TRUE(panel.findChild<QRadioButton*>(QStringLiteral("chk_print1"))->isChecked());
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
    EXPECT_FALSE(text.contains(QStringLiteral("row 10\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("row 14"))) << text.toStdString();

    sci(ed).setSelection(20, 1, 20, 4); // one line
    PrintPanel single(&ed, QStringLiteral("t"), last);
    ASSERT_TRUE(single.printChosenRange(&pdf));
    const QString one = run(QStringLiteral("pdftotext"), {dir.filePath(QStringLiteral("sel.pdf")), QStringLiteral("-")});
    EXPECT_EQ(one.trimmed(), QStringLiteral("row 21"));
}

TEST(Print, PrintingAtOnceWithoutAPrinterWarnsAndDoesNotFail)
{
    if (!QPrinterInfo::defaultPrinterName().isEmpty())
        GTEST_SKIP() << "a default printer is installed";
    FakeMessages messages;
    DocEditor ed;
    ed.setText(QStringLiteral("one\ntwo\n"));
    ExportCommands::printDocument(&ed, true, QStringLiteral("doc"));
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_EQ(messages.shown.first().text, nrv::texts().message(73));
}
