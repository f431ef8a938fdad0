#pragma once
// The page of document tabs as views of the registry's documents: a tab shows one document in
// an editor (or waits for its file until first shown), follows the active document both ways,
// keeps the tabs' most-recently-used order, and goes when its document closes. Everything
// runs on the main thread.
#include <QHash>
#include <QMultiHash>
#include <QObject>
#include <QSet>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <memory>

#include "documents/view/TabList.h"
#include "utils/Encoding.h"
#include "utils/LineEnd.h"

class DocEditor;
class EditorView;
class Document;
class DocumentRegistry;
class DocumentTab;
class HistoryBridge;
class HighlighterStore;
class QWidget;

class DocumentTabs : public QObject
{
    Q_OBJECT
public:
    // `background` is shown instead of the page while no tab exists (may be null); the editors
    // take their highlighters from `highlighters`.
    DocumentTabs(QTabWidget* page, QWidget* background, DocumentRegistry& documents, HistoryBridge& history, HighlighterStore& highlighters,
                 QObject* parent = nullptr);
    ~DocumentTabs() override;

    QTabWidget* page() const { return m_page; }
    HighlighterStore& highlighters() { return m_highlighters; }
    DocumentRegistry& documents() const { return m_documents; }
    TabList& tabList() { return m_tabList; }

    // ---- Look-ups; a tab index of -1 is the active tab.
    int count() const;
    int currentIndex() const;
    DocumentTab* tab(int index = -1) const;
    DocEditor* editor(int index = -1) const;
    // The same editor as far as a command needs it (caret, selection, scrolling).
    EditorView* view(int index = -1) const;
    Document* documentAt(int index = -1) const;
    int tabOf(const Document* document) const;
    DocEditor* editorOf(const Document* document) const;
    // The tab of a file, open or waiting; names compare with letter case, shortcuts followed.
    int tabOfFile(const QString& file) const;
    // The tab waiting for the file (no document in it yet), -1 when none.
    int waitingTabOf(const QString& file) const;
    // The files of the tabs (open or waiting) matching the mask ("*.*" all; case ignored).
    QStringList files(const QString& mask = QStringLiteral("*.*")) const;

    // ---- Tabs
    // A tab for the file that is read when first shown; the file's tab when it has one.
    int addWaitingTab(const QString& file, const QString& caption = QString());
    void setWaitingFile(int index, const QString& file);
    // The tab shows the document in a new editor, or in `prepared` (filled in the background);
    // what the tab held before goes.
    DocEditor* showDocument(Document* document, int index, std::unique_ptr<DocEditor> prepared = {});
    // An editor with the look every document editor starts with, for a tab to take later.
    static std::unique_ptr<DocEditor> makeEditor();
    // The tab's file is being read in the background: a notice with how far it got.
    void showLoading(int index, int percent);
    int indexOf(const DocumentTab* tab) const;
    // The tab of a missing file: a link that tries again and the reason.
    void showMissing(int index, const QString& file);
    // A tab without document goes at once; a document's tab closes its document.
    void closeTab(int index);
    void activateTab(int index);
    // The activation of the active tab again (after options changed).
    void refreshActive();
    // The page while tabs exist, else the background; hide hides the page.
    void updateVisibility(bool hide = false);
    void focusActive(bool force = false);
    // Many tabs added in a row: a page shown lays every tab out again for each tab added, so
    // it is hidden until released and lays them out once. Nothing is drawn in between; the
    // focus goes back where it was.
    void holdLayout();
    void releaseLayout();
    // The mode of the active document (-1 without one).
    int activeMode() const;
    // The tab list's entry of a tab: mode 0 puts it first, 1 drops entries without a tab.
    bool refreshTabList(int index, int mode, int number = -1);
    // An entry of the window switcher: "caption|file" activates (or opens) that file.
    void activateEntry(const QString& entry);
    // Every open document with where its view stands into the history (shutdown).
    void recordOpenDocuments();

signals:
    void editorCreated(DocEditor* editor);
    void tabActivated(int index);
    // The active document's highlighter: its whole name, hint and built-in code.
    void highlighterShown(const QString& name, const QString& hint, int code);
    // The active document's encoding, line end and code page, as the menus show them.
    void encodingShown(Encoding encoding, LineEnd lineEnd, const QString& codePage);
    // A tab waiting for its file was shown: the opener reads the file into it.
    void waitingTabShown(int index, const QString& file);
    // A missing file's tab asks for the file again.
    void openAgainRequested(const QString& file);
    // The message bar of a document's tab.
    void messageRequested(int index, const QString& text, int level, int kind);
    void messageHideRequested(int index);
    void comparisonTabRequested();
    void statusChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onCurrentChanged(int index);
    void onActiveChanged(Document* document);
    void onDocumentClosed(Document* document);
    void onTabMoved(int from, int to);
    void removeTab(int index);
    void follow(Document* document);
    void showActivation(int index);
    // The tab used before the closed one comes back, and the tab list drops what has no tab.
    void afterRemoval();
    // Closing all has ended: the tabs it emptied go.
    void removeClosedTabs();
    // Files the tab under its file and, when that is a shortcut, under its target: a look-up
    // by file costs no walk over the tabs and no look at each tab's file on disk.
    void fileTab(DocumentTab* tab);
    void unfileTab(const DocumentTab* tab);

    QPointer<QTabWidget> m_page;
    QPointer<QWidget> m_background;
    DocumentRegistry& m_documents;
    HistoryBridge& m_history;
    HighlighterStore& m_highlighters;
    TabList m_tabList;
    QMultiHash<QString, const DocumentTab*> m_tabsByName;
    QHash<const DocumentTab*, QStringList> m_namesOfTab; // its file first
    bool m_quiet = false;                                // tab changes made here, not by the user
    QSet<const DocumentTab*> m_closedTabs;               // while closing all
    bool m_activating = false;
    int m_layoutHeld = 0;
    bool m_shownBeforeHold = false;
    QPointer<QWidget> m_focusBeforeHold;
    bool m_focusInsideBeforeHold = false;
};
