// The file-manager pane's operations without the pane: deleting, paste clashes, inserted paths.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "TestFiles.h"
#include "files/manager/PaneOperations.h"

using namespace PaneOperations;

namespace {

TEST(PaneOperations, DeleteRefusesParentAndMissingEntries)
{
    QTemporaryDir dir;
    const QString file = writeFileBytes(dir.filePath(QStringLiteral("a.txt")), "a");
    QDir(dir.path()).mkdir(QStringLiteral("empty"));
    // A folder may be named with a slash at its end, as "empty/" is here, and still counts as an
    // existing entry.
    EXPECT_TRUE(allDeletable({file, dir.filePath(QStringLiteral("empty/"))}));
    // One entry that cannot be deleted refuses the whole selection, even though the file beside it
    // is fine. The same holds for the missing file below.
    EXPECT_FALSE(allDeletable({file, dir.filePath(QStringLiteral(".."))}));
    EXPECT_FALSE(allDeletable({file, dir.filePath(QStringLiteral("none.txt"))}));
    // An empty selection is refused too, so a caller need not test for it separately.
    EXPECT_FALSE(allDeletable({}));
}

TEST(PaneOperations, DeleteRemovesFilesAndEmptyFoldersOnly)
{
    QTemporaryDir dir;
    const QString file = writeFileBytes(dir.filePath(QStringLiteral("a.txt")), "a");
    QDir(dir.path()).mkdir(QStringLiteral("empty"));
    // This also creates the folder "full", which then holds one file and so cannot be removed as
    // an empty folder.
    writeFileBytes(dir.filePath(QStringLiteral("full/b.txt")), "b");
    const DeletionReport r = deleteEntries({file, dir.filePath(QStringLiteral("empty/")), dir.filePath(QStringLiteral("full"))},
                                           QStringLiteral("[Fájl > Törlés] : "));
    // The line names all three entries, the one that failed included, joined by commas behind the
    // caption. The slash at the end of "empty/" is dropped.
    EXPECT_EQ(r.line,
              QStringLiteral("[Fájl > Törlés] : %1,%2,%3")
                  .arg(file, dir.filePath(QStringLiteral("empty")), dir.filePath(QStringLiteral("full"))));
    EXPECT_TRUE(r.failed);
    // Only "full" counts as a failure. Its file must still be there afterwards, because deleting
    // never goes down into a folder.
    EXPECT_EQ(r.failures, 1);
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("empty"))));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("full/b.txt"))));
}

TEST(PaneOperations, ClashesAndCaption)
{
    QTemporaryDir src, dst;
    const QString a = writeFileBytes(src.filePath(QStringLiteral("a.txt")), "a");
    const QString b = writeFileBytes(src.filePath(QStringLiteral("b.txt")), "b");
    writeFileBytes(dst.filePath(QStringLiteral("b.txt")), "old");
    // The folder a.txt.d merely starts with the name a.txt. It would show up as a clash if names
    // were compared by their beginning.
    QDir(dst.path()).mkdir(QStringLiteral("a.txt.d"));
    EXPECT_EQ(nameClashes({a, b}, dst.path()), QStringList{QStringLiteral("b.txt")});
    // Each path is followed by "|", the last one too, so two paths give two separators. The
    // caption below does the same with commas.
    EXPECT_EQ(clipboardText({QStringLiteral("/x/a"), QStringLiteral("/y/b")}), QStringLiteral("/x/a|/y/b|"));
    EXPECT_EQ(pasteCaption({QStringLiteral("/x/a"), QStringLiteral("/y/b")}), QStringLiteral("/x/a,/y/b,"));
    // 70 letters and a comma would make 71 characters; the caption is cut to 60.
    EXPECT_EQ(pasteCaption({QString(70, QLatin1Char('x'))}).size(), 60);
}

TEST(PaneOperations, InsertPathText)
{
    // The three option sets differ in one point each: rel keeps the default mask, full turns off
    // relative paths, and plainMask has a mask that adds nothing to the path. The base folder is
    // set before the copies are taken, so all three share it.
    InsertPathOptions rel;
    rel.baseFolder = QStringLiteral("/site");
    InsertPathOptions full = rel;
    full.relative = false;
    InsertPathOptions plainMask = rel;
    plainMask.mask = QStringLiteral("%s");
    // With base /site, the file /site/sub/a.html becomes sub/a.html under the plain mask, while
    // the default mask yields /sub/a.html. A relative path with a blank gets single quotes, and
    // several entries are joined by line feeds.
    struct Case
    {
        QStringList entries;
        InsertPathOptions options;
        QString expected;
    } cases[] = {
        {{QStringLiteral("/site/sub/a.html")}, rel, QStringLiteral("/sub/a.html")},
        {{QStringLiteral("/site/sub/a.html")}, plainMask, QStringLiteral("sub/a.html")},
        {{QStringLiteral("/site/my page.html")}, plainMask, QStringLiteral("'my page.html'")},
        // A full path with a blank is wrapped, never put into the mask.
        {{QStringLiteral("/other/my page.html")}, full, QStringLiteral("'/other/my page.html'")},
        {{QStringLiteral("/site/a.html"), QStringLiteral("/site/b.html")}, plainMask, QStringLiteral("a.html\nb.html")},
        // No selection: the current folder.
        {{}, plainMask, QStringLiteral("sub/")},
    };
    // The current folder is /site/sub in every case. It matters only for the empty selection,
    // where it is made relative to /site and ends in a slash: "sub/".
    for (const Case& c : cases)
        EXPECT_EQ(insertPathText(c.entries, QStringLiteral("/site/sub"), c.options), c.expected) << c.entries.join(',').toStdString();
}

} // namespace

TEST(PaneOperations, ContentOfScriptsPhpAndStyleSheetsGoesInsideTheirTemplates)
{
    // Stands in for the lookup of templates by number. The three bodies differ, so the expected
    // texts below also show that .js takes 45, .php 46 and .css 47.
    const auto body = [](int number) {
        return number == 45 ? QStringLiteral("<script></script>")
            : number == 46  ? QStringLiteral("<?php ?>")
            : number == 47  ? QStringLiteral("<style></style>")
                            : QString();
    };
    // For scripts and style sheets the text lands on a line of its own between the opening and the
    // closing tag. With the PHP template it follows the whole template, again with a line end on
    // both sides. Other endings ask for no template, and the text is unchanged.
    const struct
    {
        const char* file;
        const char* expected;
    } cases[] = {
        {"a.js", "<script>\r\nx\r\n</script>"},
        {"a.php", "<?php ?>\r\nx\r\n"},
        {"a.css", "<style>\r\nx\r\n</style>"},
        {"a.html", "x"},
        {"a.txt", "x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(contentToInsert(QString::fromUtf8(c.file), QStringLiteral("x"), body), QString::fromUtf8(c.expected)) << c.file;
    // An empty template leaves the text as it stands.
    EXPECT_EQ(contentToInsert(QStringLiteral("a.js"), QStringLiteral("x"), [](int) { return QString(); }), QStringLiteral("x"));
}
