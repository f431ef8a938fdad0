#pragma once
// The save commands of the active document: Save (questions first), the save chain, save-as
// with its renaming, and the save of one document with what follows a successful write.
#include <QString>

#include "utils/Encoding.h"

class Document;
class DocumentDialogs;
class DocumentRegistry;

class SaveCommands
{
public:
    // `filter`: the save dialog's filter (empty: DocumentDialogs::languageFilter()).
    SaveCommands(DocumentRegistry& documents, DocumentDialogs& dialogs, const QString& filter = QString());

    // Writes the document under its name; when that worked it counts as saved (caption,
    // stamp, not modified), a working copy goes up to its site and the registry announces it.
    bool saveDocument(Document& document);

    // Save (Ctrl+S): a change made outside or a foreign lock asks m[66] first; true when written.
    bool save();
    // The save chain of the active document; fromSaveAs skips the checks for a vanished or
    // reappeared file. A document never saved goes to save-as.
    bool saveActive(bool fromSaveAs);
    // Save as; `folder` offers another folder. True only when the document was written.
    bool saveAs(const QString& folder = {});
    // Ctrl+L: the in-program read-only mode on or off; the caption shows it between bars.
    void toggleReadOnly();
    // The encoding the active document is written in from now on; a scrambled document stays
    // scrambled in any encoding. False when nothing changed.
    bool setEncoding(Encoding encoding);

private:
    // Before an old scrambled file is sealed: false when it must not be written.
    bool setOldScrambledFileAside(Document& document);

    DocumentRegistry& m_documents;
    DocumentDialogs& m_dialogs;
    QString m_filter;
};
