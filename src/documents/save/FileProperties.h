#pragma once
// The facts the file-properties pages show: the file's attributes, the document's counts,
// the character at the caret and the document's own switches.
#include <QDateTime>
#include <QString>

class Document;
class DocumentDialogs;
class DocProperties;
class DocumentRegistry;

class FileProperties
{
public:
    struct Attributes
    {
        bool found = false;
        bool readOnly = false; // no write permission for the owner
        bool hidden = false;   // a dot-name
        bool archive = false;  // Linux keeps no such bit
        qint64 size = 0;
    };
    static Attributes attributesOf(const QString& fileName);

    // The attributes page's times as text, and back; invalid for a malformed text.
    static QString timeText(const QDateTime& when);
    static QDateTime parseTimeText(const QString& text);
    // The attributes page saved: the read-only mark and, when `modifiedText` is not null, the
    // last-write time. A malformed time changes nothing; a failure puts the old permissions
    // back. The error text, empty on success.
    static QString applyAttributes(const QString& fileName, bool readOnly, const QString& modifiedText);

    // Runs of characters other than the blank; only the blank separates words.
    static int countBlankSeparatedWords(const QString& text);
    // A document's text with where its view stands, as UTF-16 offsets into the text.
    struct TextView
    {
        QString text;
        int caret = 0;
        int selectionStart = 0;
        int selectionLength = 0;
    };
    // e[27] and e[204] filled for the document and its selection (m[161] for an empty text).
    static QString statisticsText(const TextView& view);
    // e[199] for the first selected character, else the one after the caret; empty when
    // there is none. Characters beyond 16 bits show their real code point.
    static QString characterText(const TextView& view);

    // The document's switches: automatic backup (column 9, or setting 266 without a row) and
    // encrypted saving, unticked unless the document holds a key.
    static bool autoBackupTicked(const QString& column9, bool hasRow);
    static bool encryptedTicked(const QString& key, bool hasRow);

    // The key the settings page chooses: ticked keeps the present key or takes the one typed
    // with the key button, and an empty one (nothing typed, none held) is the program's default
    // key, which opens without asking; unticked saves in clear.
    static QString chosenKey(const QString& current, bool encrypted, bool keyTyped, const QString& typed);
    // The settings page saved: automatic backup into the document's history row, the key into
    // the document. Saving in clear is the user's choice here, so no save asks about it again.
    static void applySwitches(Document& document, DocProperties& rows, bool autoBackup, const QString& key);

    // The message of the pages: m[64] for a missing file, m[65] for a modified saved document.
    static QString pageMessage(bool fileFound, const Document* sameDocument);

    // After the properties dialog: when the active document's key changed (encryption switched
    // or a new key), it is marked modified and saved at once in its new form. True when saved.
    static bool saveIfKeyChanged(DocumentRegistry& documents, DocumentDialogs& dialogs, const QString& path, const QString& keyBefore);
    // The desktop file manager's properties of a file or folder (over D-Bus); its own errors.
    static void showPropertiesDialog(const QString& path, bool mustExist);
};
