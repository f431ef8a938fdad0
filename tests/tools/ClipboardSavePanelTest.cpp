// Saving the clipboard content: the panel's name checks and boxes, the files written by kind; the translation languages.
#include <gtest/gtest.h>

#include <memory>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include "PanelTestSupport.h"
#include "../editor/WindowHostTestSupport.h"
#include "TestSupport.h"
#include "TestFiles.h"
#include "core/TextTables.h"
#include "core/capabilities/RemoteSites.h"
#include "core/settings/Settings.h"
#include "tools/clipboard/ClipboardSavePanel.h"
#include "tools/clipboard/ClipboardSaving.h"

// The flag at the end of clipboardSaveTarget decides whether accents are dropped from the composed
// path. The validity check takes the composed path, not the bare name.
TEST(ClipboardSavePanel, TargetAndNameRules)
{
    EXPECT_EQ(clipboardSaveTarget(QStringLiteral("/tmp/k\u00e9pek"), QStringLiteral("\u00e1rv\u00edz"), QStringLiteral("txt"), true),
              QStringLiteral("/tmp/kepek/arviz.txt")); // the folder loses its accents too
    // With the flag off the accent stays, and a folder that already ends in a slash gets no second
    // one.
    EXPECT_EQ(clipboardSaveTarget(QStringLiteral("/tmp/"), QStringLiteral("\u00e1"), QStringLiteral("png"), false),
              QStringLiteral("/tmp/\u00e1.png"));
    // A name is refused for a wildcard, for a leading space and for being empty, as in "/tmp/".
    // After a colon the check starts afresh: "x: y.txt" is judged as " y.txt" and fails on its
    // space, while ".txt" with nothing before the dot passes.
    const struct
    {
        const char* target;
        bool valid;
    } cases[] = {{"/tmp/a.txt", true},     {"/tmp/a*b.txt", false}, {"/tmp/a?.txt", false},
                 {"/tmp/ a.txt", false},   {"/tmp/x:y.txt", true}, // only the part after ":" counts
                 {"/tmp/x: y.txt", false}, {"/tmp/.txt", true},     {"", false},
                 {"/tmp/", false}};
    for (const auto& c : cases)
        EXPECT_EQ(isValidClipboardSaveName(QString::fromUtf8(c.target)), c.valid) << c.target;
}

namespace {
// Members are built in declaration order before the constructor body runs, so the folder, document
// and host exist when the panel is made from them. Keep that order when adding members.
struct ClipboardSaveFixture : ::testing::Test
{
    ClipboardSaveFixture()
    {
        // The document sits in the temporary folder, which makes that folder the one the panel
        // offers when no copied file supplies another.
        document.file = dir.filePath(QStringLiteral("page.html"));
        panel = new ClipboardSavePanel(host, document, {});
        host.add(QStringLiteral("pClipboardSave"), panel);
    }
    FakeSettings settings;
    FakeMessages messages;
    QTemporaryDir dir;
    FakeDocument document;
    PanelTestHost host;
    ClipboardSavePanel* panel = nullptr;
};
} // namespace

TEST_F(ClipboardSaveFixture, RefusesBadNamesAndKeepsAnExistingFileWhenAsked)
{
    // An empty second argument means no copied file, so the folder box falls back to the
    // document's folder, with a slash at the end.
    panel->prepare(QStringLiteral("TEXT"), QString());
    EXPECT_EQ(panel->folder()->currentText(), dir.path() + QLatin1Char('/'));
    panel->name()->setEditText(QStringLiteral("a*b"));
    panel->extension()->setEditText(QStringLiteral("txt"));
    EXPECT_FALSE(panel->save());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown.first().text,
              nrv::texts().message(2) + QStringLiteral("\nNem használható állománynév: ") + dir.path() + QStringLiteral("/a*b.txt"));
    EXPECT_FALSE(panel->confirmed());

    // The extension box still holds "txt" from the refused attempt, so typing "old" below makes
    // the target collide with this file.
    QFile existing(dir.filePath(QStringLiteral("old.txt")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    panel->name()->setEditText(QStringLiteral("old"));
    // The question is whether to keep the existing file, so Yes stops the save and No lets it go
    // on.
    messages.answer = Answer::Yes; // keep it: another name is wanted
    EXPECT_FALSE(panel->save());
    EXPECT_EQ(panel->name()->currentText(), QStringLiteral("old"));
    messages.answer = Answer::No;
    EXPECT_TRUE(panel->save());
    EXPECT_TRUE(panel->confirmed());
    EXPECT_EQ(panel->target(), dir.filePath(QStringLiteral("old.txt")));
    EXPECT_EQ(panel->name()->itemText(0), QStringLiteral("old")); // remembered
}

TEST_F(ClipboardSaveFixture, ACopiedFileFillsTheBoxes)
{
    // The name ends at the first dot and the extension starts after the last: "a.b.png" gives "a"
    // and "png", and the middle "b" lands in neither box.
    panel->prepare(QStringLiteral("HDROP"), QStringLiteral("/srv/pics/a.b.png"));
    EXPECT_EQ(panel->kindLabel()->text(), QStringLiteral("< HDROP >"));
    EXPECT_EQ(panel->folder()->currentText(), QStringLiteral("/srv/pics/"));
    EXPECT_EQ(panel->name()->currentText(), QStringLiteral("a"));
    EXPECT_EQ(panel->extension()->currentText(), QStringLiteral("png"));
}

TEST(ClipboardSaving, EachKindWritesItsFile)
{
    QTemporaryDir dir;
    QMimeData text;
    text.setText(QStringLiteral("\u0151z"));
    EXPECT_EQ(clipboardsave::kindOf(&text), QStringLiteral("TEXT"));
    const QString txt = dir.filePath(QStringLiteral("t.txt"));
    ASSERT_TRUE(clipboardsave::save(QStringLiteral("TEXT"), &text, txt));
    QFile t(txt);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    // Text is written as UTF-16 little-endian behind a byte order mark: FF FE, then 51 01 for
    // U+0151 and 7A 00 for "z". The explicit length 6 is needed because the data ends in a zero
    // byte, which would otherwise be taken as the terminator.
    EXPECT_EQ(t.readAll(), QByteArray("\xFF\xFE\x51\x01z\x00", 6));

    QMimeData picture;
    // Unequal sides let the size check notice a swapped width and height.
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    picture.setImageData(image);
    EXPECT_EQ(clipboardsave::kindOf(&picture), QStringLiteral("BITMAP"));
    const QString png = dir.filePath(QStringLiteral("p.png"));
    ASSERT_TRUE(clipboardsave::save(QStringLiteral("BITMAP"), &picture, png));
    EXPECT_EQ(QImage(png).size(), QSize(4, 3));

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(png)});
    // With both present, the file list must win over the text, or a copied file would be saved as
    // its own name.
    files.setText(png); // file managers add the names as text
    QString first;
    EXPECT_EQ(clipboardsave::kindOf(&files, &first), QStringLiteral("HDROP"));
    EXPECT_EQ(first, png);
    const QString copy = dir.filePath(QStringLiteral("copy.png"));
    ASSERT_TRUE(clipboardsave::save(QStringLiteral("HDROP"), &files, copy));
    EXPECT_EQ(QImage(copy).size(), QSize(4, 3));

    QMimeData empty;
    EXPECT_TRUE(clipboardsave::kindOf(&empty).isEmpty());
}

TEST_F(ClipboardSaveFixture, FolderButtonsTakeTheirFolderAndKeepTheBoxWhenTheyHaveNone)
{
    QString filePanel = QStringLiteral("/srv/www");
    QString remote = QStringLiteral("anna@example.org:/var/www");
    // The remote sites name the folder of the connection page the file panel shows.
    struct ShownSites : RemoteSites
    {
        // Held by reference, so clearing the test's variable later also changes what the site
        // reports.
        const QString& shown;
        explicit ShownSites(const QString& folder) : shown(folder) { nrv::setRemoteSites(this); }
        // Unregisters on the way out, so the global pointer never refers to a destroyed local
        // object.
        ~ShownSites() override { nrv::setRemoteSites(nullptr); }
        bool uploadWorkingCopy(const QString&, const QString&, const QString&) override { return false; }
        void openFolder(const QString&, const QString&, const QString&) override {}
        bool openFile(const QString&) override { return false; }
        QString shownRemoteFolder() const override { return shown; }
    } sites(remote);
    ClipboardSavePanel::Sources sources;
    sources.filePanelFolder = [&filePanel] { return filePanel; };
    // A second panel is needed because the fixture's one was made with empty sources. The local
    // pointer below hides the fixture's member of the same name.
    auto owned = std::make_unique<ClipboardSavePanel>(host, document, sources);
    ClipboardSavePanel* panel = owned.get();
    for (const char* name : {"btn_clpbrd1", "btn_clpbrd2", "btn_clpbrd3"})
        EXPECT_TRUE(panel->findChild<QPushButton*>(QLatin1String(name))->isEnabled()) << name;
    // The index picks the source: 0 the document's folder, 1 the file panel's, 2 the shown remote
    // one.
    panel->takeFolder(1);
    EXPECT_EQ(panel->folder()->currentText(), QStringLiteral("/srv/www/"));
    panel->takeFolder(2);
    EXPECT_EQ(panel->folder()->currentText(), remote); // as the site names it, no separator added
    panel->name()->setEditText(QStringLiteral("\u00e1bra"));
    panel->extension()->setEditText(QStringLiteral("png"));
    // The separator missing from the box is added only when the target is composed, and the accent
    // is dropped there too.
    EXPECT_EQ(panel->target(), QStringLiteral("anna@example.org:/var/www/abra.png"));
    EXPECT_TRUE(clipboardsave::isRemoteFolder(panel->folder()->currentText()));
    // An "@" and a colon are not enough: this path starts with a slash and is local.
    EXPECT_FALSE(clipboardsave::isRemoteFolder(QStringLiteral("/home/a@b/x:y")));
    // Nothing to take (no file panel folder, no remote page shown): the box stays.
    filePanel.clear();
    remote.clear();
    panel->takeFolder(1);
    panel->takeFolder(2);
    EXPECT_EQ(panel->folder()->currentText(), QStringLiteral("anna@example.org:/var/www"));
    panel->takeFolder(0);
    EXPECT_EQ(panel->folder()->currentText(), dir.path() + QLatin1Char('/'));
}

namespace {
// A site whose working copies live in a local folder and whose uploads are recorded.
struct RecordingSites : RemoteSites
{
    QString root;
    bool accept = true;
    QStringList uploads;
    bool uploadWorkingCopy(const QString& user, const QString& host, const QString& localCopy) override
    {
        // Recorded before the answer is given, so a refused upload is listed as well.
        uploads << user + QLatin1Char('@') + host + QLatin1Char(' ') + localCopy;
        return accept;
    }
    void openFolder(const QString&, const QString&, const QString&) override {}
    bool openFile(const QString&) override { return false; }
    QString workingCopyOf(const QString& remoteName) const override
    {
        const QString path = remoteName.section(QLatin1Char(':'), 1);
        // Any ".." in the path yields an empty name, which tells the caller there is no working
        // copy to write.
        if (path.contains(QLatin1String("..")))
            return {};
        return root + QLatin1Char('/') + remoteName.section(QLatin1Char(':'), 0, 0) + path;
    }
};
} // namespace

TEST(ClipboardSaving, ARemoteTargetIsWrittenAsTheWorkingCopyAndSentToTheSite)
{
    QTemporaryDir dir;
    RecordingSites sites;
    sites.root = dir.path();
    QMimeData text;
    text.setText(QStringLiteral("hi"));
    QString copy;
    QString error;
    // The site first names the working copy, the content is written there, and then the upload is
    // requested. The folders below the root do not exist beforehand, so saving has to create them.
    ASSERT_TRUE(
        clipboardsave::saveToSite(QStringLiteral("TEXT"), &text, QStringLiteral("anna@example.org:/var/www/a.txt"), sites, &copy, &error))
        << error.toStdString();
    EXPECT_EQ(copy, dir.path() + QStringLiteral("/anna@example.org/var/www/a.txt"));
    EXPECT_EQ(readFileBytes(copy), QByteArray("\xFF\xFEh\0i\0", 6));
    EXPECT_EQ(sites.uploads, QStringList{QStringLiteral("anna@example.org ") + copy});

    // The site refusing the file is a failure, though the copy was made.
    sites.accept = false;
    EXPECT_FALSE(clipboardsave::saveToSite(QStringLiteral("TEXT"), &text, QStringLiteral("anna@example.org:/b.txt"), sites, &copy, &error));
    EXPECT_FALSE(error.isEmpty());
    // A refused name writes nothing and sends nothing.
    sites.uploads.clear();
    // Both still hold results of the earlier calls, and the checks below would otherwise see
    // those.
    copy.clear();
    EXPECT_FALSE(
        clipboardsave::saveToSite(QStringLiteral("TEXT"), &text, QStringLiteral("anna@example.org:/../x.txt"), sites, &copy, &error));
    EXPECT_TRUE(copy.isEmpty());
    EXPECT_TRUE(sites.uploads.isEmpty());
}
