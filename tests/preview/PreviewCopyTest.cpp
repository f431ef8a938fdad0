// The temporary copy a preview renders: bytes as the document's own, in a folder of ours.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "TestSupport.h"
#include "documents/model/Document.h"
#include "preview/engine/PreviewCopies.h"
#include "preview/engine/PreviewCopy.h"

TEST(preview_file, EncodingMarkAndLineEndsFollowTheDocument)
{
    const QString text = QStringLiteral("<p>\r\nő\rx\n");
    struct Case
    {
        const char* encoding;
        LineEnd eol;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"UTF-8  [-BOM]", LineEnd::LF, QByteArray("<p>\n\xC5\x91\nx\n")},
        {"UTF-8", LineEnd::LF, QByteArray("\xEF\xBB\xBF<p>\n\xC5\x91\nx\n")},
        {"UNICODE", LineEnd::CR, QByteArray("\xFF\xFE<\0p\0>\0\r\0\x51\x01\r\0x\0\r\0", 18)},
        {"BIG-ENDIAN  [-BOM]", LineEnd::CRLF, QByteArray("\0<\0p\0>\0\r\0\n\x01\x51\0\r\0\n\0x\0\r\0\n", 22)},
        {"ANSI", LineEnd::CRLF, QByteArray("<p>\r\n\xF5\r\nx\r\n")}, // windows-1250, no mark, CR LF
    };
    for (const Case& c : cases) {
        PreviewFormat f;
        f.encoding = Encoding::named(QString::fromUtf8(c.encoding));
        f.lineEnd = c.eol;
        EXPECT_EQ(PreviewCopy::bytes(text, f), c.bytes) << c.encoding;
    }
    // An ANSI document kept in another code page is written in that page.
    PreviewFormat western;
    western.codePage = QStringLiteral("1252");
    EXPECT_EQ(PreviewCopy::bytes(QStringLiteral("ñ"), western), QByteArray("\xF1"));
    EXPECT_EQ(PreviewCopy::charsetOf(western), QStringLiteral("windows-1252"));
    EXPECT_NE(PreviewCopy::bytes(QStringLiteral("ñ"), PreviewFormat()), QByteArray("\xF1"));
    EXPECT_EQ(PreviewCopy::pageOf(QStringLiteral("abc")), std::nullopt);
    // Every page the code-page panel reads, each with its own "?" for what it lacks.
    const struct
    {
        const char* page;
        const char* text;
        QByteArray bytes;
        const char* charset;
    } pages[] = {
        {"10029", "ő€", "\xCE\x3F", "x-mac-ce"},
        {"37", "a€", "\x81\x6F", "IBM037"},
        {"99999", "ő", "\xF5", "windows-1250"}, // no such page: the legacy page
    };
    for (const auto& c : pages) {
        PreviewFormat f;
        f.codePage = QLatin1String(c.page);
        EXPECT_EQ(PreviewCopy::bytes(QString::fromUtf8(c.text), f).toHex(' '), c.bytes.toHex(' ')) << c.page;
        EXPECT_EQ(PreviewCopy::charsetOf(f), QLatin1String(c.charset)) << c.page;
    }
}

TEST(preview_file, FormatComesFromTheDocument)
{
    Document d(QStringLiteral("/tmp/x/page.html"));
    d.setEncoding(Encoding::named(QStringLiteral("UTF-8  [-BOM]")));
    PreviewFormat f = PreviewCopy::formatOf(d, LineEnd::CRLF);
    EXPECT_EQ(f.encoding, Encoding(Encoding::Utf8, false));
    EXPECT_EQ(f.lineEnd, LineEnd::CRLF); // no line end of its own: the default
    d.setLineEnd(LineEnd::LF, true);
    EXPECT_EQ(PreviewCopy::formatOf(d, LineEnd::CRLF).lineEnd, LineEnd::LF);
}

TEST(preview_file, SelectionIsWrappedInTheDocumentsHead)
{
    const QString doc = QStringLiteral("<!DOCTYPE html>\n<html><head><title>T</title></head>\n<body id=\"b\">\n<p>a</p>\n</body></html>");
    EXPECT_EQ(PreviewCopy::selectionPage(doc, QStringLiteral("<p>a</p>")),
              QStringLiteral("<html><head><title>T</title></head>\n<body id=\"b\"><p>a</p></body></html>"));
    // A selection that closes the body itself gets only what it lacks.
    EXPECT_EQ(PreviewCopy::selectionPage(doc, QStringLiteral("<p>a</p></BODY>")),
              QStringLiteral("<html><head><title>T</title></head>\n<body id=\"b\"><p>a</p></BODY></html>"));
    EXPECT_EQ(PreviewCopy::selectionPage(QStringLiteral("plain"), QStringLiteral("x")), QStringLiteral("x</body></html>"));
}

TEST(preview_file, CopyLivesInAPrivateFolderAndLeavesUserFilesAlone)
{
    FakeSettings settings;
    QTemporaryDir site;
    const QString userTmp = site.filePath(QStringLiteral("tmp.html"));
    writeFileBytes(userTmp, "mine");
    QTemporaryDir own;
    QString copyPath;
    {
        PreviewCopies copies(own.path());
        PreviewFormat f;
        f.encoding = Encoding(Encoding::Utf8, false);
        f.lineEnd = LineEnd::LF;
        copyPath = copies.write(QStringLiteral("tab1"), PreviewCopy::bytes(QStringLiteral("a\r\nb"), f));
        ASSERT_FALSE(copyPath.isEmpty());
        EXPECT_TRUE(copyPath.startsWith(own.path()));
        EXPECT_TRUE(copyPath.endsWith(QLatin1String(".html")));
        EXPECT_EQ(readFileBytes(copyPath), QByteArray("a\nb"));
        EXPECT_EQ(QFileInfo(copyPath).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
        // A refresh rewrites the same file.
        EXPECT_EQ(copies.write(QStringLiteral("tab1"), "c"), copyPath);
        EXPECT_EQ(readFileBytes(copyPath), QByteArray("c"));
        const QString other = copies.write(QStringLiteral("tab2"), "d");
        EXPECT_NE(other, copyPath);
        // Closing the preview deletes its copy only.
        EXPECT_TRUE(copies.remove(QStringLiteral("tab1")));
        EXPECT_FALSE(QFileInfo::exists(copyPath));
        EXPECT_TRUE(QFileInfo::exists(other));
    }
    // The program's end takes the folder with it; the user's tmp.html stays as it was.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(copyPath).path()));
    EXPECT_EQ(readFileBytes(userTmp), QByteArray("mine"));
}

TEST(preview_file, AFolderTheProgramDidNotMakeKeepsItsMode)
{
    // The data folder cannot take the copies' folder (a file stands in its way), so they go to
    // the system's temporary folder, which must stay open to all with its sticky bit; a
    // caller's folder keeps its mode as well.
    TempProgramFolder program;
    FakeSettings settings;
    QDir().mkpath(program.file(QStringLiteral("Data")));
    writeFileBytes(program.file(QStringLiteral("Data/.norvane-tmp")), "in the way");
    QTemporaryDir systemTemp;
    QTemporaryDir callers;
    ASSERT_EQ(::chmod(QFile::encodeName(systemTemp.path()).constData(), 01777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(callers.path()).constData(), 0755), 0);
    const QByteArray savedTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(systemTemp.path()));
    auto modeOf = [](const QString& path) {
        struct stat st
        {};
        ::stat(QFile::encodeName(path).constData(), &st);
        return st.st_mode & 07777;
    };
    {
        PreviewCopies copies;
        const QString copy = copies.write(QStringLiteral("tab"), "x");
        EXPECT_TRUE(copy.startsWith(systemTemp.path())) << qPrintable(copy);
        EXPECT_EQ(modeOf(QFileInfo(copy).path()), 0700u);
        PreviewCopies given(callers.path());
        EXPECT_FALSE(given.write(QStringLiteral("tab"), "y").isEmpty());
    }
    if (savedTmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", savedTmp);
    EXPECT_EQ(modeOf(systemTemp.path()), 01777u);
    EXPECT_EQ(modeOf(callers.path()), 0755u);
}
