#pragma once
// The preview of a document tab (F9): the tab shows its document as a page instead of its
// editor, and back. A saved, unmodified document shows its own file; anything else (changes,
// a selection, the last preview again) shows a copy written in the document's own encoding
// and line ends in the program's private folder, served at the document's place so that
// relative links resolve in its folder.
#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <functional>

class DocumentTab;
class DocumentTabs;
class LocalPageServer;
class PreviewCopies;
class QAction;
class TablePreview;
class WebView;

class TabPreview : public QObject
{
    Q_OBJECT
public:
    // `save` saves the active document (settings 81 = 2 and 3 save before a preview); `pages`
    // serves the copies at the documents' places.
    // `save` saves the active document, as its command does.
    TabPreview(DocumentTabs& tabs, PreviewCopies& copies, LocalPageServer& pages, std::function<void()> save, QObject* parent = nullptr);
    ~TabPreview() override;

    // F9 (repeatLast false) and Ctrl+F9 (true): opens the preview of the active tab, or closes it.
    void toggle(bool repeatLast);
    // The tab's browser (-1: the active tab); made on demand with `create`.
    WebView* browser(int tab = -1, bool create = false);
    // The tab shows its preview with a loaded page; with `report` a failure is said on the
    // information bar.
    bool showsPage(int tab = -1, bool report = false);
    bool isOpen(int tab = -1) const;
    // Closes the preview of a tab that shows one.
    void close(int tab = -1);

    // Scroll a new preview to where the last one was left (the check of mi_jumplastpos).
    void setJumpToLastPosition(bool on) { m_jump = on; }
    // The table editor's page takes the document's place while the table editor is active.
    void setTablePreview(TablePreview* table) { m_table = table; }
    // While a dialog's script test wants the key (the script library shows), F9 goes there:
    // `takes` returns true when it took it.
    void setScriptTest(std::function<bool()> takes) { m_scriptTest = std::move(takes); }
    QString lastText() const { return m_lastText; }
    QPoint lastScroll() const { return m_lastScroll; }

signals:
    // The preview asks for the program options on the browser page (category word).
    void optionsRequested(int word);
    // A right click in a preview.
    void menuRequested(WebView* view, const QPoint& globalPosition);
    // A tab got its browser.
    void viewCreated(WebView* view);
    // A preview finished loading (tests and the commands that wait for it).
    void loaded(WebView* view, bool ok);

private:
    void open(DocumentTab* tab, bool repeatLast);
    bool saveFirst();
    static QString copyKey(const DocumentTab* tab);
    void forget(DocumentTab* tab);

    DocumentTabs& m_tabs;
    PreviewCopies& m_copies;
    LocalPageServer& m_pages;
    std::function<void()> m_save;
    QString m_lastText;
    TablePreview* m_table = nullptr;
    std::function<bool()> m_scriptTest;
    QPoint m_lastScroll{-1, -1};
    bool m_jump = true;
};
