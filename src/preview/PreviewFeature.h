#pragma once
// The preview area as the main window uses it: the tab preview (F9, Ctrl+F9), browser tabs,
// the live preview panel above the editor, the browser menus and the page commands. It takes
// its commands from the action table and handles them; the main window only places them.
#include <QObject>
#include <functional>
#include <QPointer>
#include <memory>

#include "core/capabilities/RangePreview.h"
#include "core/capabilities/WebPages.h"

class ActionRegistry;
class AddressHistory;
class BrowserCommands;
class BrowserTabs;
class DocEditor;
class PendingDeletions;
class DocumentRegistry;
class DocumentTabs;
class FilePreviewPanel;
class HelpWindow;
class HelpWindows;
class LangDefinitions;
class OfflineReference;
class WindowHost;
class WindowTable;
class PageCommands;
class FileJobRunner;
class PreviewCopies;
class QMainWindow;
class TabPreview;
class TopPreviewPanel;
class MarkupInsertion;
class QTimer;
class WysiwygPanel;

class TestWindowRemote;

class ContextMenuHost;

class PreviewFeature : public QObject, public WebPages, public RangePreview
{
    Q_OBJECT
public:
    PreviewFeature(QMainWindow* window, ActionRegistry& actions, DocumentTabs& tabs, DocumentRegistry& documents);
    ~PreviewFeature() override;
    // The browser history's items of the shared context menu open their address.
    void contributeMenus(ContextMenuHost& menus);

    // The offline reference pages: the left panel's reference page, the help tool bar and
    // Shift+F1, over the help window of the window table. A window has them with or without the
    // previews.
    // The help window and the browser window of the window table; `webPages` (may be null)
    // opens their links in browser tabs.
    static HelpWindows* addHelpWindows(WindowHost& host, WindowTable& windows, WebPages* webPages);
    static OfflineReference* addReferencePages(WindowHost& host, WindowTable& windows, LangDefinitions* definitions);

    // The checks and captions that come from the settings: call once they are read (and again
    // after the options change them).
    void applySettings();

    TabPreview& tabPreview() { return *m_tabPreview; }
    BrowserTabs& browserTabs() { return *m_browserTabs; }
    BrowserCommands& commands() { return *m_commands; }
    AddressHistory& addressHistory() { return *m_history; }

    // WebPages
    void openInBrowserTab(const QString& address) override;
    QStringList visitedAddresses() const override;
    void setVisitedAddresses(const QStringList& addresses) override;
    PageCommands& pageCommands();
    // The live preview panel, made when first shown.
    TopPreviewPanel& topPanel();
    bool hasTopPanel() const { return !m_topPanel.isNull(); }
    // The floating file preview, made on first use (its command comes with the side panels).
    FilePreviewPanel& filePreview();
    // The preview step: a shown panel with no file given is hidden; otherwise `fileName` (empty:
    // the link at the active editor's caret) is shown when a file is given, when the automatic
    // preview (mi_filepreview) is on or when `force` is set; without any of them the panel hides.
    void showHideFilePreview(bool force, const QString& fileName = QString(), const QString& extra = QString());
    // A part of a document's text (the overview tree's node) shown in the file preview: the
    // range from `start` (0-based) of `length` characters is written to a temporary copy in the
    // background and shown at the place of `documentPath`, so that its links resolve there.
    // Ranges asked for while one is written replace each other.
    void previewRange(const QString& documentPath, const QString& text, qint64 start, qint64 length) override;
    // Range previews under way or waiting.
    int rangePreviewJobs() const;
    // Where a temporary file the program made is recorded, to be deleted at the latest at the
    // next start.
    void setTemporaryFileList(PendingDeletions* list) { m_temporaryFiles = list; }
    bool filePreviewShown() const override;
    // Esc: a shown file preview closes and the document takes the focus; false when none shows.
    bool closeFilePreview();
    // While the floating file preview shows, its page (the browser or the text) takes the focus;
    // false when it does not show.
    bool focusFilePreview();
    // A file reached a remote site: with the live preview's first view showing a page and
    // following changes, that page is loaded again.
    void refreshAfterUpload();
    // The WYSIWYG editing panel, made when first shown.
    WysiwygPanel& wysiwygPanel();
    // Where the WYSIWYG panel inserts its code.
    void setMarkupInsertion(MarkupInsertion* markup);
    // The window whose input dialog (made on demand) holds the browser test wizard
    // (mi_testbrowsers) as one of its pages.
    void setHost(WindowHost* host) { m_host = host; }
    // After `file` was saved: the browsers arranged for it reload the page.
    void refreshTestWindows(const QString& file);
    TestWindowRemote* testWindows() const { return m_testWindows; }

signals:
    // The program options at a category (the word's number).
    void optionsRequested(int word);
    // A new document with this text (a page's source).
    void newDocumentRequested(const QString& text);
    // The browser's address to keep among the favourite links.
    void favouriteLinkWanted(const QString& address);
    // The previewed file to open as a document (`jumpTo`: a text to find in it, or empty).
    void fileOpenRequested(const QString& path, const QString& jumpTo);

private:
    void addTestWindowCommands();
    void followEditor(DocEditor* editor);
    void wireFilePreview();
    bool automaticFilePreview() const;
    // The caret moved or the text changed: a shown preview follows the caret at once, and a
    // while after the last change the link under the caret is previewed.
    void noteCaretForFilePreview(DocEditor* editor);
    QString activeFolder() const;
    // mi_filepreviewopen (run false) and mi_filepreviewrun (run true).
    void openPreviewedFile(bool run);

    QMainWindow* m_window;
    ActionRegistry& m_actions;
    DocumentTabs& m_tabs;
    std::unique_ptr<PreviewCopies> m_copies;
    // After m_copies: gone first, waiting for a copy being written.
    std::unique_ptr<FileJobRunner> m_rangeJobs;
    PendingDeletions* m_temporaryFiles = nullptr;
    AddressHistory* m_history = nullptr;
    TabPreview* m_tabPreview = nullptr;
    BrowserTabs* m_browserTabs = nullptr;
    BrowserCommands* m_commands = nullptr;
    // Docks of the window, made on first use; they use m_copies, so they go before it.
    QPointer<TopPreviewPanel> m_topPanel;
    QPointer<FilePreviewPanel> m_filePreview;
    QPointer<WysiwygPanel> m_wysiwyg;
    MarkupInsertion* m_markup = nullptr;
    WindowHost* m_host = nullptr;
    TestWindowRemote* m_testWindows = nullptr;
    // Timer_filepreview: restarted by every change, it fires ten refresh intervals later.
    QTimer* m_filePreviewTimer = nullptr;
};
