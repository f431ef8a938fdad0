// The HTML export of the export command: a UTF-16 page that parses, and the file question that
// asks again while the user keeps an existing file.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>

#include "../editor/ExportTestSupport.h"
#include "TestSupport.h"
#include "core/TextTables.h"
#include "editor/export/ExportCommands.h"
#include "html/export/HighlightedHtml.h"
#include "editor/control/EditorLook.h"

using namespace exporttest;

TEST(Export, HtmlIsUtf16WithBomAndParses)
{
    DocEditor ed;
    fill(ed);
    QTemporaryDir dir;
    TempProgramFolder folder;
    FakeSettings settings;
    // The page is built from a template in the program folder. Without it the export gives an
    // error and no page, so this has to come before exportToFile().
    installExportTemplate();
    const HighlightedHtmlExport html;
    const QString path = dir.filePath(QStringLiteral("out.htm"));
    QString error;
    ASSERT_TRUE(ExportCommands::exportToFile(&ed, ExportCommands::Html, path, QStringLiteral("out"), &error, &html));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    // Skips the two bytes of the mark and halves the rest, since the length is counted in 16-bit
    // units.
    const QString page = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    EXPECT_TRUE(page.contains(QStringLiteral("&lt;style&gt;")));
    EXPECT_TRUE(page.contains(QStringLiteral("\u00c1rv\u00edzt\u0171r\u0151")));
    // The checks above have already run at this point; only the parser check depends on the tool.
    if (!have("xmllint"))
        GTEST_SKIP() << "xmllint is not installed";
    // Starts at -1, so a run that never sets the code fails the comparison with 0.
    int code = -1;
    run(QStringLiteral("xmllint"), {QStringLiteral("--html"), QStringLiteral("--noout"), path}, &code);
    EXPECT_EQ(code, 0);
}

TEST(Export, FileNamesAndTheKeepExistingLoop)
{
    // The proposed name carries the export's own extension, never "index_html".
    EXPECT_EQ(ExportCommands::proposedName(QStringLiteral("/w/index.html"), ExportCommands::Html), QStringLiteral("index.htm"));
    // Only the last suffix is exchanged, so "a.b" stays whole. A name without one, like README,
    // gets the extension added.
    EXPECT_EQ(ExportCommands::proposedName(QStringLiteral("/w/a.b.txt"), ExportCommands::Tex), QStringLiteral("a.b.tex"));
    EXPECT_EQ(ExportCommands::proposedName(QStringLiteral("/w/README"), ExportCommands::Rtf), QStringLiteral("README.rtf"));
    EXPECT_EQ(ExportCommands::withExtension(QStringLiteral("/t/index_html"), ExportCommands::Html), QStringLiteral("/t/index_html.htm"));
    // A name that already has an extension is left alone, even when it belongs to another format.
    // "index_html" has no dot and so gets ".htm".
    EXPECT_EQ(ExportCommands::withExtension(QStringLiteral("/t/a.rtf"), ExportCommands::Tex), QStringLiteral("/t/a.rtf"));

    DocEditor ed;
    fill(ed);
    QTemporaryDir dir;
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    installExportTemplate();
    const HighlightedHtmlExport html;
    const QString existing = dir.filePath(QStringLiteral("index_html.htm"));
    writeText(existing, QStringLiteral("old"));
    // Yes (keep) asks again; the second name is new and gets written.
    QStringList offered;
    // The first answer becomes "index_html.htm", which exists and raises the question. The second
    // becomes "other.htm", which is free, so the loop ends there.
    QStringList answers{dir.filePath(QStringLiteral("index_html")), dir.filePath(QStringLiteral("other"))};
    const ExportCommands::AskFile ask = [&](const QString& start, const QString&) {
        offered << start;
        // An empty name stands for a cancelled dialog. It also ends the loop should it ask more
        // often than expected, and the count below then shows it.
        return answers.isEmpty() ? QString() : answers.takeFirst();
    };
    messages.answer = Answer::Yes;
    ExportCommands::exportDocument(&ed, ExportCommands::Html, dir.filePath(QStringLiteral("index.html")), nullptr, ask, &html);
    EXPECT_EQ(offered.size(), 2);
    // The dialog starts from the name proposed for the document, "index.htm", not from the
    // document's own "index.html".
    EXPECT_TRUE(offered.first().endsWith(QStringLiteral("/index.htm")));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("other.htm"))));
    QFile old(existing);
    old.open(QIODevice::ReadOnly);
    // Keeping the file means that its content is untouched, not just that another file was
    // written.
    EXPECT_EQ(old.readAll(), QByteArray("old"));

    // Without a highlighter only the clipboard export works.
    ed.look().setLexer(nullptr);
    // The question about the existing file was recorded as well, so the list is emptied to count
    // only the refusal.
    messages.shown.clear();
    ExportCommands::exportDocument(&ed, ExportCommands::Rtf, existing);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown.first().text, nrv::texts().message(137));
    // The first eight characters are "<p class", the plain text expected below. The clipboard must
    // carry the same selection as RTF and as text.
    ed.selectRange(0, 8);
    ExportCommands::exportDocument(&ed, ExportCommands::Clipboard, existing);
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(mime);
    EXPECT_TRUE(mime->data(QStringLiteral("text/rtf")).startsWith("{\\rtf1"));
    EXPECT_EQ(mime->text(), QStringLiteral("<p class"));
    // The clipboard export says that it is done.
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_TRUE(messages.shown.last().text.contains(QStringLiteral("Vágólapra"))) << messages.shown.last().text.toStdString();
}

TEST(Export, TheFilterListNamesEachMaskOnce)
{
    DocEditor ed;
    fill(ed);
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    QStringList filters;
    // Records the filter and returns an empty name, which cancels the export. Nothing is written,
    // so the folder "/w" need not exist.
    const ExportCommands::AskFile ask = [&](const QString&, const QString& filter) {
        filters << filter;
        return QString();
    };
    ExportCommands::exportDocument(&ed, ExportCommands::Tex, QStringLiteral("/w/sample.html"), nullptr, ask);
    ExportCommands::exportDocument(&ed, ExportCommands::Rtf, QStringLiteral("/w/sample.html"), nullptr, ask);
    // ";;" separates the entries of a Qt file filter. Each format gives its own mask first and the
    // one for all files second.
    EXPECT_EQ(
        filters,
        (QStringList{QStringLiteral("TeX (*.tex);;Minden állomány (*)"), QStringLiteral("RTF állomány (*.rtf);;Minden állomány (*)")}));
}
