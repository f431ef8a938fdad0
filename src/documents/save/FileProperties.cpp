/*
 * Gathers a file's attributes, text statistics and key state for display, and carries changed
 * values back to the disk or the open document. timeText() and parseTimeText() are the two
 * directions of the date text, and applyAttributes() writes the parsed date and the read-only
 * state, giving an empty string on success. A key change takes three steps: chosenKey() settles
 * the key, applySwitches() puts it into the document and saveIfKeyChanged() rewrites the file. The
 * caller must note the old key before the second step, or the third sees no change. The functions
 * keep no state between calls.
 */
#include "documents/save/FileProperties.h"

#include "documents/model/DocProperties.h"
#include "documents/model/Document.h"
#include "documents/save/DocumentKey.h"
#include "documents/model/DocumentRegistry.h"
#include "documents/save/SaveCommands.h"
#include "documents/save/LineEnds.h"
#include "utils/LegacyCodePage.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "utils/TextPlaces.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include "utils/FileDates.h"
#include <QUrl>
#include <QStringList>

namespace {

// countBlankSeparatedWords() knows only the space as a separator, so without this the last word of
// a line would join the first of the next. The pair is replaced first to give one blank, not two.
QString blanksForBreaks(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}
} // namespace

FileProperties::Attributes FileProperties::attributesOf(const QString& fileName)
{
    Attributes a;
    const QFileInfo info(fileName);
    // An empty name, a missing file and a folder all return with `found` not set here.
    if (fileName.isEmpty() || !info.exists() || info.isDir())
        return a;
    a.found = true;
    // Looks at the owner's write bit alone, which is not the same as whether the current user may
    // write.
    a.readOnly = !(info.permissions() & QFileDevice::WriteOwner);
    a.hidden = info.fileName().startsWith(QLatin1Char('.'));
    a.size = info.size();
    return a;
}

QString FileProperties::timeText(const QDateTime& when)
{
    return when.isValid() ? when.toString(QStringLiteral("yyyy.MM.dd. HH:mm:ss")) : QString();
}

QDateTime FileProperties::parseTimeText(const QString& text)
{
    const QString t = text.simplified();
    // A format has to match the whole text, so one without seconds falls through to the second,
    // and a date alone reaches the third and gets midnight. The ISO attempt at the end may still
    // be invalid, which callers must check.
    for (const QString& format :
         {QStringLiteral("yyyy.MM.dd. HH:mm:ss"), QStringLiteral("yyyy.MM.dd. HH:mm"), QStringLiteral("yyyy.MM.dd.")})
        if (const QDateTime when = QDateTime::fromString(t, format); when.isValid())
            return when;
    return QDateTime::fromString(t, Qt::ISODate);
}

QString FileProperties::applyAttributes(const QString& fileName, bool readOnly, const QString& modifiedText)
{
    const QFileInfo info(fileName);
    if (!info.isFile())
        return nrv::texts().message(26) + QLatin1Char(' ') + fileName;
    QDateTime modified;
    // Null leaves the file's time alone; an empty but non-null text is parsed and refused as
    // invalid.
    if (!modifiedText.isNull()) {
        modified = parseTimeText(modifiedText);
        if (!modified.isValid())
            return QStringLiteral("Érvénytelen dátum és időpont: ") + modifiedText;
    }
    const QFileDevice::Permissions before = info.permissions();
    // The time is written through the file, so a read-only file opens up for that moment.
    if (modified.isValid()) {
        QFile::setPermissions(fileName, before | QFileDevice::WriteOwner);
        const int error = setFileDateStamp(fileName, modified);
        if (error != 0) {
            // Takes back the write permission opened just above, so a failed date change leaves
            // the mode as it was.
            QFile::setPermissions(fileName, before);
            return QString::fromLocal8Bit(std::strerror(error));
        }
    }
    // On Unix, Qt maps either of these flags to the owner's write bit, so both have to be cleared
    // to remove it.
    constexpr QFileDevice::Permissions kWrite = QFileDevice::WriteOwner | QFileDevice::WriteUser;
    // Read-only takes the write bit from everyone, but writable gives it back to the owner alone:
    // 0664 becomes 0444 and then 0644. This also ends the temporary opening made for the date.
    const QFileDevice::Permissions after =
        readOnly ? before & ~(kWrite | QFileDevice::WriteGroup | QFileDevice::WriteOther) : before | kWrite;
    if (!QFile::setPermissions(fileName, after)) {
        QFile::setPermissions(fileName, before);
        return QStringLiteral("%1 (%2)").arg(nrv::texts().message(2), fileName);
    }
    return {};
}

int FileProperties::countBlankSeparatedWords(const QString& text)
{
    int words = 0;
    bool inWord = false;
    for (QChar c : text) {
        const bool blank = c == u' ';
        // A word is counted at its first character, so repeated blanks add nothing: "a  b" gives
        // 2. A tab does not separate words.
        if (!blank && !inWord)
            ++words;
        inWord = !blank;
    }
    return words;
}

QString FileProperties::statisticsText(const TextView& view)
{
    const QString& text = view.text;
    if (text.isEmpty())
        return nrv::texts().message(161);
    const QStringList lines = LineEnds::splitLines(text);
    // Lines as the editor counts them: a final break opens no line of its own.
    qsizetype lineCount = lines.size();
    if (lineCount > 1 && lines.last().isEmpty())
        --lineCount;
    qsizetype chars = 0;
    // Each line counts two characters for its break, whatever the break really is and even when
    // the last line has none: "ab" and "cd" on two lines give 8.
    for (qsizetype i = 0; i < lineCount; ++i)
        chars += lines.at(i).size() + 2;
    const QString selected = text.mid(view.selectionStart, view.selectionLength);
    const qsizetype selLines = selected.isEmpty() ? 0 : LineEnds::splitLines(selected).size();
    // The selection follows another rule: a CR LF pair counts as one and 2 is added once, so "ab",
    // CR LF, "cd" gives 5 + 2 = 7.
    const qsizetype selChars = selected.isEmpty() ? 0 : QString(selected).replace(QLatin1String("\r\n"), QLatin1String(" ")).size() + 2;
    const QString nl = QStringLiteral("\n");
    return fillPlaces(nrv::texts().general(27),
                      {QString::number(lineCount) + QLatin1String(" / ") + QString::number(selLines) + nl,
                       QString::number(countBlankSeparatedWords(blanksForBreaks(text))) + QLatin1String(" / ")
                           + QString::number(countBlankSeparatedWords(blanksForBreaks(selected)))})
        + nl + nrv::texts().general(204) + QLatin1Char(' ') + QString::number(chars) + QLatin1String(" / ") + QString::number(selChars);
}

QString FileProperties::characterText(const TextView& view)
{
    const QString& text = view.text;
    if (text.isEmpty())
        return {};
    // A selection is described by its first character; the caret counts only without one.
    const int at = view.selectionLength > 0 ? view.selectionStart : view.caret;
    // A caret behind the last character has nothing to describe.
    if (at < 0 || at >= text.size())
        return {};
    char32_t code = text.at(at).unicode();
    QString shown = text.mid(at, 1);
    // A character beyond U+FFFF fills two QChars: D83D DE00 becomes 1F600, decimal 128512. A lone
    // surrogate keeps its own code.
    if (text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()) {
        code = QChar::surrogateToUcs4(text.at(at), text.at(at + 1));
        shown = text.mid(at, 2);
    }
    // Characters the legacy page holds show as it gives them back; others as they are.
    const QString legacy = LegacyCodePage::toUnicode(LegacyCodePage::fromUnicode(shown));
    if (legacy == shown)
        shown = legacy;
    const QString nl = QStringLiteral("\n");
    const QString dec = QString::number(code);
    QString hex = QString::number(code, 16).toUpper();
    // At least two hex digits: a tab shows as 09.
    if (hex.size() < 2)
        hex.prepend(QLatin1Char('0'));
    return shown + nl
        + fillPlaces(nrv::texts().general(199),
                     {QLatin1Char(' ') + dec + nl, QLatin1String(" &#") + dec + QLatin1Char(';') + nl, QLatin1Char(' ') + hex});
}

bool FileProperties::autoBackupTicked(const QString& column9, bool hasRow)
{
    // Without a history row the setting decides, and anything but "0" ticks the box, even an empty
    // value. With a row only an exact "1" does.
    if (!hasRow)
        return nrv::settings().text(Setting::BackupAutobackup).trimmed() != QLatin1String("0");
    return column9 == QLatin1String("1");
}

bool FileProperties::encryptedTicked(const QString& key, bool hasRow)
{
    return hasRow && !key.isEmpty();
}

QString FileProperties::chosenKey(const QString& current, bool encrypted, bool keyTyped, const QString& typed)
{
    if (!encrypted)
        return {};
    const QString key = keyTyped ? typed : current;
    // Encryption with no key typed or held falls back to the default, so an empty result means
    // only that the document is not encrypted.
    return key.isEmpty() ? DocumentKey::defaultKey() : key;
}

void FileProperties::applySwitches(Document& document, DocProperties& rows, bool autoBackup, const QString& key)
{
    // The backup switch lives in the row of the file's path, so a document without a file takes
    // only the key.
    if (document.hasFile()) {
        rows.ensureRow(document.path());
        rows.setCell(document.path(), DocProperties::ColAutoBackup, autoBackup ? QStringLiteral("1") : QStringLiteral("0"));
    }
    if (key == document.key())
        return;
    document.setKey(key);
    // Only removing the key clears this mark; a new or changed key leaves it as it is.
    if (key.isEmpty())
        document.setFileScrambled(false);
}

QString FileProperties::pageMessage(bool fileFound, const Document* sameDocument)
{
    if (!fileFound)
        return nrv::texts().message(64);
    if (sameDocument && sameDocument->hasFile() && sameDocument->isModified())
        return nrv::texts().message(65);
    return {};
}

bool FileProperties::saveIfKeyChanged(DocumentRegistry& documents, DocumentDialogs& dialogs, const QString& path, const QString& keyBefore)
{
    Document* doc = documents.active();
    // False also covers the cases with nothing to do: no active document, another path or the same
    // key. It does not by itself mean a failed save.
    if (!doc || doc->path() != path || doc->key() == keyBefore)
        return false;
    // A new key changes no text, so the document is marked modified by hand before the save.
    doc->setModified(true);
    const bool saved = SaveCommands(documents, dialogs).save();
    documents.requestFocus(doc);
    return saved;
}

void FileProperties::showPropertiesDialog(const QString& path, bool mustExist)
{
    // With mustExist a folder is turned away too, since isFile() is false for it.
    if (path.isEmpty() || (mustExist && !QFileInfo(path).isFile()))
        return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
                                       QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItemProperties"));
    // The method takes a list of URIs and a startup id, in this order, so the path is turned into
    // a file URL and the id stays empty.
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    // Sent without waiting and the reply is not read, so a desktop that lacks this service shows
    // nothing and reports nothing here.
    QDBusConnection::sessionBus().asyncCall(call);
}
