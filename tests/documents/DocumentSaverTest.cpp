/*
 * Checks saving from the text to the bytes on disk: line ends are applied, the text is encoded,
 * optionally sealed with a key, and written to the file. The first tests take the line-end and
 * encoding steps alone; later ones run DocumentSaver::write() whole and compare the file with
 * expected bytes or with what iconv, xxd and dos2unix make of it. The last two fork a child
 * process that saves under a file-size limit or is killed, and the parent then examines the file
 * left behind. Settings and message fakes are set up before a save.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "SaveSupport.h"
#include "TestSupport.h"
#include "documents/save/DocumentEncoder.h"
#include "documents/save/DocumentKey.h"
#include "documents/save/DocumentSaver.h"
#include "documents/save/LineEnds.h"
#include "documents/save/SealedDocument.h"
#include "utils/FileAccess.h"
#include "utils/LegacyCodePage.h"
#include "core/TextTables.h"

namespace {
// Leaves the layout, the line-end choice and the key unset; a test that needs one of them sets it
// on the result.
SaveRequest request(const QString& file, const QString& text, const QString& encoding)
{
    SaveRequest r;
    r.fileName = file;
    r.text = text;
    r.encoding = Encoding::named(encoding);
    return r;
}

// The legacy page for one test.
struct LegacyPage
{
    // Initialised before the constructor body runs, so it holds the page in force until then. The
    // page is shared by the whole process, and the destructor puts it back even when an ASSERT
    // leaves the test early.
    QString old = LegacyCodePage::name();
    explicit LegacyPage(const QString& name) { LegacyCodePage::setName(name); }
    ~LegacyPage() { LegacyCodePage::setName(old); }
};
} // namespace

TEST(LineEnds, KeepsEveryLinesEndAndTheFinalEndUnlessTheUserChoseOne)
{
    FakeSettings settings;
    settings.values[Setting::EditorDefaultEOL] = QStringLiteral("LF");
    const QString mixed = QStringLiteral("a\r\nb\nc\rd\r\n");
    struct Case
    {
        QString text;
        // Empty means the user chose nothing, and then the layout decides; a value overrides the
        // layout for every line.
        std::optional<LineEnd> choice;
        LineEnds::Layout layout;
        QString expected;
    };
    // Layouts are taken from the text as it was read, while the cases hand over the text as the
    // editor returns it, whose breaks may differ.
    const LineEnds::Layout crlfRead = LineEnds::scan(QStringLiteral("x\r\ny\r\n"));
    const LineEnds::Layout mixedRead = LineEnds::scan(mixed);
    // The fourth case has four breaks against a layout of two: the third and fourth take CR LF,
    // the most frequent end. The last case has an empty layout and no choice, so even its CR LF
    // becomes the default LF.
    const Case cases[] = {
        {mixed, {}, mixedRead, mixed},                                            // editor kept them
        {QStringLiteral("a\nb\nc\nd\n"), {}, mixedRead, mixed},                   // editor made them LF
        {QStringLiteral("a\nb\nc"), {}, crlfRead, QStringLiteral("a\r\nb\r\nc")}, // no final end stays so
        {QStringLiteral("a\nb\nc\nd\ne"), {}, crlfRead, QStringLiteral("a\r\nb\r\nc\r\nd\r\ne")},
        {mixed, LineEnd::LF, mixedRead, QStringLiteral("a\nb\nc\nd\n")}, // the user's choice
        {mixed, LineEnd::CR, mixedRead, QStringLiteral("a\rb\rc\rd\r")},
        {QStringLiteral("a\r\nb"), {}, {}, QStringLiteral("a\nb")}, // new document: setting 157
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineEnds::apply(c.text, c.choice, c.layout, LineEnds::defaultEnd()), c.expected) << c.text.toStdString();
    EXPECT_TRUE(mixedRead.finalEol);
    // Counts line ends, not lines of text: CR LF, LF, CR and CR LF make four.
    EXPECT_EQ(mixedRead.size(), 4);
}

// The layout is kept as runs of lines sharing an end: a uniform file's is one run, and each
// line of a file with runs still gets its own end back, lines beyond it the most frequent one.
TEST(LineEnds, LayoutRunsGiveEachLineItsEnd)
{
    const LineEnds::Layout uniform = LineEnds::scan(QByteArray("line\r\n").repeated(10000));
    EXPECT_EQ(uniform.runs.size(), 1);
    EXPECT_EQ(uniform.size(), 10000);
    EXPECT_FALSE(uniform.mixed());

    // The ends are two LF, four CR LF, one CR and one LF, so eight lines fold into four runs. The
    // last LF does not join the first run, because a run covers neighbouring lines only.
    const LineEnds::Layout runs = LineEnds::scan(QStringLiteral("a\nb\nc\r\nd\r\ne\r\nx\r\nf\rg\n"));
    ASSERT_EQ(runs.runs.size(), 4);
    const LineEnd expected[] = {LineEnd::LF,   LineEnd::LF,   LineEnd::CRLF, LineEnd::CRLF,
                                LineEnd::CRLF, LineEnd::CRLF, LineEnd::CR,   LineEnd::LF};
    for (qsizetype i = 0; i < 8; ++i)
        EXPECT_EQ(runs.at(i), expected[i]) << i;
    // CR LF ends four of the eight lines against three for LF; the argument is the fallback and
    // does not win here.
    EXPECT_EQ(runs.dominant(LineEnd::LF), LineEnd::CRLF);
    // The text has nine breaks and the layout eight. The ninth, after h, gets the dominant CR LF,
    // not the LF passed as default, and i stays without an end.
    EXPECT_EQ(LineEnds::apply(QStringLiteral("a\nb\nc\nd\ne\nx\nf\ng\nh\ni"), {}, runs, LineEnd::LF),
              QStringLiteral("a\nb\nc\r\nd\r\ne\r\nx\r\nf\rg\nh\r\ni"));
}

// Line ends on bytes: a text whose breaks stay goes on whole without a copy; a rewrite comes
// in pieces that never split a CR LF and add up to what apply() gives.
TEST(LineEnds, WriteHandsUnchangedTextOnAndRewritesInPieces)
{
    const QByteArray lf = QByteArray("\xC3\xA1rv\xC3\xADz\n").repeated(100);
    QList<QByteArray> parts;
    // Keeps the address of the first piece, so that it can be compared with the source buffer:
    // equal addresses prove that no copy was made.
    const char* first = nullptr;
    const auto collect = [&](QByteArrayView part) {
        if (!first)
            first = part.data();
        parts.append(part.toByteArray()); // a piece lives only while the sink runs
        return true;
    };
    // The default is CR LF, yet nothing is rewritten: the scanned layout is all LF and takes
    // precedence.
    ASSERT_TRUE(LineEnds::write(lf, {}, LineEnds::scan(lf), LineEnd::CRLF, collect));
    ASSERT_EQ(parts.size(), 1);
    EXPECT_EQ(first, lf.constData());
    parts.clear();
    // Eight bytes a line, 100 lines, grow to 900 bytes with CR LF. The last argument limits the
    // piece size, so 16 yields far more than the ten pieces checked below and many chances to
    // split a pair.
    ASSERT_TRUE(LineEnds::write(lf, LineEnd::CRLF, {}, LineEnd::LF, collect, 16));
    QByteArray joined;
    for (const QByteArray& p : parts) {
        EXPECT_FALSE(p.endsWith('\r')) << "a piece split a CR LF";
        joined.append(p);
    }
    EXPECT_GT(parts.size(), 10);
    EXPECT_EQ(joined, QStringLiteral("árvíz\r\n").repeated(100).toUtf8());
    // A sink that refuses stops the writing.
    int calls = 0;
    EXPECT_FALSE(LineEnds::write(
        lf, LineEnd::CR, {}, LineEnd::LF,
        [&calls](QByteArrayView) {
            ++calls;
            return false;
        },
        16));
    EXPECT_EQ(calls, 1);
}

// The encoding stream gives the bytes of a whole-text encoding however the text is cut up,
// even through the middle of a character.
TEST(DocumentEncoder, StreamGivesTheSameBytesForAnyCut)
{
    // Holds characters of one, two, three and four UTF-8 bytes, so the cuts below fall inside each
    // multi-byte length; the last one is also a surrogate pair in UTF-16.
    const QString text = QStringLiteral("a\nárvíztűrő € 😀\nz");
    const QByteArray utf8 = text.toUtf8();
    const QString names[] = {QStringLiteral("ansi"),
                             QStringLiteral("utf-8  [-BOM]"),
                             QStringLiteral("unicode  [-BOM]"),
                             QStringLiteral("big-edian  [-BOM]"),
                             QStringLiteral("utf-32  [-BOM]"),
                             QStringLiteral("utf-32be  [-BOM]"),
                             QStringLiteral("utf-7  [-BOM]")};
    for (const QString& name : names) {
        const Encoding::Codec format = Encoding::named(name).codec;
        const QByteArray whole = DocumentEncoder::encode(text, format, false);
        // The first cut visits every byte position, both ends included, so empty parts are fed
        // too. The second moves in steps of three to keep the number of combinations down.
        for (qsizetype cut1 = 0; cut1 <= utf8.size(); ++cut1) {
            for (qsizetype cut2 = cut1; cut2 <= utf8.size(); cut2 += 3) {
                QByteArray out;
                DocumentEncoder::Stream stream(format, [&out](QByteArrayView part) {
                    out.append(part);
                    return true;
                });
                ASSERT_TRUE(stream.add(QByteArrayView(utf8).first(cut1)));
                ASSERT_TRUE(stream.add(QByteArrayView(utf8).sliced(cut1, cut2 - cut1)));
                ASSERT_TRUE(stream.add(QByteArrayView(utf8).sliced(cut2)));
                // The output is compared only after finish(), which closes the stream once the
                // last part is in.
                ASSERT_TRUE(stream.finish());
                ASSERT_EQ(out, whole) << name.toStdString() << " cut at " << cut1 << " and " << cut2;
            }
        }
    }
    EXPECT_TRUE(DocumentEncoder::fitsLegacyPage(QByteArrayView("plain ASCII")));
    EXPECT_TRUE(DocumentEncoder::fitsLegacyPage(QByteArrayView(QStringLiteral("árvíztűrő").toUtf8())));
    EXPECT_FALSE(DocumentEncoder::fitsLegacyPage(QByteArrayView(QStringLiteral("árvíz 漢").toUtf8())));
}

// The editor's bytes are saved byte for byte: NUL bytes and a UTF-8 text left as it is.
TEST(DocumentSaver, SavesTheEditorsBytesWithNulBytes)
{
    FakeSettings settings;
    FakeMessages messages;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("nul.txt"));
    // The length is given because a plain literal would end at the first NUL. It counts 18 bytes
    // of text and the literal's own closing NUL, so a NUL at the very end is tested as well.
    const QByteArray bytes("abc\0def\r\nline2\r\n\xC3\xA1", 19);
    for (const char* encoding : {"UTF-8  [-BOM]", "ANSI"}) {
        SaveRequest r;
        r.fileName = file;
        // fromRawData() does not copy, so bytes must outlive the request.
        r.utf8 = QByteArray::fromRawData(bytes.constData(), bytes.size());
        r.encoding = Encoding::named(QString::fromLatin1(encoding));
        r.layout = LineEnds::scan(QByteArrayView(bytes));
        ASSERT_TRUE(DocumentSaver::write(r).ok) << encoding;
        // In ANSI the two bytes of á become the single byte E1, hence 18 instead of 19; the NUL
        // bytes and the line ends are the same in both.
        const QByteArray expected = qstrcmp(encoding, "ANSI") == 0 ? QByteArray("abc\0def\r\nline2\r\n\xE1", 18) : bytes;
        EXPECT_EQ(readAll(file), expected) << encoding;
    }
}

TEST(DocumentEncoder, EveryEncodingNameMatchesIconvByteForByte)
{
    const QString text = QStringLiteral("a\nb\nc árvíztűrő €\n");
    struct Case
    {
        const char* name;
        // The byte order mark expected in front; empty where none may be written. The UTF-32 mark
        // needs an explicit length because it contains NUL bytes.
        QByteArray mark;
        const char* iconvName;
    };
    const Case cases[] = {
        {"ANSI", {}, "WINDOWS-1250"},
        {"ansi", {}, "WINDOWS-1250"},
        {"UTF-8", QByteArray("\xEF\xBB\xBF"), "UTF-8"},
        {"utf-8  [-BOM]", {}, "UTF-8"},
        {"UNICODE", QByteArray("\xFF\xFE"), "UTF-16LE"},
        {"unicode  [-BOM]", {}, "UTF-16LE"},
        {"BIG-ENDIAN", QByteArray("\xFE\xFF"), "UTF-16BE"},
        {"utf-32", QByteArray("\xFF\xFE\x00\x00", 4), "UTF-32LE"},
        {"utf-7", QByteArray("+/v8-"), "UTF-7"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QByteArray bytes = DocumentEncoder::encode(text, Encoding::named(QString::fromLatin1(c.name)));
        ASSERT_TRUE(bytes.startsWith(c.mark)) << c.name;
        const QString body = dir.filePath(QStringLiteral("body"));
        // The mark is cut off first: with the byte order named, iconv would turn it into a
        // character of its own and the texts would differ.
        writeAll(body, bytes.mid(c.mark.size()));
        EXPECT_EQ(runTool(QStringLiteral("iconv"),
                          {QStringLiteral("-f"), QString::fromLatin1(c.iconvName), QStringLiteral("-t"), QStringLiteral("UTF-8"), body}),
                  text.toUtf8())
            << c.name;
    }
}

TEST(DocumentSaver, WritesTheBytesOfEachEncodingWithTheLineEndsAsked)
{
    FakeSettings settings;
    FakeMessages messages;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("abc.txt"));
    struct Case
    {
        const char* encoding;
        QByteArray bytes;
    };
    // The text goes in with CR LF and the choice is LF, so every row spells a, LF, b, LF, c, with
    // no final end added.
    const Case cases[] = {
        {"ANSI", QByteArray::fromHex("610a620a63")},
        {"UTF-8", QByteArray::fromHex("efbbbf610a620a63")},
        {"UTF-8  [-BOM]", QByteArray::fromHex("610a620a63")},
        {"UNICODE", QByteArray::fromHex("fffe61000a0062000a006300")},
        {"BIG-ENDIAN", QByteArray::fromHex("feff0061000a0062000a0063")},
    };
    for (const Case& c : cases) {
        SaveRequest r = request(file, QStringLiteral("a\r\nb\r\nc"), QString::fromLatin1(c.encoding));
        r.lineEndChoice = LineEnd::LF;
        ASSERT_TRUE(DocumentSaver::write(r).ok) << c.encoding;
        EXPECT_EQ(readAll(file).toHex(), c.bytes.toHex()) << c.encoding;
        // Reads the file a second time through an outside tool, so the check does not rest on the
        // test's own reading alone.
        const QByteArray xxd = runTool(QStringLiteral("xxd"), {QStringLiteral("-p"), file}).trimmed();
        EXPECT_EQ(xxd, c.bytes.toHex()) << c.encoding;
    }
    // dos2unix counts the breaks of a mixed file that keeps its own.
    SaveRequest mixed = request(file, QStringLiteral("a\r\nb\nc\rd\r\ne\n"), QStringLiteral("ANSI"));
    // Without a scanned layout the save would take the default end for every line, and the counts
    // below would collapse into one kind.
    mixed.layout = LineEnds::scan(mixed.text);
    ASSERT_TRUE(DocumentSaver::write(mixed).ok);
    const QByteArray info = runTool(QStringLiteral("dos2unix"), {QStringLiteral("--info=dum"), file}).simplified();
    EXPECT_TRUE(info.startsWith("2 2 1")) << info.constData(); // CR LF, LF, CR
}

TEST(DocumentSaver, AnsiDocumentWithCharactersOutsideTheLegacyPageBecomesUtf8)
{
    FakeSettings settings;
    FakeMessages messages;
    // This page has no euro sign, while Windows-1250 does, so the same text would stay 8-bit
    // there.
    LegacyPage page(QStringLiteral("ISO-8859-2"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("euro.txt"));
    const SaveOutcome out = DocumentSaver::write(request(file, QStringLiteral("ár: 5 €"), QStringLiteral("ANSI")));
    ASSERT_TRUE(out.ok);
    // The outcome carries the encoding really used, because the request still says ANSI. The
    // switch is to UTF-8 with a mark.
    EXPECT_TRUE(out.encodingChanged);
    EXPECT_EQ(out.encoding, Encoding(Encoding::Utf8, true));
    EXPECT_EQ(readAll(file), QByteArray("\xEF\xBB\xBF") + QStringLiteral("ár: 5 €").toUtf8());
    // Text the page holds stays 8-bit.
    ASSERT_TRUE(DocumentSaver::write(request(file, QStringLiteral("ár"), QStringLiteral("ANSI"))).ok);
    EXPECT_EQ(readAll(file), QByteArray("\xE1r"));
}

TEST(DocumentSaver, ScrambledSavesNeverWriteClearTextNorShowTheKey)
{
    FakeSettings settings;
    FakeMessages messages;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("secret.txt"));
    writeAll(file, "old");

    // Any key text and any encoding: a sealed document of the encoding's bytes, which opens
    // with the key only, and no key in any message.
    for (const char* enc : {"ANSI", "UNICODE", "UTF-8"}) {
        // Emptied for each encoding, so the search for the key below sees the messages of this
        // save only.
        messages.shown.clear();
        SaveRequest r = request(file, QStringLiteral("titok ő ☃"), QString::fromLatin1(enc));
        r.key = QStringLiteral("kulcs 4711");
        const SaveOutcome out = DocumentSaver::write(r);
        ASSERT_TRUE(out.ok) << enc;
        EXPECT_TRUE(out.encrypted);
        const QByteArray bytes = readAll(file);
        EXPECT_TRUE(SealedDocument::isSealed(bytes)) << enc;
        EXPECT_FALSE(SealedDocument::usesDefaultKey(bytes));
        QByteArray plain;
        // One digit off must be refused outright, not opened to garbled text.
        EXPECT_FALSE(SealedDocument::open(bytes, QStringLiteral("kulcs 4712"), plain));
        ASSERT_TRUE(SealedDocument::open(bytes, QStringLiteral("kulcs 4711"), plain));
        // Compared in the outcome's encoding, not the requested one: the snowman is not in the
        // legacy page, so the ANSI request cannot keep its encoding.
        EXPECT_EQ(plain, DocumentEncoder::encode(QStringLiteral("titok ő ☃"), out.encoding)) << enc;
        for (const auto& m : messages.shown)
            EXPECT_FALSE(m.text.contains(QLatin1String("4711"))) << m.text.toStdString();
    }
    // The default key marks the file, so that it opens without asking.
    SaveRequest plain = request(file, QStringLiteral("titok"), QStringLiteral("ANSI"));
    plain.key = DocumentKey::defaultKey();
    ASSERT_TRUE(DocumentSaver::write(plain).ok);
    EXPECT_TRUE(SealedDocument::usesDefaultKey(readAll(file)));
}

// The older format is still read: its payload is the legacy page, or UTF-8 behind a mark.
TEST(DocumentSaver, OlderScrambledPayloadsStillRead)
{
    // The payload carries no encoding name, so its first bytes decide: with the UTF-8 mark it is
    // read as UTF-8 and the mark is dropped, otherwise it is read in the legacy page.
    EXPECT_EQ(DocumentSaver::textOfPayload(LegacyCodePage::fromUnicode(QStringLiteral("titok ő"))), QStringLiteral("titok ő"));
    EXPECT_EQ(DocumentSaver::textOfPayload(QByteArray("\xEF\xBB\xBF") + QStringLiteral("titok ☃").toUtf8()), QStringLiteral("titok ☃"));
}

// Every failure was said to be probably a missing write permission, a full disk too, with the
// system's English reason.
TEST(DocumentSaver, EverySaveFailureBlamesWritePermissions)
{
    FakeSettings settings;
    const QString guess = QStringLiteral("írási jog");
    struct Case
    {
        int errorNumber;
        bool permission;
    };
    // Only EACCES and EPERM may bring the hint about write permission. A read-only file system
    // does not count as one of them, and every text must still name the file and the reason.
    for (const Case c : {Case{EACCES, true}, Case{EPERM, true}, Case{ENOSPC, false}, Case{EDQUOT, false}, Case{EIO, false},
                         Case{EFBIG, false}, Case{EROFS, false}}) {
        SCOPED_TRACE(c.errorNumber);
        const QString reason = FileAccess::systemErrorText(c.errorNumber);
        const QString text = DocumentSaver::failureText(QStringLiteral("/x/doc.txt"), reason, c.errorNumber);
        EXPECT_EQ(text.contains(guess), c.permission) << text.toStdString();
        EXPECT_TRUE(text.contains(reason));
        EXPECT_TRUE(text.contains(QStringLiteral("/x/doc.txt")));
        // The reason is the program's own, never the system's English.
        EXPECT_NE(reason, QString::fromLocal8Bit(strerror(c.errorNumber)));
    }
}

TEST(DocumentSaver, FullDiskFailsWithTheMessageAndLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("big.txt"));
    // The sizes are chosen around the 64 KiB limit: the old file of 20 KiB fits below it, the new
    // text of 100 KiB does not.
    QByteArray original(20 * 1024, 'o');
    writeAll(file, original);
    // Permissions other than the usual ones, so that a file replaced by a fresh one would show at
    // the end.
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The limit cannot be confined to one call, so the save runs in a child and the test process
    // keeps its own limits. The child's result comes back through the pipe.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG; by default the signal would
    // end the child before it could report.
    if (child == 0) {
        // A file-size limit stands for a full file system.
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        FakeSettings settings;
        FakeMessages messages;
        const SaveOutcome out = DocumentSaver::write(request(file, QString(100 * 1024, QLatin1Char('n')), QStringLiteral("ANSI")));
        // The first word tells the result, and each message follows on a line of its own, its
        // inner line breaks turned into spaces.
        QByteArray report = out.ok ? "ok" : "failed";
        for (const auto& m : messages.shown)
            report += '\n' + m.text.toUtf8().replace('\n', ' ');
        (void)!write(fds[1], report.constData(), size_t(report.size()));
        // The child must not return into the test: the destructor of its copy of dir would delete
        // the folder the parent is about to check.
        _exit(0);
    }
    ::close(fds[1]);
    // The parent's write end is closed above, as otherwise read() would never see the end of the
    // pipe. The report is drained before waitpid(), so a child with a long report cannot block on
    // a full pipe.
    QByteArray report;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        report.append(buf, n);
    ::close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);

    EXPECT_TRUE(report.startsWith("failed")) << report.constData();
    // Said as it is, in Hungarian, without the guess about write permissions.
    const QString m46Start = nrv::texts().message(46).section(QLatin1String("%s"), 0, 0);
    EXPECT_FALSE(QString::fromUtf8(report).contains(m46Start)) << report.constData();
    // The size limit produces EFBIG, not ENOSPC, so that is the reason to look for.
    EXPECT_TRUE(QString::fromUtf8(report).contains(FileAccess::systemErrorText(EFBIG))) << report.constData();
    EXPECT_EQ(readAll(file), original);
    // The mask keeps the owner, group and other bits and leaves out Qt's separate bits for the
    // current user, which depend on who runs the test.
    EXPECT_EQ(QFileInfo(file).permissions() & 0x7077, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1); // no temporary file left behind
}

TEST(DocumentSaver, KillAtAnyMomentLeavesTheOldOrTheNewFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("doc.txt"));
    // Large enough that a save takes a while, so the kill lands inside it.
    const QString a(4 * 1024 * 1024, QLatin1Char('a'));
    // Differs from the first text in both letter and length, so a cut-off or mixed file equals
    // neither.
    const QString b(6 * 1024 * 1024, QLatin1Char('b'));
    writeAll(file, a.toLatin1());
    // Counts the rounds whose kill fell between the start and the end of a save.
    int insideSave = 0;
    for (int round = 0; round < 12; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            FakeSettings settings;
            FakeMessages messages;
            // Runs until it is killed. An s goes out before each save and an e after it; the first
            // save writes b over the a put there at the start, and then the two alternate.
            for (int i = 0;; ++i) {
                (void)!write(fds[1], "s", 1);
                DocumentSaver::write(request(file, i % 2 ? a : b, QStringLiteral("ANSI")));
                (void)!write(fds[1], "e", 1);
            }
        }
        ::close(fds[1]);
        // Kill it as its n-th save starts (n varies with the round).
        int starts = 0;
        char c;
        // Waits for one to three s marks, depending on the round: round 0 stops at the first,
        // round 2 at the third. The e marks read on the way are not counted.
        while (starts <= round % 3 && read(fds[0], &c, 1) == 1)
            starts += c == 's';
        kill(child, SIGKILL);
        // Once the child is reaped, nothing writes the file any more and its end of the pipe is
        // closed, so the loop below comes to an end.
        waitpid(child, nullptr, 0);
        QByteArray rest;
        while (read(fds[0], &c, 1) == 1)
            rest += c;
        ::close(fds[0]);
        // What is left in the pipe came after the last s counted. No e in it means that save never
        // finished.
        insideSave += int(!rest.contains('e'));
        // The file is not reset between rounds, so each one starts from whatever the last kill
        // left, and either whole text is right.
        const QByteArray now = readAll(file);
        EXPECT_TRUE(now == a.toLatin1() || now == b.toLatin1()) << "round " << round << " size " << now.size();
    }
    // If each kill had missed the saves, the checks above would prove nothing, so at least one
    // must have landed inside.
    EXPECT_GT(insideSave, 0);
}
