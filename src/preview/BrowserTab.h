#pragma once
// A browser tab of the page: a browser under an address box with its menu button, and a source
// panel below that shows the page's HTML. A service tab (an online validator) has the browser
// only. Each tab has a number of its own, never reused while the program runs.
#include <QWidget>

class QComboBox;
class QSplitter;
class QToolButton;
class DocEditor;
class WebView;

class BrowserTab : public QWidget
{
    Q_OBJECT
public:
    BrowserTab(int number, bool service, const QStringList& history, QWidget* parent = nullptr);

    int number() const { return m_number; }
    bool isService() const { return m_service; }
    WebView* view() const { return m_view; }
    QComboBox* addressBox() const { return m_address; } // null in a service tab
    QToolButton* menuButton() const { return m_menuButton; }
    DocEditor* sourceEditor() const { return m_source; }
    QWidget* sourcePanel() const { return m_sourcePanel; }
    bool sourceShown() const;
    void setSourceShown(bool on);
    void setHistory(const QStringList& addresses);

    // The address the tab was asked for and the caption that replaces the host name (mode "1"
    // and "2" of the opener).
    QString requested() const { return m_requested; }
    void setRequested(const QString& address) { m_requested = address; }
    QString captionOverride() const { return m_captionOverride; }
    void setCaptionOverride(const QString& caption) { m_captionOverride = caption; }
    // The last text searched in the source editor.
    QString sourceSearch() const { return m_sourceSearch; }
    void setSourceSearch(const QString& text) { m_sourceSearch = text; }

signals:
    // Enter in the address box (the box's text); Escape stops the page.
    void addressEntered(const QString& address);
    void menuRequested(const QPoint& globalPosition);
    // A right click in the address box: the address-bar menu.
    void addressMenuRequested(const QPoint& globalPosition);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_number;
    bool m_service;
    WebView* m_view = nullptr;
    QComboBox* m_address = nullptr;
    QToolButton* m_menuButton = nullptr;
    QSplitter* m_split = nullptr;
    QWidget* m_sourcePanel = nullptr;
    DocEditor* m_source = nullptr;
    QString m_requested;
    QString m_captionOverride;
    QString m_sourceSearch;
};
