#pragma once
// The save commands of the active document: Save (questions first), the save chain, save-as
// with its renaming, and the save of one document with what follows a successful write.
#include <QString>

class IDocumentHost;
class IDocumentState;

class SaveCommands
{
public:
    explicit SaveCommands(IDocumentHost& host) : m_host(host) {}

    // Writes the document under its name and, when that worked, refreshes what follows from
    // the file: loaded-file size, lock file, stamp, program lists, upload of a working copy.
    bool saveDocument(IDocumentState& document);

    // Save (Ctrl+S): outside change or foreign lock asks m[66] first; true when written.
    bool mi_saveExecute();
    // The save chain; fromSaveAs skips the checks for a vanished or reappeared file.
    bool SaveFileFull(bool fromSaveAs);
    // Save as; `folder` offers another folder. True only when the document was written.
    bool MentMaskent(const QString& folder = {});

    // Ctrl+L: toggles the in-program read-only mode; the caption loses its bars when editable.
    void mi_readonlyExecute();

private:
    IDocumentHost& m_host;
};
