#pragma once
// The program's own browser window ("frmbrowser"): a stay-on-top window with one page, a status
// line and a bottom bar (back, forward, stop, refresh, the page menu and "Bezár"). Pages that
// ask for a window of their own elsewhere in the program open here; its own such links load in
// it. Closing stops a page still loading and blanks it.
#include <QUrl>
#include <QWidget>

class QLabel;
class QMenu;
class WebPages;
class WebView;

class BrowserWindow : public QWidget
{
    Q_OBJECT
public:
    // `webPages` (may be null) opens the page in a browser tab of the main window.
    BrowserWindow(QWidget* owner, WebPages* webPages);

    // Shows the window (in front) with `url` loading.
    void openPage(const QUrl& url);

    WebView* view() const { return m_view; }
    QMenu* pageMenu() const { return m_menu; }
    QString statusText() const;

signals:
    // The window closed: the editor takes the focus back.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    WebPages* m_webPages;
    WebView* m_view = nullptr;
    QLabel* m_status = nullptr;
    QMenu* m_menu = nullptr;
};
