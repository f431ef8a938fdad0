#pragma once
// The help window ("frmhelp"): a small browser window, stay-on-top when asked, for help and
// reference pages. Its bottom bar holds the address box, whose list is one category of the
// address book, the navigation buttons and the menu of the page. It reads the book when made
// and, on close, keeps the list it showed and writes the book back.
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <exception>

#include "preview/help/HelpAddressBook.h"

class QComboBox;
class QLabel;
class QMenu;
class QAction;
class QToolButton;
class DocumentOpener;
class WebPages;
class WindowTable;
class WebView;

class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    // The state the workspace keeps: position, size, stay-on-top and the colour flag.
    struct Placement
    {
        QRect bounds{300, 300, 450, 400};
        bool stayOnTop = false;
        bool colour = false;
    };

    // `webPages` (may be null) opens a page in a browser tab of the main window, `opener` (may be
    // null) the book in the editor.
    HelpWindow(QWidget* owner, WebPages* webPages, DocumentOpener* opener);
    ~HelpWindow() override;

    // The help window of the window table, made when needed; nullptr when the table has none.
    static HelpWindow* madeIn(WindowTable& windows);
    static QString bookPath();         // Data/webhelp.ini
    static QString savedPagesFolder(); // WebHelp/

    // The list of a category: its default page opens (the web search for the name when it has
    // no pages) and closing keeps the list under it.
    void showCategory(const QString& category);
    // One address. `force` off with Shift held opens it in the desktop's browser instead; mode
    // 1 loads the "OTHERS" list and keeps it on close; `blankOnClose` empties the view on close.
    void openPage(const QString& address, bool force = true, bool bottomBar = true, int mode = 0, bool blankOnClose = false);
    // What the address box's entry stands for: itself, or the file of a saved page (a missing
    // file is offered for removal from the list).
    QString addressOf(const QString& entry);
    // Writes the book; `closing` (the program ends) reports no failure.
    void writeBook(bool closing);
    void reloadBook();

    HelpAddressBook& book() { return m_book; }
    QComboBox* addressBox() const { return m_address; }
    WebView* view() const { return m_view; }
    QMenu* pageMenu() const { return m_menu; }
    QStringList listedEntries() const;

    Placement placement() const;
    void setPlacement(const Placement& placement);
    void setStayOnTop(bool on);

signals:
    // The window closed: the editor takes the focus back.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showPageTitle(const QString& title);
    void fillList(const QString& category);
    void navigate(const QString& entry);
    void showFirstTime();
    void reportFailure(const std::exception& e);

    WebPages* m_webPages;
    DocumentOpener* m_opener;
    HelpAddressBook m_book;
    WebView* m_view = nullptr;
    bool m_titleFromPage = false; // the shown page names the window, not a category
    QComboBox* m_address = nullptr;
    QLabel* m_status = nullptr;
    QWidget* m_bottomBar = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_stayOnTop = nullptr;
    QAction* m_addPage = nullptr;
    QAction* m_removePage = nullptr;
    QAction* m_separator = nullptr;
    QString m_category; // the list shown; closing keeps it under this name
    bool m_keepList = false;
    bool m_blankOnClose = false;
    bool m_shownOnce = false;
    Placement m_placement;
};
