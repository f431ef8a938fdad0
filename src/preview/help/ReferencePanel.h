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

class ProgramOptions;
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
    // `folder`: how the folder is found now (setting 191 may change while the program runs).
    // `options` (may be null) opens the help page of the options.
    ReferencePanel(std::function<QString()> folder, ProgramOptions* options, QWidget* parent = nullptr);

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
    // A page is opened to be seen: the left panel comes forward at this page.
    void showRequested();
    // The page a command opened has loaded: the focus goes back to the editor.
    void commandPageLoaded();
    // The folder holds no page: the reference module is offered.
    void moduleMissing();
    // A right click picked `text` for the document; `emmet`: run it as an Emmet abbreviation.
    void textPicked(const QString& text, bool emmet);
    // A link asked for a window of its own: `outside` (Ctrl held) the program, else the
    // program's browser window.
    void windowRequested(const QUrl& url, bool outside);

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
    ProgramOptions* m_options;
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
