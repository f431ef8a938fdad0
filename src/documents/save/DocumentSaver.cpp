#include "documents/save/DocumentSaver.h"

#include "documents/save/DocumentEncoder.h"
#include "documents/save/DocumentKey.h"
#include "documents/save/OriginalCopies.h"
#include "documents/dialogs/FileMessages.h"
#include "documents/save/SealedDocument.h"
#include "platform/PassphraseCipher.h"
#include "utils/AtomicFile.h"
#include "utils/LegacyCodePage.h"
#include "core/Services.h"
#include "core/TextTables.h"

#include "utils/EncodingDetect.h"
#include "utils/FileNameBytes.h"
#include "utils/TextPlaces.h"

#include <cerrno>
#include <unistd.h>

namespace {
const QByteArray kUtf8Mark("\xEF\xBB\xBF", 3);

} // namespace

QString DocumentSaver::textOfPayload(const QByteArray& payload)
{
    if (payload.startsWith(kUtf8Mark))
        return QString::fromUtf8(payload.mid(kUtf8Mark.size()));
    return LegacyCodePage::toUnicode(payload);
}

QString DocumentSaver::failureText(const QString& fileName, const QString& reason, int errorNumber, bool noTemporary)
{
    const QString nl = QStringLiteral("\n");
    const QString because = nl + nl + nrv::texts().general(189) + QLatin1String(":") + nl + reason;
    // The guess about write permissions fits a permission failure only, not a full disk.
    if (errorNumber == EACCES || errorNumber == EPERM) {
        if (noTemporary)
            return QStringLiteral("Nem sikerült menteni az állományt:") + nl + fileName + nl + nl
                + QStringLiteral("A mentés az állomány könyvtárában egy ideiglenes állományba készül, de abba a könyvtárba "
                                 "nincs írási jogod, és magát az állományt sem írhatod felül.")
                + because;
        return fillPlaces(nrv::texts().message(46), {nl + fileName + nl + nl, nl}) + because;
    }
    return QStringLiteral("Nem sikerült menteni az állományt:") + nl + fileName + because;
}

QString DocumentSaver::inPlaceText(AtomicFile::Lost lost)
{
    const QString why = lost == AtomicFile::Lost::OtherNames
        ? QStringLiteral("Az állománynak más neve (kemény hivatkozása) is van, és mindegyiknek az új tartalmat kell mutatnia")
        : lost == AtomicFile::Lost::Group ? QStringLiteral("Az állomány csoportját egy új állomány nem kaphatná meg")
                                          : QStringLiteral("Az állomány könyvtárába nem írhatok");
    return why + QStringLiteral(", ezért közvetlenül az állományba mentettem; korábbi tartalmának másolata: ");
}

QString DocumentSaver::encryptedSavedText()
{
    // The key stays out of sight and out of the message log.
    QString t = nrv::texts().general(48);
    const qsizetype cut = t.indexOf(QLatin1String("%s"));
    if (cut >= 0) {
        t.truncate(cut);
        const qsizetype sentence = t.lastIndexOf(QLatin1Char('!'));
        t = sentence >= 0 ? t.left(sentence + 1) : t.trimmed();
    }
    return t.trimmed();
}

bool DocumentSaver::produce(const SaveRequest& request, SaveOutcome& outcome, const Sink& sink)
{
    outcome.encoding = request.encoding;
    const LineEnd defaultEol = LineEnds::defaultEnd();
    const QByteArray utf8 = request.utf8.isNull() ? request.text.toUtf8() : request.utf8;
    const auto withLineEnds = [&](const LineEnds::Sink& to) {
        return LineEnds::write(utf8, request.lineEndChoice, request.layout, defaultEol, to);
    };

    if (outcome.encoding.codec == Encoding::Ansi && !utf8.isEmpty() && !DocumentEncoder::fitsLegacyPage(QByteArrayView(utf8))) {
        outcome.encoding = Encoding(Encoding::Utf8, true);
        outcome.encodingChanged = true;
    }
    const Encoding encoding = outcome.encoding;
    const auto encoded = [&](const Sink& to) {
        if (encoding.bom) {
            const QByteArray bom = DocumentEncoder::byteOrderMark(encoding.codec);
            if (!bom.isEmpty() && !to(bom))
                return false;
        }
        DocumentEncoder::Stream stream(encoding.codec, to);
        return withLineEnds([&stream](QByteArrayView part) { return stream.add(part); }) && stream.finish();
    };
    if (request.key.isEmpty())
        return encoded(sink);

    // The document's bytes in its own encoding are sealed as a whole; a document with a key is
    // never written in clear: no sealed bytes, no file.
    QByteArray clear;
    encoded([&clear](QByteArrayView part) {
        clear.append(part);
        return true;
    });
    SealedDocument::Failure failure = SealedDocument::Failure::None;
    const QByteArray sealed = SealedDocument::seal(clear, request.key, request.key == DocumentKey::defaultKey(), &failure);
    if (sealed.isEmpty()) {
        outcome.error = nrv::texts().general(47);
        if (failure == SealedDocument::Failure::NoLibrary)
            outcome.error += QLatin1Char(' ') + PassphraseCipher::libraryError();
        return false;
    }
    outcome.encrypted = true;
    return sink(sealed);
}

bool DocumentSaver::bytesFor(const SaveRequest& request, QByteArray& bytes, SaveOutcome& outcome)
{
    bytes.clear();
    const bool ok = produce(request, outcome, [&bytes](QByteArrayView part) {
        bytes.append(part);
        return true;
    });
    if (!ok)
        bytes.clear();
    return ok;
}

SaveOutcome DocumentSaver::write(const SaveRequest& request)
{
    SaveOutcome outcome;
    bool refused = false; // scrambling failed: nothing was written
    AtomicFile::Failure failure;
    const auto producer = [&](const AtomicFile::Sink& out) {
        if (produce(request, outcome, out))
            return true;
        refused = !outcome.error.isEmpty();
        return false;
    };
    // A document's file keeps its other names and its group: a save that would lose them by
    // replacing the file writes it in place instead.
    outcome.ok = AtomicFile::write(request.fileName, producer, &failure,
                                   request.copy ? AtomicFile::Replace::Always : AtomicFile::Replace::KeepingNamesAndGroup);
    const AtomicFile::Lost lost = failure.lost;
    QString keptCopy;
    if (!outcome.ok && !refused && (failure.noTemporary || lost != AtomicFile::Lost::Nothing) && !request.copy
        && ::access(FileNameBytes::toBytes(request.fileName), W_OK) == 0) {
        // A writable file in a folder that takes no new file, or one a new file would part from
        // its other names or its group: written over in place, once a copy of its old bytes is
        // kept in the program's folder.
        keptCopy = OriginalCopies::placeFor(request.fileName);
        QString copyError;
        if (OriginalCopies::keep(request.fileName, keptCopy, copyError)) {
            outcome = SaveOutcome{};
            failure = AtomicFile::Failure{};
            outcome.ok = AtomicFile::writeInPlace(request.fileName, producer, &failure);
        } else {
            failure.text += QStringLiteral("; ") + FileMessages::originalNotKept(keptCopy, copyError);
            keptCopy.clear();
        }
    }
    const QString reason = failure.text;
    if (refused) {
        outcome.ok = false;
        if (request.copy) {
            // A copy of a scrambled document is skipped rather than written in clear.
            nrv::messages().showInfo(outcome.error + QLatin1String(" ") + request.fileName, MessageLevel::Error, {.toStatus = false});
        } else {
            nrv::messages().showInfo(outcome.error, MessageLevel::Error, {.timed = true});
        }
        return outcome;
    }
    if (outcome.encodingChanged && !request.copy)
        nrv::messages().showTip(TipRequest{.number = 16, .fileName = request.fileName, .logLabel = nrv::texts().word(9)});
    if (!outcome.ok) {
        outcome.error = reason;
        if (request.reportErrors && !request.copy) {
            // The "saving..." line goes: the report says what became of the save.
            nrv::messages().showInfo(QString(), MessageLevel::Plain);
            QString text = failureText(request.fileName, reason, failure.errorNumber, failure.noTemporary);
            if (!keptCopy.isEmpty())
                text += QStringLiteral("\n\nAz állomány korábbi tartalmának másolata: ") + keptCopy;
            nrv::messages().showReport(text, request.fileName, MessageLevel::Error, {.alsoDialog = true});
        }
        return outcome;
    }
    if (!request.copy && outcome.encrypted)
        nrv::messages().showInfo(encryptedSavedText(), MessageLevel::Plain, {.timed = true});
    if (!keptCopy.isEmpty())
        nrv::messages().showInfo(inPlaceText(lost) + keptCopy, MessageLevel::Warning, {.timed = true});
    return outcome;
}
