#pragma once
// Changes made to a document's file by other programs: its stamp (time to the nanosecond and
// size) against the one kept at load and save. A changed file gets the merge bar, a lost one
// the deleted bar and becomes an unsaved document, so that saving creates the file again.
class Document;
class DocumentRegistry;

class OutsideChanges
{
public:
    enum State { NotChecked, Unchanged, Changed, Deleted };

    // Only documents with their file are checked. An empty stamp counts as unchanged.
    static State stateOf(const Document& document);

    // The active document: the merge or deleted bar. background: bars only, the document is
    // left alone (activation); otherwise a lost file turns the document unsaved (before a
    // save). True when the file was changed outside.
    static bool checkActive(DocumentRegistry& documents, bool background);
    // A document whose file is gone: the bar unless silent, modified, no file. True then.
    static bool markDeleted(Document& document, bool silent);

    // The application lost the focus: documents with a file but no stamp take the file's.
    static void applicationDeactivated(DocumentRegistry& documents);
    // It got it back: the active document is checked unless a dialog of the program is up.
    static void applicationActivated(DocumentRegistry& documents, bool dialogVisible);
    // The check of activation and tab changes: the file is looked at on a worker thread (a
    // network file may take its time), the bar shown on the main thread when the document
    // still has that file.
    static void startBackgroundCheck(DocumentRegistry& documents);
};
