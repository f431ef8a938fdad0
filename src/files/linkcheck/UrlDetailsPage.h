#pragma once
// The popup window's page of a web address's details: its response headers, other data of the
// answer, the cookies it sets and its content, each fetched when its tab is chosen, and a
// preview of the page in a web view. The shown text can be opened as a new document, and the
// address saved to a file that then opens (the download worker).
#include <QObject>
#include <QPointer>
#include <QString>

class DocumentWorkspace;
class PopupWindows;
class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QVBoxLayout;
class UrlDownloads;
class WebView;

class UrlDetailsPage : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPage = 2;
    enum Tab { Headers = 0, OtherData, Cookies, Content, Preview };

    UrlDetailsPage(PopupWindows& popups, DocumentWorkspace& documents, UrlDownloads& downloads, QObject* parent = nullptr);

    // Shows the page for `address` under "<command> (<address>)"; an empty address shows nothing.
    void show(const QString& address, const QString& caption);
    // The page for an address given as data, captioned after the details command
    // ("URL adatai..."), as every caller but the link checker's own list shows it.
    void showAddress(const QString& address, const QString& commandCaption);
    QString address() const { return m_address; }
    // Loads the current tab again ("Frissítés").
    void refresh();
    // A new document holding the caption and the shown text; the window closes.
    void openShownText();
    // Asks for a file name (the address's last path part, in the active document's folder),
    // then downloads the address into it and opens it.
    void saveAddress();

    // The name the save dialog proposes: the address's last path part, without its query.
    static QString proposedFileName(const QString& address);
    // The memo's text as shown: lines sorted when asked, leading empty lines removed.
    static QString shownText(const QString& text, bool sorted);

signals:
    // A tab's text arrived and is shown (tests wait for it).
    void loaded();

private:
    QWidget* make(QWidget* parent);
    void tabChanged(int tab);
    void showPreview();
    void stopPreview();

    PopupWindows& m_popups;
    DocumentWorkspace& m_documents;
    UrlDownloads& m_downloads;
    QString m_address;
    QString m_caption;
    int m_request = 0; // the answer of an older request is dropped
    QPointer<QWidget> m_page;
    QTabBar* m_tabs = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    QVBoxLayout* m_viewPlace = nullptr;
    QPointer<WebView> m_view;
    QCheckBox* m_sort = nullptr;
    QPushButton* m_open = nullptr;
    QPushButton* m_save = nullptr;
};
