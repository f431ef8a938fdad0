#pragma once
// The live preview above the editor: after a pause in typing it writes the active document
// into its preview copy and reloads, keeping the scroll position. It shows the page in one or
// two views side by side (the second with the engine's developer tools docked under it), sized
// to a phone's or tablet's screen from a list, and takes an address of its own.
#include <QDockWidget>
#include <QPointer>
#include <QTimer>
#include <memory>

class Document;
class DocumentTabs;
class FileJobRunner;
class LocalPageServer;
class PreviewCopies;
class QAction;
class QComboBox;
class QLineEdit;
class QScrollArea;
class QSplitter;
class QToolBar;
class WebView;

class TopPreviewPanel : public QDockWidget
{
    Q_OBJECT
public:
    // The actions: show (mi_previewactive), first view (mi_previewactiveedge), second view
    // (mi_previewactivechrome), developer tools (mi_browserchromedev), load (mi_webbrowser1),
    // clear the address list (mitoolwebdelhistory), automatic refresh (mi_autorefresh). The
    // panel places them and reads their ticks; their owner runs the slots below for them.
    struct Actions
    {
        QAction* show = nullptr;
        QAction* firstView = nullptr;
        QAction* secondView = nullptr;
        QAction* devTools = nullptr;
        QAction* load = nullptr;
        QAction* clearAddresses = nullptr;
        QAction* autoRefresh = nullptr;
        QAction* ruler = nullptr; // placed on the tool bar when given
    };

    TopPreviewPanel(DocumentTabs& tabs, PreviewCopies& copies, LocalPageServer& pages, const Actions& actions, QWidget* parent = nullptr);
    ~TopPreviewPanel() override;

    // The show command's check: the panel shows (loading the active document the first time).
    void setShown(bool on);
    // `user`: asked for by the user (not the timer); `address`: a file or web address to show,
    // empty for the active document.
    void refresh(bool user, const QString& address = QString());
    // The size box's preset applied to the views.
    void applySizePreset();
    // A change in an editor: the automatic refresh fires after the delay of setting 367.
    void noteEdit();
    // A document was saved: with the second view shown, the page follows at once.
    void noteSaved(Document* document);
    // Scrolls the views by the step box's key (arrows, Home, End); Shift scrolls the boxes.
    void scrollByKey(int key, bool shift);

    WebView* firstView() const { return m_first; }
    WebView* secondView() const { return m_second; }
    WebView* devToolsView() const { return m_devTools; }
    QComboBox* addressBox() const { return m_address; }
    QComboBox* sizeBox() const { return m_size; }
    QLineEdit* stepBox() const { return m_step; }
    QString lastAddress() const { return m_lastAddress; }
    // The address the views show ("" before the first load).
    QString shownAddress() const { return m_shown; }
    bool refreshPending() const { return m_countdown.isActive(); }

    // What the view, tool and load commands do.
    void toggleFirst(bool on);
    void toggleSecond(bool on);
    void toggleDevTools(bool on);
    void loadActiveDocument();
    void clearAddresses();

signals:
    // The views were loaded with the shown address (tests, the status line).
    void refreshed(const QString& address);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void countdownEnded();
    void layoutViews();
    void loadViews(const QUrl& url);
    QString activeFile() const;

    DocumentTabs& m_tabs;
    PreviewCopies& m_copies;
    std::unique_ptr<FileJobRunner> m_copyWrites; // the page's copy, written off the main thread
    LocalPageServer& m_pages;
    Actions m_actions;
    QToolBar* m_bar = nullptr;
    QComboBox* m_address = nullptr;
    QComboBox* m_size = nullptr;
    QLineEdit* m_step = nullptr;
    QSplitter* m_sides = nullptr;
    QWidget* m_firstPanel = nullptr;
    QScrollArea* m_firstScroll = nullptr;
    WebView* m_first = nullptr;
    QWidget* m_secondPanel = nullptr;
    QSplitter* m_secondSplit = nullptr;
    QScrollArea* m_secondScroll = nullptr;
    WebView* m_second = nullptr;
    WebView* m_devTools = nullptr;
    QTimer m_countdown;
    QString m_lastAddress;
    QString m_shown;
    QPoint m_keptScroll{-1, -1};
};
