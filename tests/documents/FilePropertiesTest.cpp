/*
 * Checks what a file's properties dialog shows and what its switches do to the file. The counts
 * and the character page are worked out from a plain text view, with no window; the read-only mark
 * and the time are set on real files in temporary folders. Encryption is followed as a chain: the
 * choice on the page becomes a key, the key goes into the document, and a save follows only when
 * that key differs from the one held before. Each test builds the settings, documents and folders
 * it needs.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/stat.h>

#include "PanelTestSupport.h"
#include "SaveSupport.h"
#include "TestSupport.h"
#include "documents/save/DocumentKey.h"
#include "documents/save/FileProperties.h"
#include "documents/save/FilePropertiesPanel.h"
#include "documents/save/SaveCommands.h"
#include "documents/save/SealedDocument.h"
#include "documents/model/DocProperties.h"
#include "core/TextTables.h"

TEST(FileProperties, CountsOfTheDocumentAndItsSelection)
{
    FileProperties::TextView doc;
    // Two lines, three words and six UTF-16 units, the CR and LF counted singly. The last figure
    // expected below is 8, two more than the units; the three selected units likewise give 5,
    // while no selection gives 0.
    doc.text = QStringLiteral("a b\r\nc");
    const QString nl = QStringLiteral("\n");
    // Puts the line counts in place of the two characters "%s" of the table's text. Only the part
    // before the counts is compared later, so the text still serves when a selection turns "2 / 0"
    // into "2 / 1".
    const QString expected =
        nrv::texts().general(27).replace(nrv::texts().general(27).indexOf(QLatin1String("%s")), 2, QStringLiteral("2 / 0") + nl);
    QString text = FileProperties::statisticsText(doc);
    EXPECT_TRUE(text.contains(QStringLiteral("2 / 0\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("3 / 0"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(nrv::texts().general(204) + QStringLiteral(" 8 / 0"))) << text.toStdString();

    doc.selectionStart = 0;
    // Selects "a b": one line, two words and three units.
    doc.selectionLength = 3;
    text = FileProperties::statisticsText(doc);
    EXPECT_TRUE(text.startsWith(expected.left(expected.indexOf(QLatin1String("2 / ")))));
    EXPECT_TRUE(text.contains(QStringLiteral("2 / 1\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("3 / 2"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(" 8 / 5"))) << text.toStdString();

    // A final line end opens no line of its own; an empty document asks for one.
    doc.text = QStringLiteral("a\n");
    // The selection must go with the old text: a length of 3 would reach past the two units of
    // "a\n".
    doc.selectionLength = 0;
    EXPECT_TRUE(FileProperties::statisticsText(doc).contains(QStringLiteral("1 / 0\n")));
    doc.text.clear();
    // The message stands alone here, with no zero counts around it.
    EXPECT_EQ(FileProperties::statisticsText(doc), nrv::texts().message(161));

    // Only blanks part words: runs of them and blanks at either end add none, so " a  b " has two,
    // while a tab parts nothing and "a\tb" is one word.
    struct Case
    {
        const char* text;
        int words;
    };
    for (const Case& c : {Case{"", 0}, Case{"   ", 0}, Case{"a", 1}, Case{" a  b ", 2}, Case{"a\tb", 1}})
        EXPECT_EQ(FileProperties::countBlankSeparatedWords(QString::fromLatin1(c.text)), c.words) << c.text;
}

TEST(FileProperties, CharacterPageShowsTheEntityWithItsSemicolonAndRealCodePoints)
{
    FileProperties::TextView doc;
    // The emoji takes two UTF-16 units, 2 and 3, so a caret at 2 stands on its first surrogate.
    // The page has to join the pair into 128512 (hex 1F600) instead of showing half of it.
    doc.text = QStringLiteral("xé😀");
    doc.caret = 1;
    EXPECT_EQ(FileProperties::characterText(doc), QStringLiteral("é\n") + QStringLiteral("ASCII : 233\nHTML : &#233;\nHEXA : E9"));
    doc.caret = 2;
    EXPECT_EQ(FileProperties::characterText(doc), QStringLiteral("😀\nASCII : 128512\nHTML : &#128512;\nHEXA : 1F600"));
    // The caret still stands at 2, but the answer is the "x" (hex 78) at 0: the start of a
    // selection wins over the caret.
    doc.selectionStart = 0;
    doc.selectionLength = 2;
    EXPECT_TRUE(FileProperties::characterText(doc).endsWith(QStringLiteral("HEXA : 78")));
    // Caret and selection keep their old positions, now beyond the text, so the empty text has to
    // be noticed before any of them is used.
    doc.text.clear();
    EXPECT_EQ(FileProperties::characterText(doc), QString());
}

TEST(FileProperties, AttributesSwitchesAndMessages)
{
    FakeSettings settings;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral(".hidden.txt"));
    writeAll(file, "12345");
    // The mark comes after the write, since a file with mode 0444 could not be opened for writing
    // by an ordinary user.
    chmod(QFile::encodeName(file).constData(), 0444);
    const auto a = FileProperties::attributesOf(file);
    EXPECT_TRUE(a.found && a.readOnly && a.hidden && !a.archive);
    EXPECT_EQ(a.size, 5);
    EXPECT_FALSE(FileProperties::attributesOf(dir.filePath(QStringLiteral("none"))).found);

    // No row: the backup box follows setting 266, the encryption box stays unticked.
    settings.values[Setting::BackupAutobackup] = QStringLiteral("0");
    EXPECT_FALSE(FileProperties::autoBackupTicked(QString(), false));
    // The last argument tells whether the file has a row. With one, its own value counts, here
    // against the setting's "0".
    EXPECT_TRUE(FileProperties::autoBackupTicked(QStringLiteral("1"), true));
    EXPECT_FALSE(FileProperties::encryptedTicked(QStringLiteral("0"), false));
    EXPECT_TRUE(FileProperties::encryptedTicked(QStringLiteral("4711"), true));
    // A row without a key leaves the box unticked; a row alone is not enough.
    EXPECT_FALSE(FileProperties::encryptedTicked(QString(), true));

    Document doc(dir.filePath(QStringLiteral("a.txt")));
    doc.setHasFile(true);
    doc.setModified(true);
    // The document is modified in this call too, so a false first argument is answered before the
    // modified mark is looked at.
    EXPECT_EQ(FileProperties::pageMessage(false, &doc), nrv::texts().message(64));
    EXPECT_EQ(FileProperties::pageMessage(true, &doc), nrv::texts().message(65));
    doc.setModified(false);
    EXPECT_EQ(FileProperties::pageMessage(true, &doc), QString());
}

TEST(FileProperties, SavedAttributesSetTheTimeAndReadOnlyMarkOrNothingAtAll)
{
    FakeSettings settings;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page.html"));
    writeAll(file, "x");
    chmod(QFile::encodeName(file).constData(), 0444);
    // Taken after the chmod, which leaves the modification time alone, so any later difference
    // comes from the calls under test.
    const QDateTime before = QFileInfo(file).lastModified();

    // A malformed time leaves the times and the mark as they were.
    EXPECT_FALSE(FileProperties::applyAttributes(file, false, QStringLiteral("2020.13.45. 99:00:00")).isEmpty());
    EXPECT_EQ(QFileInfo(file).lastModified(), before);
    // The refused call asked for the mark to be taken off. It is still there, so the time has to
    // be checked before anything is changed; success is told by an empty string, failure by a
    // text.
    EXPECT_TRUE(FileProperties::attributesOf(file).readOnly);

    // A read-only file still takes its new time, and keeps its mark when asked to.
    EXPECT_EQ(FileProperties::applyAttributes(file, true, QStringLiteral("2021.03.04. 05:06:07")), QString());
    // QDateTime built from a date and a time alone means local time, so the typed text is read as
    // local time as well.
    EXPECT_EQ(QFileInfo(file).lastModified(), QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7)));
    EXPECT_TRUE(FileProperties::attributesOf(file).readOnly);
    EXPECT_EQ(FileProperties::timeText(QFileInfo(file).lastModified()), QStringLiteral("2021.03.04. 05:06:07"));

    // No time given: only the mark changes.
    EXPECT_EQ(FileProperties::applyAttributes(file, false, QString()), QString());
    EXPECT_FALSE(FileProperties::attributesOf(file).readOnly);
    EXPECT_EQ(QFileInfo(file).lastModified(), QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7)));
    EXPECT_FALSE(FileProperties::applyAttributes(dir.filePath(QStringLiteral("none")), false, QString()).isEmpty());
}

TEST(FileProperties, ReadOnlyModeTwiceGivesTheNormalCaptionBack)
{
    FakeSettings settings;
    FakeMessages messages;
    TestDocuments docs;
    Document& doc = docs.add(QStringLiteral("/x/a.html"), QStringLiteral("t"), true);
    SaveCommands commands(docs.registry, docs);
    commands.toggleReadOnly();
    EXPECT_TRUE(doc.isReadOnly());
    // The mark lives in two places, the document and its editor, and the command has to keep them
    // in step.
    EXPECT_TRUE(docs.editors.front()->isReadOnly());
    EXPECT_EQ(doc.caption(), QStringLiteral("|| a.html ||"));
    commands.toggleReadOnly();
    EXPECT_FALSE(doc.isReadOnly());
    EXPECT_EQ(doc.caption(), QStringLiteral("a.html"));
}

TEST(FileProperties, SwitchingEncryptionOnSavesTheDocumentAtOnce)
{
    FakeSettings settings;
    FakeMessages messages;
    QTemporaryDir dir;
    TestDocuments docs;
    const QString file = dir.filePath(QStringLiteral("a.txt"));
    writeAll(file, "plain");
    Document& doc = docs.add(file, QStringLiteral("plain"), true);
    // Taken once the file is written, so that the document holds the stamp of the file as it lies
    // on the disk.
    doc.setStamp(FileStamp::of(file));
    // The last argument is the key before the change. Both keys are empty here, so nothing is
    // saved and the answer is false.
    EXPECT_FALSE(FileProperties::saveIfKeyChanged(docs.registry, docs, file, QString()));
    doc.setKey(QStringLiteral("4711"));
    EXPECT_TRUE(FileProperties::saveIfKeyChanged(docs.registry, docs, file, QString()));
    EXPECT_FALSE(readAll(file).contains("plain"));
    EXPECT_FALSE(doc.isModified());
}

TEST(FileProperties, SettingsPageScramblesRekeysAndUnscramblesTheFile)
{
    FakeSettings settings;
    FakeMessages messages;
    QTemporaryDir dir;
    TestDocuments docs;
    DocProperties rows;
    const QString file = dir.filePath(QStringLiteral("a.txt"));
    writeAll(file, "plain");
    Document& doc = docs.add(file, QStringLiteral("plain"), true);
    doc.setStamp(FileStamp::of(file));
    // Plays one press of the page's save. The old key is read first because applySwitches replaces
    // it in the document; read afterwards, the two keys would be equal and no save would follow.
    auto saveSwitches = [&](bool autoBackup, bool encrypted, bool typed, const QString& key) {
        const QString before = doc.key();
        FileProperties::applySwitches(doc, rows, autoBackup, FileProperties::chosenKey(doc.key(), encrypted, typed, key));
        return FileProperties::saveIfKeyChanged(docs.registry, docs, file, before);
    };
    QByteArray plain;

    // Ticked with no key: the default key, which opens without asking.
    EXPECT_TRUE(saveSwitches(false, true, false, QString()));
    EXPECT_EQ(rows.cell(file, DocProperties::ColAutoBackup), QStringLiteral("0"));
    EXPECT_TRUE(SealedDocument::usesDefaultKey(readAll(file)));
    // Ticked again without typing keeps the key: nothing is written.
    EXPECT_FALSE(saveSwitches(true, true, false, QString()));
    // The row took the new backup switch although no save took place: the rows are written apart
    // from the document.
    EXPECT_EQ(rows.cell(file, DocProperties::ColAutoBackup), QStringLiteral("1"));

    // A typed key re-keys: the old key opens the file no more.
    EXPECT_TRUE(saveSwitches(true, true, true, QStringLiteral("secret")));
    // Sealed files are checked against the key, so a wrong one is reported as a failure and does
    // not yield garbage.
    EXPECT_FALSE(SealedDocument::open(readAll(file), DocumentKey::defaultKey(), plain));
    ASSERT_TRUE(SealedDocument::open(readAll(file), QStringLiteral("secret"), plain));
    EXPECT_EQ(plain, "plain");
    // An empty typed key is the default key again.
    EXPECT_EQ(FileProperties::chosenKey(QStringLiteral("secret"), true, true, QString()), DocumentKey::defaultKey());

    // Unticked: written in clear, without the question a save in clear otherwise asks.
    EXPECT_TRUE(saveSwitches(true, false, false, QString()));
    EXPECT_EQ(readAll(file), "plain");
    EXPECT_FALSE(doc.fileIsScrambled());
    // Goes through the messages of the whole test, so none of the earlier key changes may have
    // asked either.
    for (const auto& entry : messages.shown)
        EXPECT_NE(entry.kind, QStringLiteral("yes-no")) << entry.text.toStdString();
}

TEST(FilePropertiesPanel, DownloadSizeAsksTheCallerOnlyForTheSavedActiveDocumentsExistingFile)
{
    FakeSettings settings;
    FakeMessages messages;
    QTemporaryDir dir;
    TestDocuments docs;
    DocProperties rows;
    PanelTestHost host;
    auto* panel = new FilePropertiesPanel(host);
    host.add(QStringLiteral("pFileProperties"), panel);
    panel->prepareAtCreation();
    const QString file = dir.filePath(QStringLiteral("a.html"));
    writeAll(file, "<a href=\"b.html\">b</a>");
    Document& doc = docs.add(file, QStringLiteral("<a href=\"b.html\">b</a>"), true);
    // Clicks the button while the dialog runs; the dialog is closed anyway when the click refused.
    auto askedWith = [&](Document* active) {
        // Queued before run(), which holds the test until the dialog closes; the timer fires
        // inside the dialog's own event loop. An accepted click closes the dialog itself, while a
        // refused one leaves it open and run() would not return without the close().
        QTimer::singleShot(0, &host, [&] {
            controls::findNamedAs<QAbstractButton>(panel, QStringLiteral("btn_prp2"))->click();
            if (host.isVisible())
                host.close();
        });
        panel->run(file, active, rows, docs);
        return panel->downloadSizeAsked();
    };
    EXPECT_TRUE(askedWith(&doc));
    // A file that is not the active document (the file panel's properties) has no links to count.
    EXPECT_FALSE(askedWith(nullptr));
    EXPECT_EQ(messages.shown.last().text, nrv::texts().message(64));
    // The document stays open and active while its file goes, so the refusal can only come from
    // looking at the disk.
    QFile::remove(file);
    EXPECT_FALSE(askedWith(&doc));
    EXPECT_TRUE(messages.shown.last().text.startsWith(nrv::texts().message(26)));
}

TEST(DocumentKey, DefaultKeyIsASettingWithTheHistoricValue)
{
    FakeSettings settings;
    EXPECT_EQ(DocumentKey::defaultKey(), QStringLiteral("27481"));
    settings.setText(UndeclaredSetting::DocumentDefaultKey, QStringLiteral("1234"));
    // The new value shows at once: the key is read from the settings at each call, not kept from
    // the first one.
    EXPECT_EQ(DocumentKey::defaultKey(), QStringLiteral("1234"));
}
