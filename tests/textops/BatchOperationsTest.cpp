// The batch operations: the offered and chosen operations as data, the text conversion of one
// file, and the worker over real files in a temporary folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "IconvOracle.h"
#include "TestSupport.h"
#include "core/TextTables.h"
#include "documents/text/TextReader.h"
#include "documents/backup/BackupComments.h"
#include "documents/backup/BackupStore.h"
#include "platform/ProgramIcons.h"
#include "platform/ZipReader.h"
#include "textops/batch/BatchOperation.h"
#include "textops/batch/BatchTextConversion.h"
#include "textops/batch/BatchWorker.h"
#include "utils/CodePageList.h"

namespace {
// Builds an operation without going through the offered tree. Codes from 100 up become file
// operations, lower ones text operations, and compressing gets number 1 as its offered node has.
// The caption repeats the argument, so texts built from captions show arguments in these tests.
BatchOperation op(int code, const QString& argument, const QString& value = QString())
{
    BatchOperation o;
    o.code = code;
    o.kind = code >= 100 ? BatchOperation::FileOperation : BatchOperation::TextOperation;
    o.argument = argument;
    o.value = value;
    o.caption = argument;
    o.number = code == BatchOperation::Compress ? 1 : 0;
    return o;
}

// Searches depth first, each node before its children, and returns the first match or nullptr. The
// pointer leads into the given list, so that list must outlive it.
const BatchOperation* findIn(const QList<BatchOperationNode>& nodes, const QString& caption)
{
    for (const BatchOperationNode& n : nodes) {
        if (n.operation.caption == caption)
            return &n.operation;
        if (const BatchOperation* o = findIn(n.children, caption))
            return o;
    }
    return nullptr;
}

// Decodes the bytes as a file named a.txt and converts them. A failure comes back as the marker
// "<failed>", so that a table row can compare one value whether the conversion worked or not; the
// reason goes to error when the caller asks for it.
QByteArray converted(const QByteArray& bytes, const QList<BatchOperation>& ops, QString* error = nullptr)
{
    QByteArray out;
    QString why;
    const bool ok = BatchTextConversion::convert(TextReader::decode(bytes, QStringLiteral("a.txt")), ops, out, why);
    if (error)
        *error = why;
    return ok ? out : QByteArray("<failed>");
}

// A temporary folder with a backup store inside it. The store's path is made from dir, so dir must
// stay declared before it. Rows pile up over several runs of one Batch, which the backup test
// counts on.
struct Batch
{
    QTemporaryDir dir;
    BackupStore store{dir.filePath(QStringLiteral("Backup"))};
    QList<BatchLogRow> rows;

    QString file(const QString& name, const QByteArray& bytes) { return writeFileBytes(dir.filePath(name), bytes); }
    // Takes the request by value, so the caller's copy stays as it was and can be changed and run
    // again.
    void run(BatchRequest request)
    {
        request.group = QStringLiteral("Csoportos állományműveletek");
        BatchWorker worker(std::move(request), &store);
        // The connection has no context object, so the lambda runs directly inside the signal.
        QObject::connect(&worker, &BatchWorker::rowDone, [this](const BatchLogRow& r) { rows.append(r); });
        // Calling run() directly keeps the work on the test's thread; all rows are in place when
        // it returns.
        worker.run();
        EXPECT_FALSE(worker.isRunning());
    }
};
} // namespace

TEST(BatchOperations, OfferedTreeAndChosenCaptions)
{
    const QList<BatchOperationNode> roots = BatchOperations::available();
    ASSERT_EQ(roots.size(), 2);
    EXPECT_EQ(roots.at(0).operation.caption, QStringLiteral("Szövegkezelés"));
    EXPECT_EQ(roots.at(1).operation.caption, QStringLiteral("Állománykezelés"));
    const BatchOperation* lf = findIn(roots, QStringLiteral("LF"));
    ASSERT_TRUE(lf);
    // A fixed choice such as LF says little alone, so its parent's caption goes in front. The code
    // page and compress operations below, given a root's caption as parent, keep their own caption
    // alone.
    EXPECT_EQ(BatchOperations::chosenCaption(*lf, QStringLiteral("Sorvége jel")), QStringLiteral("Sorvége jel = LF"));
    const BatchOperation* page = findIn(roots, QStringLiteral("Kódlap módosítása"));
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->asksInput());
    EXPECT_TRUE(page->prompt.contains(QLatin1Char('\n')));
    EXPECT_EQ(BatchOperations::chosenCaption(*page, QStringLiteral("Szövegkezelés")), page->caption);
    const BatchOperation* zip = findIn(roots, QStringLiteral("Tömörítés"));
    ASSERT_TRUE(zip);
    EXPECT_EQ(zip->extra, QStringLiteral("zip"));
    EXPECT_EQ(zip->number, 1);
    EXPECT_EQ(BatchOperations::chosenCaption(*zip, QStringLiteral("Állománykezelés")), QStringLiteral("Tömörítés"));
    // The caption is read from the text tables, not written out here, so the test checks that
    // entry 306 still labels a node of the tree.
    ASSERT_TRUE(findIn(roots, nrv::texts().general(306)));
    EXPECT_EQ(findIn(roots, nrv::texts().general(306))->argument, QStringLiteral("5"));
}

TEST(BatchOperations, SelectionKeepsOneOperationPerCode)
{
    BatchSelection s;
    EXPECT_TRUE(s.add(op(1, QStringLiteral("crlf"))));
    EXPECT_FALSE(s.add(op(1, QStringLiteral("lf")))); // a second line end is refused
    // The refused add must not replace the earlier choice either.
    EXPECT_EQ(s.textOperations().at(0).argument, QStringLiteral("crlf"));
    EXPECT_TRUE(s.add(op(4, QStringLiteral("1"))));
    EXPECT_TRUE(s.add(op(100, QStringLiteral("$selectdir$"), QStringLiteral("/x"))));
    BatchOperation group;
    EXPECT_FALSE(s.add(group)); // group nodes are no operations
    // Text operations come first, joined by " > ", then the file operations after a space. The
    // folder "/x" is a value, not a caption, and does not appear.
    EXPECT_EQ(s.description(QStringLiteral("G")), QStringLiteral("G: crlf > 1 $selectdir$"));
    // Removing crlf frees code 1 again. The lf added next goes to the end, behind the operation
    // with code 4, so it is looked up with last().
    s.remove(BatchOperation::TextOperation, 0);
    EXPECT_TRUE(s.add(op(1, QStringLiteral("lf"))));
    EXPECT_EQ(s.textOperations().last().argument, QStringLiteral("lf"));
    s.clear();
    EXPECT_FALSE(s.hasTextOperations());
    EXPECT_TRUE(s.fileOperations().isEmpty());
}

TEST(BatchOperations, ZipNames)
{
    // A name that is nothing but the extension counts as no name and gives an empty string, with
    // or without a folder before it. An existing .zip is matched without regard to case and
    // written in lower case; another extension is kept, so b.tar becomes b.tar.zip.
    const struct
    {
        const char* chosen;
        const char* expected;
    } cases[] = {{"", ""}, {".zip", ""}, {"/a/.zip", ""}, {"/a/b", "/a/b.zip"}, {"/a/b.ZIP", "/a/b.zip"}, {"/a/b.tar", "/a/b.tar.zip"}};
    for (const auto& c : cases)
        EXPECT_EQ(BatchOperations::zipName(QString::fromUtf8(c.chosen)), QString::fromUtf8(c.expected)) << c.chosen;
}

TEST(BatchTextConversion, EncodingsLineEndsAndAccents)
{
    const QByteArray bom("\xEF\xBB\xBF");
    // The UTF-16 results hold NUL bytes, so they need the explicit length 6: two bytes of mark and
    // two for each of two letters. The first of them is split after \xFE because the following "a"
    // is a hex digit and would be read as part of the escape. In the accent rows order matters:
    // operation 5 has already made á a plain a, so operation 1 finds nothing to turn into an
    // entity.
    const struct
    {
        QByteArray in;
        QList<BatchOperation> ops;
        QByteArray out;
    } cases[] = {
        // Line ends change everywhere; the last line keeps its end, no end is added.
        {"a\r\nb\nc\r\n", {op(1, QStringLiteral("lf"))}, "a\nb\nc\n"},
        {"a\nb", {op(1, QStringLiteral("crlf"))}, "a\r\nb"},
        {"a\nb\n", {op(1, QStringLiteral("cr"))}, "a\rb\r"},
        // Without a line-end operation the file's own ends stay.
        {"a\nb\n", {op(2, QStringLiteral("utf-8[-bom]"))}, "a\nb\n"},
        {"\xE1rv\n", {op(2, QStringLiteral("utf-8"))}, bom + "\xC3\xA1rv\n"},
        {"\xE1rv\n", {op(2, QStringLiteral("utf-8[-bom]"))}, "\xC3\xA1rv\n"},
        {"ab",
         {op(2, QStringLiteral("unicode"))},
         QByteArray("\xFF\xFE"
                    "a\0b\0",
                    6)},
        {"ab", {op(2, QStringLiteral("big-edian"))}, QByteArray("\xFE\xFF\0a\0b", 6)},
        {bom + "\xC5\x91", {op(2, QStringLiteral("ansi"))}, "\xF5"},
        // Accents in the order chosen, the encoding kept.
        {"\xE1", {op(4, QStringLiteral("1"))}, "&aacute;"},
        {"\xE1", {op(4, QStringLiteral("5")), op(4, QStringLiteral("1"))}, "a"},
        // The legacy bytes read again as code page 1251: 0xE1 is the Cyrillic б.
        {"\xE1", {op(3, QStringLiteral("$inputbox$"), QStringLiteral("1251")), op(2, QStringLiteral("utf-8[-bom]"))}, "\xD0\xB1"},
    };
    // The input is printed as hex because several rows are not readable text.
    for (const auto& c : cases)
        EXPECT_EQ(converted(c.in, c.ops), c.out) << c.in.toHex().constData();
}

// The code page of a file holding every byte value but NUL (read as the system's 8-bit page),
// against `iconv -c` for every page the panel offers: each byte the page defines as iconv reads
// it, each it refuses left out and named in the log.
TEST(BatchTextConversion, CodePageReadsEveryByteOfEveryPageAsIconvDoes)
{
    // A machine without iconv skips the comparison instead of failing it.
    if (iconvOracle::program().isEmpty())
        GTEST_SKIP() << "iconv is missing";
    const QByteArray bytes = iconvOracle::everyByte(1);
    int equal = 0, pages = 0;
    for (const CodePageList::Entry& e : CodePageList::builtin()) {
        bool refused = false;
        const std::optional<QByteArray> theirs =
            iconvOracle::convert(bytes, CodePageList::iconvName(e.number), QStringLiteral("UTF-8"), &refused);
        // A page iconv cannot convert at all ends the test here, while the checks below let the
        // loop go on, so one run lists every page that differs.
        ASSERT_TRUE(theirs) << e.number;
        QByteArray ours;
        QString error, note;
        // The page is applied first and the result written as UTF-8 without a mark, to match the
        // bytes asked of iconv.
        const QList<BatchOperation> ops = {op(3, QStringLiteral("$inputbox$"), QString::number(e.number)),
                                           op(2, QStringLiteral("utf-8[-bom]"))};
        EXPECT_TRUE(BatchTextConversion::convert(TextReader::decode(bytes, QStringLiteral("a.txt")), ops, ours, error, &note))
            << e.number << " " << error.toStdString();
        ++pages;
        // The comparison counts as 1 when true, for the summary printed at the end.
        equal += ours == *theirs;
        EXPECT_EQ(ours, *theirs) << e.number;
        // Works both ways: the note must name the page when iconv dropped a byte, and must not
        // name it when iconv took them all.
        EXPECT_EQ(note.contains(QString::number(e.number)), refused) << e.number << " " << note.toStdString();
    }
    std::printf("batch code page, every byte against iconv: %d of %d pages equal\n", equal, pages);
}

TEST(BatchTextConversion, RefusesWhatWouldLoseText)
{
    const QByteArray cyrillic = QByteArray("\xEF\xBB\xBF") + "\xD0\xB1";
    // In order: a letter the 8-bit page lacks, a code page chosen for a file that is already
    // UTF-8, a page that is not a number, a number that is no known page, and binary data. Page
    // 1251 itself is fine for the unmarked byte 0xE1 in the test above; here the UTF-8 mark makes
    // it a refusal. The length 12 keeps the NULs in the last input.
    const struct
    {
        QByteArray in;
        QList<BatchOperation> ops;
    } cases[] = {
        {cyrillic, {op(2, QStringLiteral("ansi"))}},
        {cyrillic, {op(3, QStringLiteral("$inputbox$"), QStringLiteral("1251"))}},
        {"abc", {op(3, QStringLiteral("$inputbox$"), QStringLiteral("x1"))}},
        {"abc", {op(3, QStringLiteral("$inputbox$"), QStringLiteral("99999"))}},
        {QByteArray("MZ\0\0\0\0binary", 12), {op(1, QStringLiteral("lf"))}},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_EQ(converted(c.in, c.ops, &error), QByteArray("<failed>")) << c.in.toHex().constData();
        // A refusal without a reason would leave the log with nothing to show.
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(BatchWorker, RewritesInPlaceWithOneRowPerFile)
{
    Batch b;
    BatchRequest r;
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        r.files.append(b.file(QString::fromLatin1(name), "x\r\ny\r\n"));
    r.textOperations = {op(1, QStringLiteral("lf"))};
    b.run(r);
    ASSERT_EQ(b.rows.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // Rows come in the order of the request's files, so index i means the same file in both
        // lists.
        EXPECT_EQ(b.rows.at(i).file, r.files.at(i));
        EXPECT_TRUE(b.rows.at(i).error.isEmpty());
        EXPECT_EQ(readFileBytes(r.files.at(i)), QByteArray("x\ny\n"));
    }
}

// Bytes the chosen page does not define are left out, and the file's row says so.
TEST(BatchWorker, CodePageLeavesOutUndefinedBytesAndTheRowSaysSo)
{
    Batch b;
    BatchRequest r;
    // Page 1250 has no character for 0x81 but reads 0xF5 as ő, which is C5 91 in UTF-8. The second
    // file lacks the undefined byte and shows that the note belongs to a single file, not to the
    // batch.
    r.files = {b.file(QStringLiteral("a.txt"), "a\x81\xF5\n"), b.file(QStringLiteral("b.txt"), "a\xF5\n")};
    r.textOperations = {op(3, QStringLiteral("$inputbox$"), QStringLiteral("1250")), op(2, QStringLiteral("utf-8[-bom]"))};
    b.run(r);
    ASSERT_EQ(b.rows.size(), 2);
    EXPECT_EQ(readFileBytes(r.files[0]), QByteArray("a\xC5\x91\n"));
    // Leaving bytes out is reported in the result but is not an error; the file is still saved.
    EXPECT_TRUE(b.rows[0].error.isEmpty());
    EXPECT_TRUE(b.rows[0].result.contains(QStringLiteral("1250 kódlapon, ezek kimaradtak"))) << b.rows[0].result.toStdString();
    EXPECT_TRUE(b.rows[0].result.contains(QStringLiteral("Mentve: ")));
    EXPECT_FALSE(b.rows[1].result.contains(QStringLiteral("kimaradtak")));
}

TEST(BatchWorker, TargetFolderGetsUniqueNamesAndSourceStays)
{
    Batch b;
    const QString out = b.dir.filePath(QStringLiteral("out"));
    const QString source = b.file(QStringLiteral("src/a.html"), "<p>\xE1</p>\n");
    // Takes the target name beforehand, so the converted file has to move on to a_1.html and leave
    // this one as it is.
    b.file(QStringLiteral("out/a.html"), "old");
    BatchRequest r;
    r.files = {source};
    r.targetFolder = out;
    r.textOperations = {op(2, QStringLiteral("utf-8[-bom]"))};
    b.run(r);
    EXPECT_EQ(readFileBytes(out + QStringLiteral("/a.html")), QByteArray("old"));
    EXPECT_EQ(readFileBytes(out + QStringLiteral("/a_1.html")), QByteArray("<p>\xC3\xA1</p>\n"));
    EXPECT_EQ(readFileBytes(source), QByteArray("<p>\xE1</p>\n"));
}

TEST(BatchWorker, FailuresAreLoggedAndTheBatchGoesOn)
{
    Batch b;
    const QString good = b.file(QStringLiteral("good.txt"), "a\r\n");
    const QString cyrillic = b.file(QStringLiteral("cyr.txt"), QByteArray("\xEF\xBB\xBF") + "\xD0\xB1\r\n");
    BatchRequest r;
    // The good file stands last, so its row shows that neither the missing file nor the
    // unconvertible one stopped the batch.
    r.files = {b.dir.filePath(QStringLiteral("missing.txt")), cyrillic, good};
    r.textOperations = {op(2, QStringLiteral("ansi"))};
    b.run(r);
    ASSERT_EQ(b.rows.size(), 3);
    EXPECT_EQ(b.rows.at(0).error, nrv::texts().word(4));
    // The error field holds just a short word from the text tables; the explanation is in result.
    EXPECT_EQ(b.rows.at(1).error, nrv::texts().word(4));
    EXPECT_FALSE(b.rows.at(1).result.isEmpty());
    EXPECT_TRUE(b.rows.at(2).error.isEmpty());
    EXPECT_FALSE(QFile::exists(r.files.at(0))); // nothing made up for a missing file
    // The conversion failed before anything was written, so even the CRLF is unchanged.
    EXPECT_EQ(readFileBytes(cyrillic), QByteArray("\xEF\xBB\xBF\xD0\xB1\r\n"));
}

TEST(BatchWorker, BackupsNumberedWithCommentsAndFromOpenDocuments)
{
    Batch b;
    const QString file = b.file(QStringLiteral("p.html"), "on disk\n");
    BatchRequest r;
    r.files = {file};
    r.backup = true;
    r.description = QStringLiteral("Csoportos állományműveletek: Sorvége jel = LF");
    r.textOperations = {op(1, QStringLiteral("lf"))};
    // The open tab's text is what the first copy holds; the file itself is rewritten from disk.
    r.openDocuments.insert(file, {QByteArray("unsaved tab text\n"), {}, false});
    b.run(r);
    // Without the open document the second backup has to come from the disk.
    r.openDocuments.clear();
    writeFileBytes(file, "changed\r\n");
    b.run(r);
    ASSERT_EQ(b.rows.size(), 2);
    const QString first = b.rows.at(0).backup, second = b.rows.at(1).backup;
    EXPECT_EQ(readFileBytes(first), QByteArray("unsaved tab text\n"));
    // The copy still has CRLF while the file below has LF: the backup is taken before the rewrite.
    EXPECT_EQ(readFileBytes(second), QByteArray("changed\r\n"));
    EXPECT_NE(first, second);
    EXPECT_EQ(readFileBytes(file), QByteArray("changed\n"));
    const QString folder = QFileInfo(second).path();
    // Both comments are found in the folder of the second copy, so the two backups share one
    // folder.
    const QStringList comments = BackupComments::allTexts(folder);
    ASSERT_EQ(comments.size(), 2);
    // The group set in Batch::run comes first, then a colon without a space, then the request's
    // description, which here starts with the same words.
    EXPECT_TRUE(comments.at(0).startsWith(QStringLiteral("Csoportos állományműveletek:Csoportos")));
}

TEST(BatchWorker, FailedBackupLeavesTheFileAlone)
{
    Batch b;
    const QString file = b.file(QStringLiteral("p.txt"), "a\r\n");
    // The store's root is a file: no backup folder can be made.
    writeFileBytes(b.dir.filePath(QStringLiteral("Backup")), "not a folder");
    BatchRequest r;
    r.files = {file};
    r.backup = true;
    r.textOperations = {op(1, QStringLiteral("lf"))};
    b.run(r);
    ASSERT_EQ(b.rows.size(), 1);
    EXPECT_EQ(b.rows.at(0).error, nrv::texts().word(4));
    // The backup field carries the failure text in place of a path.
    EXPECT_TRUE(b.rows.at(0).backup.startsWith(nrv::texts().word(4) + QStringLiteral("! ")));
    // Had the conversion gone on without its backup, this would read "a\n".
    EXPECT_EQ(readFileBytes(file), QByteArray("a\r\n"));
}

TEST(BatchWorker, CopyToFolderAndCompressTakeTheResults)
{
    Batch b;
    // Two files of the same name from different folders must not overwrite each other, neither in
    // the copy folder nor in the archive.
    const QString a = b.file(QStringLiteral("one/a.txt"), "1\r\n");
    const QString a2 = b.file(QStringLiteral("two/a.txt"), "2\r\n");
    const QString copies = b.dir.filePath(QStringLiteral("copies"));
    const QString zip = b.dir.filePath(QStringLiteral("z/all.zip"));
    BatchRequest r;
    r.files = {a, a2};
    r.textOperations = {op(1, QStringLiteral("lf"))};
    r.fileOperations = {op(100, QStringLiteral("$selectdir$"), copies), op(101, QStringLiteral("$selectfile$"), zip)};
    b.run(r);
    ASSERT_EQ(b.rows.size(), 3); // two files and the archive
    // The copies have LF, so file operations work on the converted bytes and not on the originals.
    EXPECT_EQ(readFileBytes(copies + QStringLiteral("/a.txt")), QByteArray("1\n"));
    EXPECT_EQ(readFileBytes(copies + QStringLiteral("/a_1.txt")), QByteArray("2\n"));
    // The archive's own row follows the rows of the files and names the zip as its file.
    EXPECT_EQ(b.rows.at(2).file, zip);
    EXPECT_TRUE(b.rows.at(2).error.isEmpty()) << b.rows.at(2).result.toStdString();
    ZipReader reader;
    ASSERT_TRUE(reader.open(zip));
    EXPECT_EQ(reader.read(QStringLiteral("a.txt")), QByteArray("1\n"));
    EXPECT_EQ(reader.read(QStringLiteral("a_1.txt")), QByteArray("2\n"));
}

TEST(BatchWorker, StopRequestEndsBeforeTheNextFile)
{
    Batch b;
    BatchRequest r;
    r.files = {b.file(QStringLiteral("a.txt"), "a\r\n"), b.file(QStringLiteral("b.txt"), "b\r\n")};
    r.textOperations = {op(1, QStringLiteral("lf"))};
    // Built here and not through Batch::run, because the slot has to reach the worker to stop it.
    BatchWorker worker(r, &b.store);
    QObject::connect(&worker, &BatchWorker::rowDone, [&](const BatchLogRow& row) {
        b.rows.append(row);
        // The slot runs inside run(), so the request arrives after the first file's row and before
        // the second file is begun.
        worker.requestStop();
    });
    bool finished = false;
    QObject::connect(&worker, &BatchWorker::finished, [&] { finished = true; });
    worker.run();
    // A stopped batch must still report its end, or whoever waits for the signal would wait on.
    EXPECT_TRUE(finished);
    EXPECT_EQ(b.rows.size(), 1);
    EXPECT_EQ(readFileBytes(r.files.at(1)), QByteArray("b\r\n"));
}

TEST(BatchWorker, ProgramIconSizesAndFilesWithoutIcons)
{
    // Spaces around the numbers and a capital X are accepted. A single number, a zero side, a side
    // of 2000 and letters are refused.
    const struct
    {
        const char* text;
        bool ok;
        int width, height;
    } sizes[] = {{"64x64", true, 64, 64}, {" 32 X 16 ", true, 32, 16}, {"64", false, 0, 0},
                 {"0x5", false, 0, 0},    {"2000x20", false, 0, 0},    {"axb", false, 0, 0}};
    for (const auto& c : sizes) {
        int w = 0, h = 0;
        EXPECT_EQ(ProgramIcons::parseSize(QString::fromUtf8(c.text), w, h), c.ok) << c.text;
        // After a refusal the two numbers are not compared; the zeros in those rows are fillers.
        if (c.ok) {
            EXPECT_EQ(QPair(w, h), QPair(c.width, c.height)) << c.text;
        }
    }
    // A file that is no program gives a logged failure, and the next file is still handled.
    Batch b;
    BatchRequest r;
    // The first file starts with MZ but holds no program behind it. It comes first so that the
    // second file's LF shows the batch went on.
    r.files = {b.file(QStringLiteral("not-a-program.exe"), "MZ but nothing more"), b.file(QStringLiteral("b.txt"), "b\r\n")};
    r.textOperations = {op(1, QStringLiteral("lf"))};
    r.fileOperations = {op(102, QStringLiteral("$inputbox$"), QStringLiteral("32x32"))};
    b.run(r);
    ASSERT_EQ(b.rows.size(), 2);
    EXPECT_EQ(b.rows.at(0).error, nrv::texts().word(4));
    EXPECT_EQ(readFileBytes(r.files.at(1)), QByteArray("b\n"));
    // The failed extraction must not leave a picture behind.
    EXPECT_FALSE(QFile::exists(b.dir.filePath(QStringLiteral("not-a-program.png"))));
}
