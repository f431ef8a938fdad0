#pragma once
// Closing documents: the save question, what a closed working copy may lose, and the view
// state a closing document leaves in its history row.
#include <QMap>
#include <QString>

#include "documents/view/ViewState.h"

class Document;
class DocumentDialogs;
class DocumentRegistry;

class ClosingLogic
{
public:
    ClosingLogic(DocumentRegistry& documents, DocumentDialogs& dialogs) : m_documents(documents), m_dialogs(dialogs) {}

    // m[38] (Yes/No/Cancel) for one document (null: the active one) or, with all, every
    // document from the first. Yes goes on only when the save really happened: a failed save
    // or a cancelled save-as gives false like Cancel, so close-all or shutdown stops there.
    bool askToSave(bool all, Document* document = nullptr);
    // One document (null: the active one): the question unless noQuestion, then it closes; a
    // working copy is deleted afterwards only when allowed (setting 352 and its last save
    // uploaded).
    bool close(Document* document, bool askToSave, bool noQuestion = false);
    // The document of this file (exact name); false when none has it or the user kept it.
    bool closeFile(const QString& fileName, bool askToSave);
    // Close all (keepActive: all but the active one); stops at the first one the user keeps.
    void closeAll(bool keepActive, bool ask = true);
    // Closes the documents of loaded files that no longer exist.
    void closeMissing();
    // Reload asks m[178] first for a modified document; true when the user lets it go ahead.
    static bool confirmReload(bool modified);
    // The file the reload command reads again: the document's own. Empty when it has none;
    // a missing file shows m[26].
    static QString reloadTarget(const Document* document);
    // Gives freed memory back to the system; after a close only with setting 277 on.
    static void trimMemory(bool afterClose);

    // The kind of new document by setting 28: 'h' HTML, 'p' PHP, 't' text.
    static char startModeKind(int startMode);

    using View = ViewState;
    // History-grid columns 3, 4, 5, 8, 10 and 13 of a closing document; a modified one keeps
    // no selection.
    static QMap<int, QString> viewColumns(const View& view, bool modified, bool closing);
    static QString bookmarksText(const View& view);

private:
    DocumentRegistry& m_documents;
    DocumentDialogs& m_dialogs;
};
