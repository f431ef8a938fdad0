// Opening, editing and saving never loses a byte: NUL bytes and binary files, files that cannot
// be read, special files and odd names, UTF-32 files and scrambled documents. Each test is
// named after the fault it keeps away.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QSignalSpy>
#include <QStringEncoder>

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "MissingLibraries.h"
#include "Unprivileged.h"
#include "WorkspaceFixture.h"
#include "core/ProgramFolders.h"
#include "core/TextTables.h"
#include "documents/compare/ComparisonSources.h"
#include "documents/load/DocumentLoader.h"
#include "documents/load/HandOver.h"
#include "documents/load/TabOpener.h"
#include "documents/save/DocumentKey.h"
#include "documents/save/DocumentSaver.h"
#include "documents/save/OriginalCopies.h"
#include "documents/save/SaveCommands.h"
#include "documents/save/SealedDocument.h"
#include "editor/control/DocEditor.h"
#include "utils/AtomicFile.h"
#include "utils/EditorTextLimit.h"
#include "utils/FileNameBytes.h"
#include "utils/Scramble.h"

namespace {
struct Fixture : WorkspaceFixture
{
    Fixture() { messages.answer = Answer::Yes; } // "yes" to the binary question
    DocEditor* editor() const { return tabs.editor(-1); }
    // Shown, and a file opening in the background opened (or refused) as well.
    bool show(const QString& name)
    {
        const bool shown = WorkspaceFixture::show(name);
        if (ws.opener().backgroundOpens() == 0)
            return shown;
        QElapsedTimer t;
        t.start();
        while (ws.opener().backgroundOpens() > 0 && t.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return shown && tabs.tabOfFile(name) >= 0;
    }
    bool save() { return SaveCommands(ws.documents(), dialogs).save(); }
    // The last message box (information lines are not boxes).
    FakeMessages::Entry lastBox() const
    {
        for (auto it = messages.shown.crbegin(); it != messages.shown.crend(); ++it)
            if (it->level == -1)
                return *it;
        return {};
    }
    bool saidSomething(const QString& part) const
    {
        return std::any_of(messages.shown.begin(), messages.shown.end(),
                           [&](const FakeMessages::Entry& m) { return m.text.contains(part); });
    }
    void close() { tabs.closeTab(-1); }
};

QByteArray withAllByteValues(int size)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 7 + i / 256) & 0xFF);
    return b;
}
} // namespace

TEST(DocumentFiles, NulBytesCutTheDocument)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    QByteArray huge(8'520'000, 'a');
    for (qsizetype i = 100; i < huge.size(); i += 100)
        huge[i] = '\n';
    huge[huge.size() / 2] = '\0';
    const Case cases[] = {
        {"short.txt", QByteArray("abc\0def\nline2\n", 14)},
        {"ls", withAllByteValues(151'344)}, // a program's bytes: every value, NULs and lone CRs
        {"huge.txt", huge},                 // beyond the size that goes into the editor by pieces
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        const QString path = f.file(QString::fromLatin1(c.name), c.bytes);
        ASSERT_TRUE(f.show(path));
        f.editor()->append(QStringLiteral("Z"));
        ASSERT_TRUE(f.save());
        EXPECT_EQ(readAll(path), c.bytes + "Z");
    }
}

TEST(DocumentFiles, BinaryFileOpensWithoutAQuestion)
{
    Fixture f;
    const QString path = f.file(QStringLiteral("program"), withAllByteValues(4000));
    f.messages.answer = Answer::No;
    EXPECT_FALSE(f.show(path));
    EXPECT_EQ(f.page.count(), 0);
    EXPECT_EQ(f.ws.documents().find(path), nullptr);
    EXPECT_TRUE(f.lastBox().text.contains(QStringLiteral("bináris")));
    EXPECT_EQ(f.lastBox().kind, QStringLiteral("yes-no"));

    // Text files, UTF-16 ones too, are not asked about.
    f.messages.shown.clear();
    const QString utf16 = f.file(QStringLiteral("le.txt"),
                                 QByteArray("\xFF\xFE"
                                            "a\0b\0",
                                            6));
    EXPECT_TRUE(f.show(utf16));
    EXPECT_FALSE(f.saidSomething(QStringLiteral("bináris")));
}

TEST(DocumentFiles, UnreadableFileOpensAsAnEmptyTabAndSavingWipesIt)
{
    Fixture f;
    // /proc/self/mem is a regular file whose first bytes cannot be read (address 0 is unmapped).
    const QString unreadable = QStringLiteral("/proc/self/mem");
    EXPECT_FALSE(f.show(unreadable));
    EXPECT_EQ(f.page.count(), 0);
    EXPECT_EQ(f.ws.documents().find(unreadable), nullptr);
    const FakeMessages::Entry said = f.lastBox();
    EXPECT_EQ(said.kind, QStringLiteral("error"));
    EXPECT_TRUE(said.text.startsWith(nrv::texts().message(133)));
    EXPECT_TRUE(said.text.contains(unreadable));

    // A tab waiting for such a file goes when it is shown.
    const QString other = f.file(QStringLiteral("other.txt"), "other");
    ASSERT_TRUE(f.show(other));
    const int waiting = f.tabs.addWaitingTab(unreadable);
    f.page.setCurrentIndex(waiting);
    EXPECT_EQ(f.tabs.tabOfFile(unreadable), -1);
    ASSERT_NE(f.active(), nullptr);
    EXPECT_EQ(f.active()->path(), other);
    f.close();

    // A write-only file: the same, and its bytes stay.
    const QString writeOnly = f.file(QStringLiteral("wo.txt"), "29 bytes of a write-only file");
    QFile::setPermissions(writeOnly, QFileDevice::WriteOwner);
    if (QFile(writeOnly).open(QIODevice::ReadOnly))
        return; // running with rights that read anything: the /proc case above stands for it
    EXPECT_FALSE(f.show(writeOnly));
    EXPECT_EQ(f.page.count(), 0);
    EXPECT_FALSE(f.save());
    QFile::setPermissions(writeOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(readAll(writeOnly), QByteArray("29 bytes of a write-only file"));
}

TEST(DocumentFiles, FifoIsNotFoundAndFolderGoesSilentlyToTheDesktop)
{
    Fixture f;
    const QString fifo = f.dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Refused at once (opening a FIFO for reading would wait for a writer), never "not found".
    EXPECT_FALSE(f.show(fifo));
    EXPECT_EQ(f.page.count(), 0);
    EXPECT_TRUE(f.saidSomething(QStringLiteral("FIFO")));
    EXPECT_FALSE(f.saidSomething(nrv::texts().message(26)));

    // Handed over by a second start: the same for a FIFO; a folder is said, not handed to the
    // desktop's folder program.
    QSignalSpy folderShown(&f.ws.handOver(), &HandOver::folderShowRequested);
    for (const QString& name : {fifo, f.dir.path()}) {
        for (const bool now : {true, false}) {
            f.messages.shown.clear();
            f.ws.handOver().pass(name, now);
            EXPECT_EQ(f.page.count(), 0);
            ASSERT_EQ(f.messages.shown.size(), 1);
            EXPECT_EQ(f.messages.shown[0].kind, QStringLiteral("error"));
            EXPECT_TRUE(f.messages.shown[0].text.contains(name));
        }
    }
    EXPECT_TRUE(f.saidSomething(QStringLiteral("könyvtár")));
    EXPECT_EQ(folderShown.count(), 0);
}

TEST(DocumentFiles, FileNameThatIsNotUtf8CannotBeOpened)
{
    Fixture f;
    // "árvíz.txt" in Latin-1: bytes that are no UTF-8.
    const QByteArray raw = QFile::encodeName(f.dir.path()) + "/\xE1rv\xEDz.txt";
    const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "old\n", 4), 4);
    ::close(fd);
    const QString name = FileNameBytes::fromBytes(raw);

    f.ws.handOver().pass(name, true);
    ASSERT_NE(f.active(), nullptr);
    EXPECT_EQ(f.editor()->wholeText(), QStringLiteral("old\n"));
    EXPECT_EQ(f.page.tabText(0), QStringLiteral("\uFFFDrv\uFFFDz.txt"));
    f.editor()->append(QStringLiteral("new\n"));
    ASSERT_TRUE(f.save());
    EXPECT_FALSE(f.active()->isModified());
    char back[16] = {};
    const int in = ::open(raw.constData(), O_RDONLY);
    ASSERT_GE(in, 0);
    EXPECT_EQ(::read(in, back, sizeof back), 8);
    ::close(in);
    EXPECT_EQ(QByteArray(back), QByteArray("old\nnew\n"));
    // Nothing left beside it (Qt's own listing would not even show the file).
    int entries = 0;
    if (DIR* d = ::opendir(QFile::encodeName(f.dir.path()).constData())) {
        while (const dirent* e = ::readdir(d))
            entries += std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0;
        ::closedir(d);
    }
    EXPECT_EQ(entries, 1);
    ::unlink(raw.constData()); // beyond the reach of QTemporaryDir's removal
}

TEST(DocumentFiles, Utf32FileIsSavedAsUtf8)
{
    const QString text = QStringLiteral("Árvíz ő 😀\nline\n");
    struct Case
    {
        const char* name;
        QStringConverter::Encoding encoding;
        QByteArray mark;
        QString stored;
    };
    const Case cases[] = {
        {"le.txt", QStringConverter::Utf32LE, QByteArray("\xFF\xFE\x00\x00", 4), QStringLiteral("UTF-32")},
        {"be.txt", QStringConverter::Utf32BE, QByteArray("\x00\x00\xFE\xFF", 4), QStringLiteral("UTF-32BE")},
        {"nomark.txt", QStringConverter::Utf32LE, QByteArray(), QStringLiteral("UTF-32  [-BOM]")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        const QByteArray bytes = c.mark + QStringEncoder(c.encoding).encode(text);
        const QString path = f.file(QString::fromLatin1(c.name), bytes);
        ASSERT_TRUE(f.show(path));
        EXPECT_EQ(f.editor()->wholeText(), text);
        EXPECT_EQ(f.active()->encoding().name(), c.stored);
        f.editor()->append(QStringLiteral("Z"));
        ASSERT_TRUE(f.save());
        EXPECT_EQ(readAll(path), bytes + QStringEncoder(c.encoding).encode(QStringLiteral("Z")));
    }
}

// UTF-16 files that do not decode exactly (a stray last byte, a lone surrogate) open byte for
// byte, said on the document's bar; those that do keep every character, a second mark too, and
// a big-endian file without a mark is UTF-16 as a little-endian one is. Saved unchanged, every
// file gives its bytes back; a typed character is written in the file's own form.
TEST(DocumentFiles, Utf16OddByteDoubledMarkAndLoneSurrogateAreLostOnSave)
{
    const QByteArray odd("h\0e\0l\0l\0o\0 \0w\0o\0r\0l\0d\0\n\0\n", 25); // a stray last byte
    struct Case
    {
        const char* name;
        QByteArray bytes;
        QString stored;   // the encoding the document keeps
        QByteArray typed; // "Z" as the file's encoding writes it
    };
    const Case cases[] = {
        {"odd.txt", odd, QStringLiteral("ANSI"), "Z"},
        {"oddmark.txt", QByteArray("\xFF\xFE", 2) + odd, QStringLiteral("ANSI"), "Z"},
        {"oddbe.txt", QByteArray("\xFE\xFF\0h\0i\0\n\n", 9), QStringLiteral("ANSI"), "Z"},
        {"twomarks.txt", QByteArray("\xFF\xFE\xFF\xFEh\0i\0\n\0", 10), QStringLiteral("UNICODE"), QByteArray("Z\0", 2)},
        {"twomarksbe.txt", QByteArray("\xFE\xFF\xFE\xFF\0h\0i\0\n", 10), QStringLiteral("BIG-ENDIAN"), QByteArray("\0Z", 2)},
        {"surrogate.txt", QByteArray("\xFF\xFE\x61\x00\x62\x00\x00\xD8\x63\x00", 10), QStringLiteral("ANSI"), "Z"},
        {"surrogatebe.txt", QByteArray("\xFE\xFF\x00\x61\xDC\x00\x00\x63", 8), QStringLiteral("ANSI"), "Z"},
        {"nomarkbe.txt", QByteArray("\0H\0e\0l\0l\0o\0 \0w\0o\0r\0l\0d\0\r\0\n", 26), QStringLiteral("BIG-ENDIAN  [-BOM]"),
         QByteArray("\0Z", 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        const QString path = f.file(QString::fromLatin1(c.name), c.bytes);
        QSignalSpy bars(&f.tabs, &DocumentTabs::messageRequested);
        ASSERT_TRUE(f.show(path));
        EXPECT_EQ(f.active()->encoding().name(), c.stored);
        const bool byteForByte = c.stored == QLatin1String("ANSI");
        const bool said = std::any_of(bars.begin(), bars.end(),
                                      [](const QList<QVariant>& b) { return b[1].toString().contains(QStringLiteral("bájtról bájtra")); });
        EXPECT_EQ(said, byteForByte);
        f.active()->setModified(true);
        ASSERT_TRUE(f.save());
        EXPECT_EQ(readAll(path), c.bytes);
        f.editor()->append(QStringLiteral("Z"));
        ASSERT_TRUE(f.save());
        EXPECT_EQ(readAll(path), c.bytes + c.typed);
    }
}

TEST(DocumentFiles, OldScrambledFormatIsWrittenAgain)
{
    Fixture f;
    f.settings.values[Setting::ProgramSecretedFileHeader] = QStringLiteral("NRVHDR");
    int ok = 1;
    const QByteArray builtin = scrambleWithKey("titok\r\n", QByteArray::number(Scramble::kBuiltinDocumentKey), 0, "NRVHDR", ok);
    const QString path = f.file(QStringLiteral("old.txt"), builtin);
    QSignalSpy bars(&f.tabs, &DocumentTabs::messageRequested);
    ASSERT_TRUE(f.show(path));
    EXPECT_EQ(f.editor()->wholeText(), QStringLiteral("titok\r\n"));
    EXPECT_EQ(f.dialogs.keysAsked, 0);
    // Said to be the old, weak format on the document's bar.
    ASSERT_EQ(bars.size(), 1);
    EXPECT_TRUE(bars[0][1].toString().contains(QStringLiteral("gyenge")));

    f.editor()->append(QStringLiteral("more"));
    ASSERT_TRUE(f.save());
    const QByteArray sealed = readAll(path);
    EXPECT_TRUE(SealedDocument::isSealed(sealed));
    EXPECT_TRUE(SealedDocument::usesDefaultKey(sealed));
    EXPECT_FALSE(sealed.contains("titok"));
    for (const auto& m : f.messages.shown)
        EXPECT_FALSE(m.text.contains(QString::number(Scramble::kBuiltinDocumentKey))) << m.text.toStdString();

    // It opens again without a question, with the same text and the same key.
    f.close();
    ASSERT_TRUE(f.show(path));
    EXPECT_EQ(f.editor()->wholeText(), QStringLiteral("titok\r\nmore"));
    EXPECT_EQ(f.dialogs.keysAsked, 0);
    EXPECT_EQ(f.active()->key(), DocumentKey::defaultKey());
}

// The old format has no check: a wrong key opens it as garbage. That text stays read-only until
// the user says it is right, is never written unchanged, and is sealed only after a question,
// with the old bytes kept in the program's folder.
TEST(DocumentFiles, OldScrambledFileOpenedWithAWrongKeyIsDestroyedByASave)
{
    Fixture f;
    f.settings.values[Setting::ProgramSecretedFileHeader] = QStringLiteral("NRVHDR");
    int ok = 1;
    const QByteArray old = scrambleWithKey("secret text\r\n", "4242", 0, "NRVHDR", ok);
    ASSERT_EQ(ok, 1);
    const QString path = f.file(QStringLiteral("old.txt"), old);
    f.dialogs.key = QStringLiteral("1111");
    ASSERT_TRUE(f.show(path));
    EXPECT_TRUE(f.active()->isReadOnly());
    EXPECT_TRUE(f.page.tabText(0).startsWith(QStringLiteral("||")));

    // Ctrl+S: the user does not say the text is right; then says so, but nothing changed.
    f.messages.answer = Answer::No;
    EXPECT_FALSE(f.save());
    EXPECT_TRUE(f.active()->isReadOnly());
    f.messages.answer = Answer::Yes;
    EXPECT_FALSE(f.save());
    EXPECT_FALSE(f.active()->isReadOnly());
    EXPECT_TRUE(f.saidSomething(QStringLiteral("nem változott")));
    EXPECT_EQ(readAll(path), old);

    // Changed: asked first, and "no" keeps the file.
    f.editor()->append(QStringLiteral("x"));
    f.messages.answer = Answer::No;
    EXPECT_FALSE(f.save());
    EXPECT_EQ(readAll(path), old);
    EXPECT_EQ(f.lastBox().kind, QStringLiteral("yes-no"));
    EXPECT_TRUE(f.lastBox().text.contains(QStringLiteral("másolata")));

    f.messages.answer = Answer::Yes;
    ASSERT_TRUE(f.save());
    EXPECT_TRUE(SealedDocument::isSealed(readAll(path)));
    const QStringList copies = QDir(OriginalCopies::folder()).entryList(QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(readAll(OriginalCopies::folder() + QLatin1Char('/') + copies[0]), old);
    // Sealed now: the next save asks nothing more.
    f.messages.shown.clear();
    f.editor()->append(QStringLiteral("y"));
    ASSERT_TRUE(f.save());
    EXPECT_EQ(f.lastBox().text, QString());
}

TEST(DocumentFiles, WrongKeyAndChangedScrambledFileGoUnnoticed)
{
    Fixture f;
    const QString path = f.file(QStringLiteral("own.txt"), SealedDocument::seal("mine\n", QStringLiteral("4242"), false));

    // A wrong key is said and asked again; the right one opens it.
    f.dialogs.keys = {QStringLiteral("1111")};
    f.dialogs.key = QStringLiteral("4242");
    ASSERT_TRUE(f.show(path));
    EXPECT_EQ(f.dialogs.keysAsked, 2);
    EXPECT_TRUE(f.dialogs.lastKeyPrompt.contains(QStringLiteral("nem nyitja")));
    EXPECT_EQ(f.editor()->wholeText(), QStringLiteral("mine\n"));
    EXPECT_EQ(f.active()->key(), QStringLiteral("4242"));
    // Reading again takes the document's own key.
    ASSERT_TRUE(f.ws.opener().reload(*f.active()));
    EXPECT_EQ(f.dialogs.keysAsked, 2);
    f.close();

    // Given up: no tab.
    f.dialogs.keysAsked = 0;
    f.dialogs.keyCancels = true;
    f.dialogs.key = QStringLiteral("1111");
    EXPECT_FALSE(f.show(path));
    EXPECT_EQ(f.page.count(), 0);

    // One byte changed: the right key does not open it either.
    QByteArray changed = readAll(path);
    changed[changed.size() - 3] = char(changed[changed.size() - 3] ^ 1);
    writeAll(path, changed);
    f.dialogs.keys = {QStringLiteral("4242")};
    EXPECT_FALSE(f.show(path));
    EXPECT_EQ(f.page.count(), 0);

    // A cut file and a header asking for absurd work are refused as damaged, unasked.
    for (const QByteArray& bad : {changed.left(30), changed.left(10) + QByteArray(8, '\xFF') + changed.mid(18)}) {
        writeAll(path, bad);
        f.messages.shown.clear();
        f.dialogs.keysAsked = 0;
        f.dialogs.keys = {QStringLiteral("4242")};
        EXPECT_FALSE(f.show(path));
        EXPECT_TRUE(f.saidSomething(QStringLiteral("sérült")));
        EXPECT_EQ(f.dialogs.keysAsked, 0);
    }
}

// Without the cipher's library a sealed document is refused with the reason before any key is
// asked, and a document with a key is not saved, neither sealed nor in clear.
TEST(DocumentFiles, SealedDocumentsWithoutTheCipherLibraryFailWithTheReason)
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("NORVANE_SEALED_BYTES"),
               QString::fromLatin1(SealedDocument::seal("mine\n", QStringLiteral("4242"), false).toBase64()));
    const ChildRun child = runWithoutLazyLibraries(QStringLiteral("DocumentFilesWithoutLibraries.*"), env);
    EXPECT_TRUE(child.passed) << child.output.toStdString();
}

TEST(DocumentFilesWithoutLibraries, SealedDocumentsFailWithTheReason)
{
    if (!withoutLazyLibraries())
        GTEST_SKIP() << "runs inside DocumentFiles.SealedDocumentsWithoutTheCipherLibraryFailWithTheReason";
    Fixture f;
    const QString reason = QStringLiteral("A titkosítókönyvtár nem tölthető be");
    const QString sealed = f.file(QStringLiteral("sealed.txt"), QByteArray::fromBase64(qgetenv("NORVANE_SEALED_BYTES")));
    f.dialogs.key = QStringLiteral("4242");
    EXPECT_FALSE(f.show(sealed));
    EXPECT_EQ(f.dialogs.keysAsked, 0);
    EXPECT_TRUE(f.saidSomething(reason));

    const QString plain = f.file(QStringLiteral("plain.txt"), "text");
    ASSERT_TRUE(f.show(plain));
    f.active()->setKey(QStringLiteral("4242"));
    f.editor()->append(QStringLiteral(" more"));
    f.messages.shown.clear();
    EXPECT_FALSE(f.save());
    EXPECT_TRUE(f.saidSomething(nrv::texts().general(47))) << f.lastBox().text.toStdString();
    EXPECT_TRUE(f.saidSomething(reason)) << f.lastBox().text.toStdString();
    EXPECT_EQ(readAll(plain), QByteArray("text"));
}

TEST(DocumentFiles, ScrambledDocumentIsSavedInClearWithoutAQuestion)
{
    Fixture f;
    f.settings.setText(UndeclaredSetting::DocumentDefaultKey, QStringLiteral("31337"));
    const QString path = f.file(QStringLiteral("d.txt"), SealedDocument::seal("text", QStringLiteral("31337"), true));
    // The default key is the setting's.
    ASSERT_TRUE(f.show(path));
    EXPECT_EQ(f.dialogs.keysAsked, 0);
    EXPECT_EQ(f.active()->key(), QStringLiteral("31337"));

    // Another encoding keeps the key: the file stays sealed.
    ASSERT_TRUE(SaveCommands(f.ws.documents(), f.dialogs).setEncoding(Encoding::named(QStringLiteral("UNICODE"))));
    ASSERT_TRUE(f.save());
    QByteArray plain;
    ASSERT_TRUE(SealedDocument::open(readAll(path), QStringLiteral("31337"), plain));
    EXPECT_EQ(plain, QByteArray("\xFF\xFEt\0e\0x\0t\0", 10));

    // A document that lost its key asks before it writes clear text.
    f.active()->setKey(QString());
    f.active()->setModified(true);
    f.messages.answer = Answer::No;
    EXPECT_FALSE(f.save());
    EXPECT_TRUE(SealedDocument::isSealed(readAll(path)));
    EXPECT_EQ(f.lastBox().kind, QStringLiteral("yes-no"));
    f.messages.answer = Answer::Yes;
    ASSERT_TRUE(f.save());
    EXPECT_EQ(readAll(path), QByteArray("\xFF\xFEt\0e\0x\0t\0", 10));
    EXPECT_FALSE(f.active()->fileIsScrambled());
}

// Hidden temporary files of a save cut short (kill -9) stayed forever. One no writer holds goes
// when its document is next opened or saved, and at start in the data folders; one being
// written (locked) stays.
TEST(DocumentFiles, StaleTemporaryFilesOfAnInterruptedSaveAreNeverRemoved)
{
    Fixture f;
    const QString path = f.file(QStringLiteral("doc.txt"), "text\n");
    const QString stale = f.dir.filePath(QStringLiteral(".doc.txt.nrv-Ab12Cd"));
    const QString busy = f.dir.filePath(QStringLiteral(".doc.txt.nrv-Zz99Yy"));
    const QString otherFiles = f.dir.filePath(QStringLiteral(".doc.txt.bak")); // not ours
    writeAll(busy, "being written");
    writeAll(otherFiles, "mine");
    const int held = ::open(QFile::encodeName(busy).constData(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    writeAll(stale, QByteArray(1000, 'x'));
    ASSERT_TRUE(f.show(path));
    EXPECT_FALSE(QFileInfo::exists(stale));
    writeAll(stale, QByteArray(1000, 'x'));
    f.active()->setModified(true);
    ASSERT_TRUE(f.save());
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_TRUE(QFileInfo::exists(busy));
    EXPECT_TRUE(QFileInfo::exists(otherFiles));
    ::close(held);

    const QString inData = f.folder.file(QStringLiteral("Data/.history.lst.nrv-q1w2e3"));
    const QString inModules = f.folder.file(QStringLiteral("Modules/Highlighters/.x.ini.nrv-q1w2e3"));
    for (const QString& file : {inData, inModules}) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        writeAll(file, "cut short");
    }
    EXPECT_GE(ProgramFolders::removeStaleTemporaries(), 2);
    EXPECT_FALSE(QFileInfo::exists(inData));
    EXPECT_FALSE(QFileInfo::exists(inModules));
}

namespace {
// A folder in which no file can be made while the files in it stay writable: read-only for a
// user, immutable for root (whom permissions do not stop). Not closed where neither works.
struct ClosedFolder
{
    QByteArray path;
    bool immutable = false;
    bool closed = false;
    explicit ClosedFolder(const QString& folder) : path(QFile::encodeName(folder))
    {
        if (::geteuid() != 0)
            closed = ::chmod(path.constData(), 0555) == 0;
        else
            immutable = closed = setImmutable(true);
    }
    ~ClosedFolder()
    {
        if (immutable)
            setImmutable(false);
        else
            ::chmod(path.constData(), 0755);
    }
    bool setImmutable(bool on) const
    {
        const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        bool done = false;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (fd >= 0)
            ::close(fd);
        return done;
    }
};
} // namespace

// The atomic save needs a new file beside the old one: a writable file in a folder that takes no
// new file could not be saved, and the message blamed permissions in general. It is written in
// place once a copy of its old bytes is kept in the program's folder.
TEST(DocumentFiles, WritableFileInAClosedFolderCannotBeSaved)
{
    Fixture f;
    const QString folder = f.dir.filePath(QStringLiteral("closed"));
    QDir().mkpath(folder);
    const QString path = writeFileBytes(folder + QStringLiteral("/doc.txt"), "old text\n");
    ASSERT_TRUE(f.show(path));
    ClosedFolder closed(folder);
    if (!closed.closed)
        GTEST_SKIP() << "no way to close a folder here";
    f.editor()->append(QStringLiteral("new\n"));
    ASSERT_TRUE(f.save());
    EXPECT_EQ(readAll(path), QByteArray("old text\nnew\n"));
    const QStringList copies = QDir(OriginalCopies::folder()).entryList(QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(readAll(OriginalCopies::folder() + QLatin1Char('/') + copies[0]), QByteArray("old text\n"));
    EXPECT_TRUE(f.saidSomething(copies[0]));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("doc.txt")});
}

// A big file opens in the background, and is asked about as any file once it is read: a binary
// one the user does not want leaves no tab, a sealed one opens with its key, a file that does
// not open is said at once; whatever opens keeps every byte.
TEST(DocumentFiles, BigFilesAreAskedAboutLikeSmallOnes)
{
    Fixture f;
    struct Threshold
    {
        qint64 was = DocumentLoader::backgroundThreshold;
        Threshold() { DocumentLoader::backgroundThreshold = 1; }
        ~Threshold() { DocumentLoader::backgroundThreshold = was; }
    } everyFileIsBig;
    const QByteArray program = withAllByteValues(40'000);
    const QString binary = f.file(QStringLiteral("program"), program);
    f.messages.answer = Answer::No;
    EXPECT_FALSE(f.show(binary));
    EXPECT_EQ(f.page.count(), 0);
    EXPECT_EQ(f.lastBox().kind, QStringLiteral("yes-no"));
    EXPECT_TRUE(f.lastBox().text.contains(QStringLiteral("bináris")));

    f.messages.answer = Answer::Yes;
    ASSERT_TRUE(f.show(binary));
    f.editor()->append(QStringLiteral("Z"));
    ASSERT_TRUE(f.save());
    EXPECT_EQ(readAll(binary), program + "Z");
    f.close();

    const QString sealed = f.file(QStringLiteral("sealed.txt"), SealedDocument::seal("sealed\n", DocumentKey::defaultKey(), true));
    ASSERT_TRUE(f.show(sealed));
    EXPECT_EQ(f.dialogs.keysAsked, 0);
    EXPECT_EQ(f.editor()->wholeText(), QStringLiteral("sealed\n"));
    EXPECT_EQ(f.active()->key(), DocumentKey::defaultKey());
    f.close();

    const QString writeOnly = f.file(QStringLiteral("wo.txt"), "write-only");
    QFile::setPermissions(writeOnly, QFileDevice::WriteOwner);
    if (!QFile(writeOnly).open(QIODevice::ReadOnly)) {
        f.messages.shown.clear();
        EXPECT_FALSE(f.show(writeOnly));
        EXPECT_EQ(f.page.count(), 0);
        EXPECT_EQ(f.lastBox().kind, QStringLiteral("error"));
    }
    QFile::setPermissions(writeOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(readAll(writeOnly), QByteArray("write-only"));
}

namespace {
// A file of `size` bytes that takes no room on the disk (all of it a hole).
QString sparseFile(const QString& path, qint64 size)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || !f.resize(size))
        return {};
    return path;
}

// The editor's bound lowered for a test, so that its edges are small files.
struct LoweredTextLimit
{
    qint64 was = EditorTextLimit::mostBytes;
    explicit LoweredTextLimit(qint64 bytes) { EditorTextLimit::mostBytes = bytes; }
    ~LoweredTextLimit() { EditorTextLimit::mostBytes = was; }
};
} // namespace

// A text file beyond what the editor addresses (2.35 GB here) crashed the program in the
// background open, and every unsaved document went with it. It is refused before it is read,
// by each way a file reaches an editor, with the reason and the bound; nothing else changes.
TEST(OversizedFiles, AFileTheEditorCannotAddressIsRefusedUnread)
{
    Fixture f;
    const QString kept = f.file(QStringLiteral("kept.txt"), "kept\n");
    ASSERT_TRUE(f.show(kept));
    f.editor()->append(QStringLiteral("unsaved\n"));
    const QString huge = sparseFile(f.dir.filePath(QStringLiteral("huge.txt")), 2'350'000'000LL);
    ASSERT_FALSE(huge.isEmpty());

    struct Threshold
    {
        qint64 was = DocumentLoader::backgroundThreshold;
        ~Threshold() { DocumentLoader::backgroundThreshold = was; }
    } threshold;
    // In the background (as big files open) and on the window's thread.
    for (const qint64 background : {qint64(4) << 20, qint64(1) << 40}) {
        SCOPED_TRACE(background);
        DocumentLoader::backgroundThreshold = background;
        f.messages.shown.clear();
        EXPECT_FALSE(f.show(huge));
        EXPECT_EQ(f.tabs.tabOfFile(huge), -1);
        EXPECT_EQ(f.page.count(), 1);
        EXPECT_EQ(f.lastBox().kind, QStringLiteral("error"));
        EXPECT_TRUE(f.lastBox().text.contains(QStringLiteral("huge.txt")));
        EXPECT_TRUE(f.lastBox().text.contains(EditorTextLimit::reason(2'350'000'000LL))) << f.lastBox().text.toStdString();
    }
    EXPECT_EQ(f.editor()->wholeText(), QStringLiteral("kept\nunsaved\n"));
    EXPECT_TRUE(f.active()->isModified());

    // Read again after the file grew: the document keeps its text.
    ASSERT_TRUE(f.save());
    ASSERT_FALSE(sparseFile(kept, 2'350'000'000LL).isEmpty());
    EXPECT_FALSE(f.ws.opener().reload(*f.active()));
    EXPECT_EQ(f.editor()->wholeText(), QStringLiteral("kept\nunsaved\n"));

    // Read whole for insertion, or as a side of a comparison.
    QString encoding, error;
    EXPECT_TRUE(DocumentLoader::readQuietly(huge, encoding, 0, &error).isEmpty());
    EXPECT_EQ(error, EditorTextLimit::reason(2'350'000'000LL));
    EXPECT_EQ(ComparisonSources::readFile(huge).error, EditorTextLimit::reason(2'350'000'000LL));
    EXPECT_FALSE(ComparisonSources::readFile(huge).loaded);
}

// The bound holds for the text as the editor holds it: a file of exactly the bound opens, one
// byte more does not, and a file within it whose text grows in UTF-8 (8-bit, UTF-16) is refused.
TEST(OversizedFiles, TheBoundHoldsForTheTextTheEditorWouldHold)
{
    Fixture f;
    const LoweredTextLimit limit(4096);
    struct Case
    {
        const char* name;
        QByteArray bytes;
        bool opens;
    };
    QByteArray utf16("\xFF\xFE", 2);
    for (int i = 0; i < 1500; ++i)
        utf16.append("\xE9\x00", 2); // é: two bytes here, two in UTF-8 too
    QByteArray utf16Wide("\xFF\xFE", 2);
    for (int i = 0; i < 1500; ++i)
        utf16Wide.append("\xAC\x20", 2); // €: two bytes here, three in UTF-8
    const Case cases[] = {
        {"exact.txt", QByteArray(4096, 'a'), true},
        {"over.txt", QByteArray(4097, 'a'), false},
        {"latin.txt", QByteArray(2100, '\xE9'), false}, // 4200 bytes in UTF-8
        {"utf16.txt", utf16, true},
        {"utf16-wide.txt", utf16Wide, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = f.file(QString::fromLatin1(c.name), c.bytes);
        f.messages.shown.clear();
        EXPECT_EQ(f.show(path), c.opens);
        if (c.opens) {
            EXPECT_LE(f.editor()->textBytes().size(), 4096);
            f.close();
        } else {
            EXPECT_EQ(f.tabs.tabOfFile(path), -1);
            EXPECT_TRUE(f.lastBox().text.contains(QStringLiteral("legfeljebb ") + QLocale(QLocale::Hungarian).toString(4096)))
                << f.lastBox().text.toStdString();
        }
    }
}

// A save replaced a file with a second name (a hard link) by a new one: the other name kept the
// old text. It is written in place once its old bytes are kept in the program's folder.
TEST(DocumentFiles, ASaveReachesEveryNameOfTheFile)
{
    Fixture f;
    const QString path = f.file(QStringLiteral("page.html"), "old\n");
    const QString other = f.dir.filePath(QStringLiteral("same-page.html"));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    ASSERT_TRUE(f.show(path));
    f.editor()->append(QStringLiteral("new\n"));
    ASSERT_TRUE(f.save());
    EXPECT_EQ(readAll(path), QByteArray("old\nnew\n"));
    EXPECT_EQ(readAll(other), QByteArray("old\nnew\n"));
    const QStringList copies = QDir(OriginalCopies::folder()).entryList(QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(readAll(OriginalCopies::folder() + QLatin1Char('/') + copies[0]), QByteArray("old\n"));
    EXPECT_TRUE(f.saidSomething(DocumentSaver::inPlaceText(AtomicFile::Lost::OtherNames)));
    EXPECT_FALSE(f.active()->isModified());
}

namespace {
constexpr uid_t kOtherOwner = 48213;
constexpr gid_t kSharedGroup = 48214;
constexpr gid_t kForeignGroup = 48215;
} // namespace

// A member of a shared file's group saving it took the file from its owner's group. The group is
// kept; where a new file could keep neither owner nor group, the file is written in place after
// its old bytes are kept, and owner, group and the file itself stay.
TEST(DocumentFiles, ASaveByAnotherUserKeepsTheFilesGroup)
{
    const QString folder = QString::fromStdString(unprivileged::handedOver());
    if (unprivileged::inChild()) {
        Fixture f;
        for (const char* name : {"shared.txt", "foreign.txt"}) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(f.show(folder + QLatin1Char('/') + QLatin1String(name)));
            f.editor()->append(QStringLiteral("member\n"));
            ASSERT_TRUE(f.save());
            f.close();
        }
        // Only the file that had to be written in place left a copy.
        const QStringList copies = QDir(OriginalCopies::folder()).entryList(QDir::Files);
        ASSERT_EQ(copies.size(), 1);
        EXPECT_TRUE(copies[0].startsWith(QStringLiteral("foreign")));
        EXPECT_TRUE(f.saidSomething(DocumentSaver::inPlaceText(AtomicFile::Lost::Group)));
        return;
    }
    if (::geteuid() != 0)
        GTEST_SKIP() << "a file of another owner needs root";
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    struct Made
    {
        const char* name;
        gid_t group;
        mode_t mode;
    };
    for (const Made& m : {Made{"shared.txt", kSharedGroup, 0664}, Made{"foreign.txt", kForeignGroup, 0666}}) {
        const QByteArray path = QFile::encodeName(writeFileBytes(dir.filePath(QLatin1String(m.name)), "owner\n"));
        ASSERT_EQ(::chown(path.constData(), kOtherOwner, m.group), 0);
        ASSERT_EQ(::chmod(path.constData(), m.mode), 0);
    }
    struct stat foreignBefore
    {};
    ::stat(QFile::encodeName(dir.filePath(QStringLiteral("foreign.txt"))).constData(), &foreignBefore);
    unprivileged::runInChild({kSharedGroup}, dir.path().toStdString());

    struct stat shared
    {
    }, foreign{};
    ::stat(QFile::encodeName(dir.filePath(QStringLiteral("shared.txt"))).constData(), &shared);
    ::stat(QFile::encodeName(dir.filePath(QStringLiteral("foreign.txt"))).constData(), &foreign);
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("shared.txt"))), QByteArray("owner\nmember\n"));
    EXPECT_EQ(shared.st_gid, kSharedGroup);
    EXPECT_EQ(shared.st_mode & 07777, 0664u);
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("foreign.txt"))), QByteArray("owner\nmember\n"));
    EXPECT_EQ(foreign.st_uid, kOtherOwner);
    EXPECT_EQ(foreign.st_gid, kForeignGroup);
    EXPECT_EQ(foreign.st_ino, foreignBefore.st_ino);
}
