#pragma once
// The reference page of the left panel ("tabref"): the list of the offline reference pages
// (`lstreference`), its browser (`wbref`, made on first use), the line that shows the text
// under the mouse (`ewbref`) and the bar shown while a page loads (`pgref`). A right click in
// a page hands the selection, else the text under the mouse, to the document.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <functional>

class QComboBox;
class QLineEdit;
class QProgressBar;
class QStackedWidget;
class QToolButton;
class WebView;

class ReferencePanel : public QWidget
{
    Q_OBJECT
public:
    struct Hooks
    {
        std::function<void()> showPanel;                  // the left panel shown at this page
        std::function<void()> returnFocus;                // to the editor once a page opened
        std::function<void()> openOptions;                // the help page of the options
        std::function<void()> offerDownload;              // the reference module is missing
        std::function<void(const QString&, bool)> insert; // text, run as an Emmet abbreviation
        std::function<bool()> shiftHeld, ctrlHeld;        // the keys held at a right click
        std::function<void(const QUrl&)> openOutside;     // a link clicked with Ctrl held
        std::function<void(const QUrl&)> openInWindow;    // a link that asks for a new window
    };

    // `folder`: how the folder is found now (setting 191 may change while the program runs).
    ReferencePanel(std::function<QString()> folder, Hooks hooks, QWidget* parent = nullptr);

    QString folder() const { return m_folder(); }
    QStringList pages() const { return m_pages; }
    // Reads the folder's pages again into the list.
    void relist();
    // Relists when the list is empty; when it stays empty the reference module is offered.
    // True when there are pages.
    bool ensureListed();
    // Opens page `name` (".html" may be given) at `anchor`; with `show` the left panel comes
    // forward at this page. A missing file is reported; false then.
    bool openReference(const QString& name, bool show, const QString& anchor = QString());
    // Loads `url` in the browser (an online help page shown here).
    void openAddress(const QUrl& url);
    // The page's text under the mouse, as the line shows it.
    void showHoverText(const QString& elementText);

    QComboBox* pageList() const { return m_list; }
    QLineEdit* hoverLine() const { return m_hover; }
    WebView* view() const { return m_view; }
    QUrl lastAddress() const { return m_lastAddress; }

    // What the page posts on the console for the element under the mouse.
    static QString hoverMarker();
    static QString hoverScript();
    // A page asked for `url` in a window of its own: with Ctrl (a link clicked with Ctrl held)
    // outside the program, else in the program's browser window. False when nothing took it.
    bool openRequestedWindow(const QUrl& url, bool ctrl);

signals:
    // The list was read again: the help tool bar's list follows.
    void pagesListed(const QStringList& pages);

protected:
    // Coming forward with no page chosen (a switch to this page, or a start with it in front)
    // lists the folder when needed and opens its first page.
    void showEvent(QShowEvent* event) override;

private:
    WebView* ensureView();
    void openSelected(const QString& anchor);
    void refresh();
    void insertUnderMouse();

    std::function<QString()> m_folder;
    Hooks m_hooks;
    QStringList m_pages;
    QComboBox* m_list = nullptr;
    QStackedWidget* m_place = nullptr;
    WebView* m_view = nullptr; // made on first use
    QLineEdit* m_hover = nullptr;
    QProgressBar* m_progress = nullptr;
    bool m_busy = false;        // the panel itself is choosing the list's line
    bool m_focusEditor = false; // a page opened by a command gives the focus back
    QUrl m_lastAddress;         // the address last asked for
    QUrl m_lastCompleted;       // the address whose page last finished loading
};
