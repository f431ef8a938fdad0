/*
 * Takes one source file from its bytes to cleaned text and back again. cleanFile detects the
 * encoding, decodes, runs the engine and stores text, sizes and status in a CleanupRow;
 * writeCleaned later encodes that row with the same SourceEncoding, so the file keeps its encoding
 * and byte-order mark. The comparison functions only choose names and build a page, and leave the
 * writing to the caller. No state is kept between calls: whatever a later step needs is in the
 * row.
 */
#include "html/cleanup/CleanupFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QUrl>

#include "html/cleanup/HtmlCleanupEngine.h"
#include "utils/AtomicFile.h"
#include "utils/EncodingDetect.h"
#include "utils/LegacyCodePage.h"

namespace {
const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);
const QByteArray kUtf16LeBom("\xFF\xFE", 2);
const QByteArray kUtf16BeBom("\xFE\xFF", 2);

QString folderOf(const QString& path)
{
    QString folder = QFileInfo(path).absolutePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// Any byte-order mark is counted too, so the figure can be compared with the raw size read from
// the disk.
qint64 encodedSize(const QString& text, SourceEncoding encoding)
{
    QByteArray bytes;
    encodeResult(text, encoding, bytes);
    return bytes.size();
}
} // namespace

// The marks are looked for first, since they settle the matter without a scan. UTF-16 is
// recognised by its mark alone; code 0 means that the bytes told nothing, which makes cleanFile
// ask the history.
SourceEncoding detectSourceEncoding(const QByteArray& bytes)
{
    if (bytes.startsWith(kUtf8Bom))
        return {1, true};
    if (bytes.startsWith(kUtf16LeBom))
        return {2, true};
    if (bytes.startsWith(kUtf16BeBom))
        return {3, true};
    if (EncodingScan::scanUtf8(bytes.constData(), size_t(bytes.size())) == EncodingScan::Utf8Result::Utf8)
        return {1, false};
    return {0, false};
}

// A mark is cut off by its length, three bytes for UTF-8 and two for UTF-16, so that the engine
// does not meet it as a character of the text; encodeResult puts it back.
QString decodeSource(const QByteArray& bytes, SourceEncoding e)
{
    switch (e.code) {
    case 1:
        return QString::fromUtf8(e.bom ? bytes.mid(3) : bytes);
    case 2:
        return QStringDecoder(QStringDecoder::Utf16LE)(e.bom ? bytes.mid(2) : bytes);
    case 3:
        return QStringDecoder(QStringDecoder::Utf16BE)(e.bom ? bytes.mid(2) : bytes);
    default:
        return LegacyCodePage::toUnicode(bytes);
    }
}

// The answer is only a proposal: cleanFile accepts it after the bytes have survived a round trip
// through it.
SourceEncoding recordedSourceEncoding(const QString& recorded)
{
    if (recorded.contains(QLatin1String("utf"), Qt::CaseInsensitive))
        return {1, false};
    if (recorded.contains(QLatin1String("unicode"), Qt::CaseInsensitive))
        return {2, false};
    return {0, false};
}

bool encodeResult(const QString& text, SourceEncoding e, QByteArray& bytes)
{
    switch (e.code) {
    case 1:
        bytes = (e.bom ? kUtf8Bom : QByteArray()) + text.toUtf8();
        return true;
    case 2:
        bytes = (e.bom ? kUtf16LeBom : QByteArray()) + QByteArray(QStringEncoder(QStringEncoder::Utf16LE)(text));
        return true;
    case 3:
        bytes = (e.bom ? kUtf16BeBom : QByteArray()) + QByteArray(QStringEncoder(QStringEncoder::Utf16BE)(text));
        return true;
    default:
        bytes = LegacyCodePage::fromUnicode(text);
        // A character the code page lacks shows as a difference once the bytes are read back. The
        // bytes are filled in either case, so a caller that must not lose text has to look at the
        // result.
        return LegacyCodePage::toUnicode(bytes) == text;
    }
}

CleanupRow cleanFile(const HtmlCleanupEngine& engine, const QString& path, const CleanupOptions& options, const CleanupHooks& hooks,
                     const RecordedEncoding& recorded)
{
    CleanupRow row;
    const QFileInfo info(path);
    row.name = info.fileName();
    row.folder = folderOf(path);
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        row.status = QStringLiteral("Nem hozzáférhető!");
        return row;
    }
    const QByteArray bytes = file.readAll();
    row.encoding = detectSourceEncoding(bytes);
    if (row.encoding.code == 0 && recorded) {
        // Only an encoding in which the bytes read back whole is taken: nothing may be lost.
        const SourceEncoding remembered = recordedSourceEncoding(recorded(path));
        QByteArray back;
        // A file of an odd number of bytes, for example, cannot pass as UTF-16, because encoding
        // gives two bytes per unit and so an even number.
        if (remembered.code != 0 && encodeResult(decodeSource(bytes, remembered), remembered, back) && back == bytes)
            row.encoding = remembered;
    }
    row.original = decodeSource(bytes, row.encoding);
    row.sizeBefore = bytes.size();
    // The engine changes its text in place, so it gets a copy and row.original stays as read.
    QString text = row.original;
    switch (engine.clean(text, options, hooks)) {
    // The early returns leave `selected` false, and with it succeeded(), so the wizard neither
    // previews nor writes such a row.
    case HtmlCleanupEngine::Outcome::Empty:
        row.status = QStringLiteral("Üres állomány!");
        return row;
    case HtmlCleanupEngine::Outcome::Cancelled:
        row.status = QStringLiteral("Megszakítva!");
        return row;
    case HtmlCleanupEngine::Outcome::Done:
        break;
    }
    row.cleaned = text;
    row.sizeAfter = encodedSize(text, row.encoding);
    row.saving = cleanupSaving(row.sizeBefore, row.sizeAfter);
    row.selected = true;
    row.status = QStringLiteral("Sikeres");
    return row;
}

WriteOutcome writeCleaned(const CleanupRow& row, const QString& targetFolder, bool backup)
{
    WriteOutcome outcome;
    const QString source = row.folder + row.name;
    QByteArray bytes;
    // Encoding comes before any file is touched: a text that does not fit leaves neither a backup
    // nor a changed target.
    if (!encodeResult(row.cleaned, row.encoding, bytes))
        return outcome;
    if (backup) {
        QFile in(source);
        // Without the copy that was asked for, nothing is written, so the source cannot be
        // replaced while its backup is missing.
        if (!in.open(QIODevice::ReadOnly) || !AtomicFile::write(source + QStringLiteral(".bak"), in.readAll()))
            return outcome;
        outcome.backup = source + QStringLiteral(".bak");
    }
    QString folder = targetFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    outcome.written = AtomicFile::write(folder + row.name, bytes);
    return outcome;
}

ComparisonNames comparisonNames(const QString& folder, const QString& name)
{
    QString base = folder;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    // "a.b.php" with k = 1 gives "a_1.b_1.php" and "a_2.b_2.html". If either exists, k = 2 tries
    // "a_2.b_2.php" and "a_3.b_3.html".
    for (int k = 1;; ++k) {
        QString first = name;
        QString second = name;
        first.replace(QLatin1Char('.'), QStringLiteral("_%1.").arg(k));
        second.replace(QLatin1Char('.'), QStringLiteral("_%1.").arg(k + 1));
        if (!second.contains(QLatin1Char('.')))
            second += QStringLiteral(".html");
        else
            second = second.left(second.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".html");
        if (!QFileInfo::exists(base + first) && !QFileInfo::exists(base + second))
            return {base + first, base + second};
    }
}

QString comparisonPage(const QString& caption, const CleanupRow& row, const QString& cleanedPath, const QString& sourcePath)
{
    // The inner frame is 10000 high and does not scroll itself, so the scrolling happens in the
    // surrounding block, where the page's script can follow it. The three texts are filled in by
    // one arg call, so that a percent sign in the encoded address is not taken for another place
    // mark.
    auto frame = [](const QString& id, int side, const QString& frameName, const QString& path) {
        return QStringLiteral("<div onscroll=\"synchronizeScroll(%1)\" id=\"%2\" style=\"width:100%;height:300px;overflow:auto\">"
                              "<iframe id=%3 name=%3 frameborder=\"1\" scrolling=\"no\" width=\"100%\" height=\"10000\" src=\"%4\">"
                              "</iframe></div>")
            .arg(side)
            .arg(id, frameName, QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded).toHtmlEscaped());
    };
    // The ids run against the layout: the cleaned copy shown above is "BottomDiv" and the source
    // below it "TopDiv". Side 1 copies the position of BottomDiv to TopDiv, side 2 the other way.
    // The script that looks both up stands at the end, when they exist.
    return QStringLiteral("<html><head><script type=\"text/javascript\">"
                          "var TopDiv; var BottomDiv;function synchronizeScroll(a) {if(a==1){TopDiv.scrollTop = BottomDiv.scrollTop;}"
                          "if(a==2){BottomDiv.scrollTop = TopDiv.scrollTop;}}</script><title>")
        + (caption + QStringLiteral(": ") + row.name).toHtmlEscaped() + QStringLiteral("</title></head><body style=\"margin:0px\">")
        + QStringLiteral("Optimalizált állapot (Méret: %1 Bájt)<br />").arg(row.sizeAfter)
        + frame(QStringLiteral("BottomDiv"), 1, QStringLiteral("frm1"), cleanedPath) + QStringLiteral("<hr>")
        + QStringLiteral("Eredeti állapot (Méret: %1 Bájt)<br />").arg(row.sizeBefore)
        + frame(QStringLiteral("TopDiv"), 2, QStringLiteral("frm2"), sourcePath)
        + QStringLiteral("\r\n<script type=\"text/javascript\">TopDiv = document.getElementById(\"TopDiv\");"
                         "BottomDiv = document.getElementById(\"BottomDiv\")</script></body></html>");
}
