#pragma once
// Changes made to a document's file by other programs: its stamp (time to the nanosecond and
// size) against the one kept at load and save. A changed file gets the merge bar, a lost one
// the deleted bar and becomes an unsaved document, so that saving creates the file again.
class IDocumentHost;
class IDocumentState;

class OutsideChanges
{
public:
    enum State { NotChecked, Unchanged, Changed, Deleted };

    // Only saved documents (tag 1, with a name) are checked. An empty stamp counts as unchanged.
    static State stateOf(const IDocumentState& document);

    // The active document: the merge or deleted bar on its tab. background: bars only, the
    // document is left alone (activation); otherwise a lost file turns the document unsaved
    // (before a save). True when the file was changed outside.
    static bool CheckTheFileModified(IDocumentHost& host, bool background);
    // A saved document whose file is gone: the bar unless silent, modified, tag 0. True then.
    static bool DeletedFileAlertShow(IDocumentHost& host, IDocumentState& document, int tab, bool silent);

    // The application lost the focus: saved documents without a stamp take the file's.
    static void AppDeactivate(IDocumentHost& host);
    // It got it back: the active document is checked unless a dialog of the program is up.
    static void AppActivate(IDocumentHost& host, bool dialogVisible);
    // The check of activation and tab changes: the file is looked at on a worker thread (a
    // network file may take its time), the bar shown on the main thread when the tab still
    // shows that file. Without a host object it runs at once.
    static void startBackgroundCheck(IDocumentHost& host);
};
