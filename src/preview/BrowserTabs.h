#pragma once
// Web pages in tabs of the document page, beside the documents: one entry opens an address in
// a browser tab (the one already showing it, else a new one), in the desktop's browser, or
// hands the active document to an online validator and shows the answer.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class AddressHistory;
class BrowserTab;
class DocumentTabs;
class QUrl;
class WebView;

class BrowserTabs : public QObject
{
    Q_OBJECT
public:
    // How the caption of the tab is chosen besides the address.
    enum class Mode { Plain, DomainInfo, OnlineHelp };

    BrowserTabs(DocumentTabs& tabs, AddressHistory& history, QObject* parent = nullptr);

    // Opens `address` ("|" or empty: a blank tab). `name` is a document's file name whose name
    // part a validator tab's caption shows; `captionOverride` is the caption modes 1 and 2 give.
    // `browserCommand`: asked by the browser-window command, which never hands the address to
    // the help window. Returns the tab used, or null when the address went elsewhere.
    BrowserTab* open(const QString& address, Mode mode = Mode::Plain, const QString& name = QString(),
                     const QString& captionOverride = QString(), bool browserCommand = false);

    // The browser tab at `index` (-1: the active tab); null for document tabs.
    BrowserTab* tab(int index = -1) const;
    // The tab that holds `view`; null when none does.
    BrowserTab* tabOf(const WebView* view) const;
    int indexOf(const BrowserTab* tab) const;
    // Loads an address typed by the user into `tab`; a malformed one is reported.
    void navigate(BrowserTab* tab, const QString& address);

    // The page's source, headed by its address when setting 93 is on: `done(ok, text)`.
    void readSource(BrowserTab* tab, std::function<void(bool, const QString&)> done);
    // Shows or hides the source panel of the active browser tab (Ctrl+U); false when the tab
    // shows no loaded page.
    bool showSource(bool on);

    // The captions of the markup and CSS check commands, which name the validator tabs.
    void setServiceCaptions(const QString& markup, const QString& css)
    {
        m_markupCaption = markup;
        m_cssCaption = css;
    }

    // The validator page of an address: 1 markup, 2 style sheets, 0 none.
    static int validatorOf(const QString& address);

signals:
    void menuRequested(WebView* view, const QPoint& globalPosition);
    void addressMenuRequested(BrowserTab* tab, const QPoint& globalPosition);
    void loaded(BrowserTab* tab, bool ok);
    void tabCreated(BrowserTab* tab);

private:
    BrowserTab* makeTab(const QString& caption, bool service);
    void submitForValidation(BrowserTab* tab, int validator, const QString& code);
    QString codeToValidate(int validator) const;
    void onLoadStarted(BrowserTab* tab);
    void onLoadFinished(BrowserTab* tab, bool ok);

    DocumentTabs& m_tabs;
    AddressHistory& m_history;
    int m_lastNumber = 0;
    QString m_markupCaption = QStringLiteral("Html ellenőrzés");
    QString m_cssCaption = QStringLiteral("CSS szintaktika ellenőrzés");
};
