/*
 * Carries a file from its path to a filled document. read() fetches the bytes and either decodes
 * them into a LoadedText or, for a sealed document, hands them back raw until openSealed() is
 * given a key. applyTo() then sets on the document how its text is written back; loadInto() puts
 * the text in first, while a document already filled in pieces needs applyTo() alone.
 * readQuietly() is a separate path that yields plain text and no LoadedText, and the last three
 * functions deal with the older scrambled texts.
 */
#include "documents/load/DocumentLoader.h"

#include <QFileInfo>

#include <sys/stat.h>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/ProcessFlags.h"
#include "documents/text/TextReader.h"
#include "documents/load/EditorTextReader.h"
#include "documents/load/LongLines.h"
#include "documents/model/Document.h"
#include "documents/save/DocumentSaver.h"
#include "utils/AtomicFile.h"
#include "utils/EditorTextLimit.h"
#include "utils/FileNameBytes.h"
#include "utils/FileRoutines.h"
#include "utils/LegacyCodePage.h"
#include "core/ProgramFolders.h"
#include "utils/Scramble.h"

namespace DocumentLoader {

qint64 backgroundThreshold = 4 * 1024 * 1024;

namespace {
// Shared by read() and openSealed(), so it sets only what decoding finds out: the stamp, the kind
// and the key flags keep the values they had.
void take(LoadedText& t, EditorText&& e)
{
    t.utf8 = std::move(e.utf8);
    t.encoding = Encoding::named(e.encoding);
    t.lineEnd = e.lineEnd;
    t.layout = std::move(e.layout);
    t.splitLines = e.splitLines;
    t.note = e.note;
    t.looksBinary = e.looksBinary;
    if (!e.error.isEmpty())
        t.error = e.error; // decoded larger than the editor takes
}
} // namespace

QString resolveName(const QString& name)
{
    return resolveShortcut(name);
}

bool isProgramPage(const QString& path)
{
    // Whole lower-case strings are compared, so letter case does not matter, but the folder must
    // be spelled as dataDir() spells it.
    if (path.isEmpty())
        return false;
    const QString lower = path.toLower();
    const QString data = (ProgramFolders::dataDir() + QStringLiteral("/Data/")).toLower();
    return lower == data + QLatin1String("norvane.html") || lower == data + QLatin1String("readme.html");
}

LoadedText read(const QString& path, const QString& encoding, int longLineLimit, ReadControl* control)
{
    LoadedText t;
    QByteArray bytes;
    EditorText e;
    // What a save cut short left beside the file goes when the file is next opened.
    AtomicFile::removeStaleTemporaries(path);
    const bool read = EditorTextReader::readBytes(path, bytes, e, control);
    // Copied before the result is tested, so a failed or stopped read still tells its caller why.
    t.error = e.error;
    t.kind = e.kind;
    t.stopped = e.stopped;
    if (!read)
        return t;
    t.stamp = FileStamp::of(path);
    // Sealed bytes are not text yet, so no encoding is looked for. The result has an empty `utf8`,
    // and needsKey() holds until openSealed() succeeds.
    if (SealedDocument::isSealed(bytes)) {
        t.sealed = std::move(bytes);
        return t;
    }
    take(t, EditorTextReader::decode(std::move(bytes), path, encoding, longLineLimit));
    return t;
}

LoadedText read(const QString& path, const QString& encoding)
{
    return read(path, encoding, LongLines::limit());
}

bool openSealed(LoadedText& t, const QString& path, const QString& key, const QString& encoding, SealedDocument::Failure* failure,
                int longLineLimit)
{
    QByteArray plain;
    if (!SealedDocument::open(t.sealed, key, plain, failure))
        return false;
    // Dropped only once the key has opened them, so after a wrong key the same LoadedText can be
    // tried again.
    t.sealed.clear();
    // Only a negative limit is replaced by the settings' one; 0 goes through and leaves long lines
    // whole.
    take(t, EditorTextReader::decode(std::move(plain), path, encoding, longLineLimit < 0 ? LongLines::limit() : longLineLimit));
    return true;
}

void loadInto(Document& doc, const LoadedText& t, const QString& key)
{
    doc.loadText(t.utf8);
    applyTo(doc, t, key);
}

void applyTo(Document& doc, const LoadedText& t, const QString& key)
{
    doc.setEncoding(t.encoding);
    doc.setLineLayout(t.layout);
    doc.setStamp(t.stamp);
    // A save gives every line the end it had; new lines get the file's own end. The line end
    // kept from before counts only while the file has none (one line).
    doc.setLineEnd(t.lineEnd ? t.lineEnd : doc.lineEnd(), false);
    doc.applyLineEndMode();
    if (!key.isEmpty())
        doc.setKey(key);
    doc.setDisplayBreaks(t.splitLines);
    if (t.oldScrambling)
        doc.setFileScrambledTheOldWay(true);
    if (t.keyUnconfirmed)
        doc.setKeyUnconfirmed(true);
    // Broken for display only, or perhaps opened with a wrong key: the file must not change
    // unless the user decides so.
    if ((t.splitLines > 0 || t.keyUnconfirmed) && !doc.isReadOnly()) {
        // A caption "notes" becomes "|| notes ||"; one that already starts with the bars is not
        // wrapped again. A document that was read-only before keeps its caption.
        doc.setReadOnly(true);
        if (!doc.caption().startsWith(QLatin1String("||")))
            doc.setCaption(QLatin1String("|| ") + doc.caption() + QLatin1String(" ||"));
    }
}

QString readQuietly(const QString& path, QString& encoding, qint64 maxBytes, QString* error)
{
    // Cleared first, so every failure below returns an empty encoding along with the empty text.
    encoding.clear();
    if (path.isEmpty() || !FileAccess::isRegular(path)) {
        if (error && !path.isEmpty())
            *error = nrv::texts().message(26) + QLatin1Char(' ') + path;
        return {};
    }
    QByteArray bytes;
    QString reason;
    // Read whole, the text goes into an editor: one the editor cannot address is refused.
    if (maxBytes == 0 && !EditorTextLimit::fileFits(path, &reason)) {
        if (error)
            *error = reason;
        return {};
    }
    // A text read while the program is closing is dropped as well, and `error` may then be empty.
    if (!TextReader::readBytes(path, maxBytes, bytes, reason) || nrv::closingFlag) {
        if (error)
            *error = reason;
        return {};
    }
    const ReadResult r = TextReader::decode(bytes, path, QString(), false);
    encoding = r.encoding;
    return r.text;
}

bool isScrambled(const QString& text, const QString& header)
{
    return !header.isEmpty() && text.startsWith(header);
}

bool hasBuiltinKey(const QString& text, const QString& header)
{
    // With the header "AB", "AB_x" passes, while "AB" alone stops at the size test, which keeps
    // at() within the text.
    return isScrambled(text, header) && text.size() > header.size() && text.at(header.size()) == QLatin1Char('_');
}

bool unscramble(const QString& text, const QString& key, QString& clear)
{
    int ok = 1;
    // The scrambling works on bytes, so text and header are both turned back into the legacy page
    // first. `clear` is written only on success; an empty result counts as failure too, but
    // without the message.
    const QByteArray plain = scrambleWithKey(LegacyCodePage::fromUnicode(text), key.toLatin1(), 1,
                                             LegacyCodePage::fromUnicode(nrv::settings().text(Setting::ProgramSecretedFileHeader)), ok);
    if (!ok)
        nrv::messages().showBox(nrv::texts().message(2));
    if (!ok || plain.isEmpty())
        return false;
    clear = DocumentSaver::textOfPayload(plain);
    return true;
}

} // namespace DocumentLoader
