// Opening, editing and saving never loses a byte: NUL bytes and binary files, files that cannot
// be read, special files and odd names, UTF-32 files and scrambled documents. Each test is
// named after the fault it keeps away.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QStringEncoder>

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "WorkspaceFixture.h"
#include "core/TextTables.h"
#include "documents/load/DocumentLoader.h"
#include "documents/load/HandOver.h"
#include "documents/load/TabOpener.h"
#include "documents/save/DocumentKey.h"
#include "documents/save/SaveCommands.h"
#include "documents/save/SealedDocument.h"
#include "editor/control/DocEditor.h"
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
