// The menu maker: its ".men" files, the menu's HTML from an engine's sections, the engine files
// copied beside a page, and the window's adding rules.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QTreeWidget>

#include "PanelTestSupport.h"
#include "../editor/WindowHostTestSupport.h"
#include "TestSupport.h"
#include "core/ProgramFolders.h"
#include "core/TextTables.h"
#include "documents/text/TextReader.h"
#include "html/menu/MenuCode.h"
#include "html/menu/MenuMakerWindow.h"

namespace {

// One top-level menu with two items a level below it. The nodes cover the three forms of node
// text: no target, a plain target, and a target that opens in a new window. The round-trip test
// and the window test both compare against this tree.
QList<MenuLine> sampleTree()
{
    return {{0, menuCode::nodeText(QStringLiteral("Termékek"), QString(), false)},
            {1, menuCode::nodeText(QStringLiteral("Első"), QStringLiteral("elso.html"), false)},
            {1, menuCode::nodeText(QStringLiteral("Külső"), QStringLiteral("https://example.org/"), true)}};
}

// A section file whose every section names itself.
QMap<int, QString> markerSections()
{
    QString text;
    // For n = 3 this adds "[3]", then "<s3 %text%>". One arg() call fills both %1 markers and
    // leaves %text% alone, because a place marker needs a digit after the percent sign.
    for (int n = 0; n <= 7; ++n)
        text += QStringLiteral("[%1]\n<s%1 %text%>\n").arg(n);
    return menuCode::sections(text);
}

// The section numbers in the order the HTML uses them.
QList<int> sectionOrder(const QString& html)
{
    // Reads a single digit after "<s", which is enough because markerSections() numbers its
    // sections 0 to 7. Lines that start otherwise, such as the empty ones between sections, are
    // skipped.
    QList<int> order;
    for (const QString& line : html.split(u'\n'))
        if (line.startsWith(QLatin1String("<s")))
            order << line.mid(2, 1).toInt();
    return order;
}

} // namespace

TEST(MenuCode, FileRoundTripKeepsTreeNewWindowAndEngine)
{
    const QByteArray bytes = menuCode::fileBytes(sampleTree(), true, QStringLiteral("LiveMenu - 2. (x)"));
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
    // The length 4 is given because the literal holds zero bytes; without it the QByteArray would
    // end at the first of them. The bytes are a CR LF pair in little-endian UTF-16.
    EXPECT_TRUE(bytes.endsWith(QByteArray("\r\0\n\0", 4)));
    // Skips the two-byte order mark and halves the remaining byte count, since fromUtf16 counts
    // 16-bit units.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    // A node's level is its number of leading tabs, an empty target is still written as "<>", and
    // an empty line separates the tree from the settings.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Termékek<>\r\n\tElső<elso.html>\r\n\tKülső<https://example.org/><target=blank>\r\n\r\n")));

    const std::optional<MenuDocument> doc = menuCode::read(text);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->tree, sampleTree());
    // The two settings come back as text in the order fileBytes() took them: the flag true as "1",
    // then the engine's name.
    EXPECT_EQ(doc->settings, (QStringList{QStringLiteral("1"), QStringLiteral("LiveMenu - 2. (x)")}));

    const MenuNodeParts parts = menuCode::nodeParts(doc->tree.at(2).text);
    EXPECT_EQ(parts.text, QStringLiteral("Külső"));
    EXPECT_EQ(parts.target, QStringLiteral("https://example.org/"));
    EXPECT_TRUE(parts.newWindow);

    // Without settings lines the tree loads alone; blanks count as levels too.
    const std::optional<MenuDocument> bare = menuCode::read(QStringLiteral("A<>\n B<b.html>\n"));
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->settings.isEmpty());
    EXPECT_EQ(bare->tree.at(1).level, 1);
    // A line two levels deeper than the one before it is no tree.
    EXPECT_FALSE(menuCode::read(QStringLiteral("A<>\n\t\tB<b.html>\n")));
    // The first line has to be at level 0, so a tree that begins with an indented node is refused
    // too.
    EXPECT_FALSE(menuCode::read(QStringLiteral("\tA<>\n")));
}

TEST(MenuCode, SectionsFollowTheTree)
{
    const QMap<int, QString> sections = markerSections();
    const QList<MenuLine> twoMenus{
        {0, QStringLiteral("M1<>")}, {1, QStringLiteral("I1<a.html>")}, {0, QStringLiteral("M2<>")}, {1, QStringLiteral("I2<b.html>")}};
    // The head code is made first and passed in, which is why section 0 leads the expected order.
    const QString html = menuCode::menuHtml(twoMenus, sections, menuCode::headCode(sections, QString(), QString()));
    // After 0, 1 and 2, M1 gives 7 and its item 3; the step back up to M2 gives 5, then 7 and 3
    // follow for M2 and its item. The tree ends one level down, yet 6 comes straight after the
    // last item with no 5 before it.
    EXPECT_EQ(sectionOrder(html), (QList<int>{0, 1, 2, 7, 3, 5, 7, 3, 6}));
    // Each section keeps the line break of its last line: an empty line follows it.
    EXPECT_TRUE(html.startsWith(QStringLiteral("<s0 %text%>\n\n<s1 %text%>\n\n")));
    // Only the text part of "M1<>" replaces %text%; the target brackets are not carried into the
    // page.
    EXPECT_TRUE(html.contains(QStringLiteral("<s7 M1>")));

    // A deeper menu, and a climb of two levels.
    const QList<MenuLine> deep{
        {0, QStringLiteral("M<>")}, {1, QStringLiteral("S<>")}, {2, QStringLiteral("I<i.html>")}, {0, QStringLiteral("N<n.html>")}};
    // M gives 7, the nested menu S gives 4 and its item 3. Going from level 2 back to level 0
    // gives one 5 for each level, so two. N has a target and is therefore an item, 3, although it
    // is at the top level. The head is empty here, so no 0 appears.
    EXPECT_EQ(sectionOrder(menuCode::menuHtml(deep, sections, QString())), (QList<int>{1, 2, 7, 4, 3, 5, 5, 3, 6}));

    // An item's link and its new-window attribute.
    const QMap<int, QString> item = menuCode::sections(QStringLiteral("[3]\n<a href=\"%href%\"%target%>%text%</a>\n"));
    // %target% stands directly after the closing quote of href, so the text put in for a new
    // window has to bring its own leading blank.
    const QString link =
        menuCode::menuHtml({{0, menuCode::nodeText(QStringLiteral("X"), QStringLiteral("x.html"), true)}}, item, QString());
    EXPECT_TRUE(link.contains(QStringLiteral("<a href=\"x.html\" target=\"_blank\">X</a>"))) << link.toStdString();

    // The two markers differ in case on purpose: both must be recognised. The first takes the
    // style sheet path, the second the script path.
    const QMap<int, QString> head = menuCode::sections(QStringLiteral("[0]\n<link href=\"<NRV_HREF_1>\"><script src=\"<nrv_href_2>\">\n"));
    EXPECT_EQ(menuCode::headCode(head, QStringLiteral("Menu/theme.css"), QStringLiteral("Menu/liveMenu.min.js")),
              QStringLiteral("<link href=\"Menu/theme.css\"><script src=\"Menu/liveMenu.min.js\">\n"));
    // Slashes of either kind at both ends are dropped, so all three spellings name the same
    // folder.
    for (const char* typed : {"/Menu/", "\\Menu\\", "Menu"})
        EXPECT_EQ(menuCode::trimmedSubFolder(QLatin1String(typed)), QStringLiteral("Menu")) << typed;
}

TEST(MenuMakerWindow, BuildsSavesLoadsAndInsertsWithTheEngineFiles)
{
    TempProgramFolder program;
    FakeSettings settings;
    FakeMessages messages;
    FakeDocument document;
    FakeOpener opener;
    // The shipped engine, as the data folder holds it.
    const QString shipped = ProgramFolders::shippedDataDir() + QStringLiteral("/Scripts/Menus/LiveMenu");
    ASSERT_TRUE(QFileInfo(shipped + QStringLiteral("/Norvane.cde")).isFile());
    for (QDirIterator it(shipped, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString from = it.next();
        const QString to = menuEngine::folder() + u'/' + QDir(shipped).relativeFilePath(from);
        // QFile::copy does not create folders, so the parent, such as the one for
        // images/arrow.svg, has to exist first. It also refuses to overwrite, so the engine folder
        // must not hold these files yet.
        QDir().mkpath(QFileInfo(to).absolutePath());
        ASSERT_TRUE(QFile::copy(from, to));
    }
    ASSERT_TRUE(QFileInfo::exists(menuEngine::sectionFile()));

    MenuMakerWindow w({document, opener});
    // An item needs a menu first, then a target, then a selected node.
    w.menuBox()->setChecked(false);
    // The text stays in the box after the refusal; the same "Első" is then added as a menu once
    // the box is ticked.
    w.textEdit()->setEditText(QStringLiteral("Első"));
    EXPECT_FALSE(w.addNode());
    EXPECT_TRUE(messages.shown.last().text.startsWith(nrv::texts().message(155)));
    w.menuBox()->setChecked(true);
    ASSERT_TRUE(w.addNode());
    EXPECT_TRUE(w.textEdit()->currentText().isEmpty());
    w.menuBox()->setChecked(false);
    // A successful addNode() empties the text box, so the text has to be typed again before each
    // further node.
    w.textEdit()->setEditText(QStringLiteral("Első"));
    EXPECT_FALSE(w.addNode());
    EXPECT_TRUE(messages.shown.last().text.startsWith(nrv::texts().message(92)));
    // The target is now there, so the refusal moves on to the missing selection: the checks run in
    // the order menu, target, selected node.
    w.targetEdit()->setEditText(QStringLiteral("elso.html"));
    EXPECT_FALSE(w.addNode());
    EXPECT_EQ(messages.shown.last().text, nrv::texts().message(154));
    w.treeView()->setCurrentItem(w.treeView()->topLevelItem(0));
    ASSERT_TRUE(w.addNode());
    // The item went in under the selected menu, one level deeper, and the menu got an empty target
    // because it was added as a menu.
    EXPECT_EQ(w.tree(), (QList<MenuLine>{{0, QStringLiteral("Első<>")}, {1, QStringLiteral("Első<elso.html>")}}));
    EXPECT_TRUE(w.isModified());

    // Loading a file replaces the tree and clears the modified flag.
    const QString menuFile = program.file(QStringLiteral("site.men"));
    QFile f(menuFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file names an engine that does not exist; the load must still succeed and bring the tree
    // and the new-window setting.
    f.write(menuCode::fileBytes(sampleTree(), true, QStringLiteral("nincs ilyen motor")));
    // Closing flushes the bytes to disk before the window reads the file.
    f.close();
    ASSERT_TRUE(w.loadMenu(menuFile));
    EXPECT_EQ(w.tree(), sampleTree());
    EXPECT_TRUE(w.newWindowBox()->isChecked());
    EXPECT_FALSE(w.isModified());
    EXPECT_TRUE(w.saveMenu());
    EXPECT_EQ(menuCode::read(TextReader::readFile(menuFile).text)->tree, sampleTree());

    // Inserting copies the engine into the sub-folder beside the page.
    const QString page = program.file(QStringLiteral("site/index.html"));
    // Only the page's folder is created. The page itself is never written, as its path alone
    // decides where the engine files go.
    QDir().mkpath(QFileInfo(page).absolutePath());
    document.file = page;
    // The typed slashes are trimmed, which gives the relative link "Menu/theme.css" checked below.
    w.subFolderEdit()->setEditText(QStringLiteral("/Menu/"));
    const QString html = w.createMenu(false);
    EXPECT_TRUE(html.contains(QStringLiteral("href=\"Menu/theme.css\""))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<a href=\"https://example.org/\" target=\"_blank\">Külső</a>")));
    for (const char* copied : {"liveMenu.min.js", "MIT-license.txt", "base.css", "theme.css", "images/arrow.svg"})
        EXPECT_TRUE(QFileInfo::exists(program.file(QStringLiteral("site/Menu/") + QLatin1String(copied)))) << copied;
    // The preview links the engine's own files and copies nothing.
    QDir(program.file(QStringLiteral("site/Menu"))).removeRecursively();
    // The box is ticked so that the missing folder afterwards shows that a preview copies nothing
    // even when copying is asked for.
    w.copyBox()->setChecked(true);
    EXPECT_TRUE(w.createMenu(true).contains(QStringLiteral("file://")));
    EXPECT_FALSE(QFileInfo::exists(program.file(QStringLiteral("site/Menu"))));
    // Unticking the box keeps the files where they are.
    w.copyBox()->setChecked(false);
    // The HTML is still made with the box unticked. The folder was removed above, so its absence
    // shows that nothing was copied.
    EXPECT_FALSE(w.createMenu(false).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(program.file(QStringLiteral("site/Menu"))));

    // The preview page draws its menu in a real browser.
    const QString browser = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    // GTEST_SKIP leaves the test at this point, so the checks above have run by then even without
    // a browser.
    if (browser.isEmpty())
        GTEST_SKIP() << "chromium is needed for the rendering check";
    const QString preview = program.file(QStringLiteral("site/preview.html"));
    QFile out(preview);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The byte order mark makes the browser read the page as UTF-8, which the accented menu text
    // needs.
    out.write(QByteArray("\xEF\xBB\xBF") + w.createMenu(true).toUtf8());
    out.close();
    const QString profile = program.file(QStringLiteral("chromium-profile"));
    const QString shot = program.file(QStringLiteral("preview.png"));
    // The profile lies in the test's own folder, so the run does not share one with a browser the
    // user has open.
    const QStringList common = {QStringLiteral("--headless"),
                                QStringLiteral("--no-sandbox"),
                                QStringLiteral("--disable-gpu"),
                                QStringLiteral("--allow-file-access-from-files"),
                                QStringLiteral("--user-data-dir=") + profile,
                                QStringLiteral("--window-size=640,400")};
    QProcess dom;
    // --dump-dom prints the document after the page's scripts have run, so the check sees the page
    // as the engine left it.
    dom.start(browser, common + QStringList{QStringLiteral("--dump-dom"), QUrl::fromLocalFile(preview).toString()});
    ASSERT_TRUE(dom.waitForFinished(120000)) << "chromium did not end";
    const QString tree = QString::fromUtf8(dom.readAllStandardOutput());
    EXPECT_TRUE(tree.contains(QStringLiteral("K\u00fcls\u0151"))) << tree.left(400).toStdString();
    QProcess picture;
    picture.start(browser, common + QStringList{QStringLiteral("--screenshot=") + shot, QUrl::fromLocalFile(preview).toString()});
    ASSERT_TRUE(picture.waitForFinished(120000)) << "chromium did not end";
    const QImage drawn(shot);
    // A QImage loaded from a missing or unreadable file is null, so this also fails when no
    // picture was written.
    ASSERT_FALSE(drawn.isNull());
    // Something is drawn on the page: not every pixel has the colour of the first.
    bool drawnSomething = false;
    // Every second pixel in both directions is compared, and the flag in both conditions ends both
    // loops at the first difference.
    for (int y = 0; y < drawn.height() && !drawnSomething; y += 2)
        for (int x = 0; x < drawn.width() && !drawnSomething; x += 2)
            drawnSomething = drawn.pixel(x, y) != drawn.pixel(0, 0);
    EXPECT_TRUE(drawnSomething);
}
