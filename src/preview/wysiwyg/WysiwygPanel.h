#pragma once
// The dockable WYSIWYG editing panel `tool_tinymce`: the bundled editing page in a browser view,
// covered by a click panel until the first click loads it, and three commands that move code
// between the page and the active document: the selection (or the whole document) into the
// page, the page's HTML to the caret, the page's HTML to the clipboard.
#include <QDockWidget>
#include <QString>
#include <functional>

class DocumentTabs;
class MarkupInsertion;
class QAction;
class QToolBar;
class WebView;

class WysiwygPanel : public QDockWidget
{
    Q_OBJECT
public:
    // load (mi_tinymce1), insert (mi_tinymce2), copy (mi_tinymce3) go on the panel's tool bar.
    struct Actions
    {
        QAction* load = nullptr;
        QAction* insert = nullptr;
        QAction* copy = nullptr;
    };

    WysiwygPanel(DocumentTabs& tabs, const Actions& actions, QWidget* parent = nullptr);

    // Where "Mentés" puts the page's code (the program's one insertion routine); without it the
    // code replaces the editor's selection.
    void setMarkupInsertion(MarkupInsertion* markup) { m_markup = markup; }

    // Loads the page once (later calls while it loads or after it did nothing); when it has
    // loaded, the document goes into it.
    void loadPage();
    bool isPageLoaded() const { return m_loaded; }

    // "Betöltés": the selection, else the whole document, becomes the page's content.
    void loadFromDocument();
    // "Mentés": the page's HTML replaces the selection of the active document.
    void insertIntoDocument();
    // "Vágólapra": the page's HTML on the clipboard.
    void copyToClipboard();

    // The page's view, made when first needed.
    WebView* view();
    QWidget* clickPanel() const { return m_click; }

signals:
    void closedByUser();
    // The page has loaded (and taken the document when one was open).
    void pageLoaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pageFinished(bool ok);
    void showPage(bool page);
    void readPage(std::function<void(const QString&)> done);

    DocumentTabs& m_tabs;
    MarkupInsertion* m_markup = nullptr;
    QWidget* m_pages = nullptr;
    QWidget* m_click = nullptr;
    WebView* m_view = nullptr;
    bool m_loading = false;
    bool m_loaded = false;
};
