#pragma once
// Closing documents: the save question, the view state kept for the next opening, what a
// closed working copy may lose, and the document that replaces the last closed one.
#include <QMap>
#include <QString>
#include <array>

class IDocumentHost;

class ClosingLogic
{
public:
    explicit ClosingLogic(IDocumentHost& host) : m_host(host) {}

    // m[38] (Yes/No/Cancel) for one tab (-1 active) or, with all, every tab from the first.
    // Yes closes only when the save really happened: a failed save or a cancelled save-as
    // gives false like Cancel, so the tab stays and close-all or shutdown stops there.
    bool OnlySaveFile(bool all, int tab);
    // One tab: the question unless noQuestion, then the tabs code closes it; a working copy
    // is deleted afterwards only when allowed (setting 352 and its last save uploaded).
    // backupCleanUp: closing a backup copy whose original is gone offers m[22] to take the
    // original off the loaded-files list.
    bool AblakBezar(int tab, bool askToSave, bool noQuestion = false, bool backupCleanUp = false);
    // The tab holding this file (exact name); false when none does or the user kept it.
    bool AblakBezarFile(const QString& fileName, bool askToSave);
    // Close all (keepActive: all but the active one); stops at the first tab the user keeps.
    void mi_closeallExecute(bool keepActive, bool ask = true);
    // Closes the tabs of loaded files that no longer exist.
    void mi_closeall3Execute();
    // Reload asks m[178] first for a modified document; true when the user lets it go ahead.
    static bool confirmReload(bool modified);
    // The file the reload command reads again for a tab: its saved document's file, or for a
    // backup copy the file the backup belongs to. Empty when there is none; a missing file
    // shows m[26]. `original` tells that the backed-up file was taken.
    QString reloadTarget(int tab, bool* original = nullptr);
    // Gives freed memory back to the system; after a close only with setting 277 on.
    static void TrimAppMemorySize(bool afterClose);

    // The kind of new document by setting 28: 'h' HTML, 'p' PHP, 't' text.
    static char startModeKind(int startMode);

    struct View {
        int caretLine = 0, caretColumn = 0, topLine = 0, leftChar = 0;
        int selectionLength = 0;
        bool caretAtSelectionStart = false;
        std::array<int, 10> bookmarkLine{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};   // -1: not set
        std::array<int, 10> bookmarkColumn{};
    };
    // History-grid columns 3, 4, 5, 8, 10 and 13 of a closing document.
    static QMap<int, QString> viewColumns(const View& view, bool modified, bool closing);
    static QString bookmarksText(const View& view);

private:
    IDocumentHost& m_host;
};
