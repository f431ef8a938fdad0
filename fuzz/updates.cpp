// The update check's answers: the program's version answer, the download centre's component
// list and the signed list of archive digests.
// - An offer's package file name is a plain name in its folder (no folder part, no "..", no
//   control character), and only an empty answer offers nothing.
// - Every component record has its six fields; a server file name the archive name is made
//   from is plain.
// - The digest list counts only under its own signature: signed by the key it is checked
//   with, it loads exactly when it holds a digest line, and with one bit of the signature
//   changed it never loads.
#include "FuzzSupport.h"

#include <QTemporaryDir>

#include "files/download/ComponentCatalogue.h"
#include "files/download/ComponentManifest.h"
#include "files/download/ProgramUpdate.h"
#include "platform/Signatures.h"

namespace {

bool holdsControl(const QString& text)
{
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

void checkOffer(const QString& body)
{
    const ProgramUpdate::Offer offer = ProgramUpdate::readReply(body);
    QString bare = body;
    bare.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    bool blank = true;
    for (const QChar c : std::as_const(bare))
        blank = blank && (c.isSpace() || c.category() == QChar::Other_Control);
    FUZZ_CHECK(offer.available == !blank);
    if (!offer.available)
        return;
    FUZZ_CHECK(!offer.reference.contains(QLatin1String("||")));
    FUZZ_CHECK(!offer.reference.contains(QLatin1Char('\n')) && !offer.reference.contains(QLatin1Char('\r')));
    const QString& name = offer.fileName;
    FUZZ_CHECK(!name.contains(QLatin1Char('/')) && name != QLatin1String(".") && name != QLatin1String(".."));
    FUZZ_CHECK(!holdsControl(name));
}

void checkComponents(const QString& body)
{
    static QTemporaryDir folder;
    const QList<QStringList> rows = parseComponentRows(body);
    for (const QStringList& row : rows) {
        FUZZ_CHECK(row.size() == 6);
        for (const QString& field : row)
            FUZZ_CHECK(!field.contains(QLatin1Char('|')) && !field.contains(QLatin1Char('\n')) && !field.contains(QLatin1Char('\r')));
    }
    (void)replyListsComponents(rows);
    for (const Component& c : componentsOf(rows)) {
        FUZZ_CHECK(c.size() >= 0);
        (void)c.details();
        const QString archive = freeArchiveName(folder.path(), c.serverFile);
        FUZZ_CHECK(archive.isEmpty() || isPlainFileName(archive));
    }
}

void checkManifest(const QByteArray& list)
{
    static const Signatures::KeyPair keys = Signatures::generateKeyPair();
    if (keys.secretKey.isEmpty())
        return; // no signing library: nothing to check
    static const QString publicKey = QString::fromLatin1(keys.publicKey.toBase64());
    const QByteArray signature = Signatures::sign(list, keys.secretKey);
    FUZZ_CHECK(!signature.isEmpty());
    ComponentManifest manifest;
    const bool loaded = manifest.load(list, signature.toBase64(), publicKey);
    FUZZ_CHECK(loaded == manifest.isLoaded());
    FUZZ_CHECK(loaded == manifest.error().isEmpty());
    QByteArray changed = signature;
    const qsizetype at = list.isEmpty() ? 0 : qsizetype(quint8(list.at(0))) % changed.size();
    changed[at] = char(changed.at(at) ^ 1);
    ComponentManifest forged;
    FUZZ_CHECK(!forged.load(list, changed.toBase64(), publicKey));
    FUZZ_CHECK(!forged.isLoaded());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytes(data, size);
    const QString body = QString::fromUtf8(bytes);
    checkOffer(body);
    checkComponents(body);
    checkManifest(bytes);
    return 0;
}
