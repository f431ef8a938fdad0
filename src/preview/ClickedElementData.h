#pragma once
// Data on click (mi_htmledit): while the command is ticked, a click in the active tab's preview
// follows no link, submits no form and opens no window; the clicked element's data (its tag,
// place in the page, attributes, text, size and look) is shown in the display panel instead,
// which the command opens while it is on when it was closed.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>

class ActionRegistry;
class DocumentTabs;
class QAction;
class TabPreview;
class WebView;

class ClickedElementData : public QObject
{
    Q_OBJECT
public:
    ClickedElementData(ActionRegistry& actions, TabPreview& preview, DocumentTabs& tabs, QObject* parent = nullptr);

    // The command: switches the mode; on only while the active tab shows a loaded page.
    void toggle();
    bool isOn() const;

    // The page script that switches the mode in a page (installed once a page, then only the
    // switch changes); the data of a click is written to the page's messages after `marker`.
    static QString pageScript(const QString& marker, bool on);
    // The lines shown for the data a click sent (the JSON text after the marker).
    static QString describe(const QString& json);

signals:
    // A click in a page sent its element's data: it goes where the user reads it.
    void elementClicked(const QString& data);

private:
    void apply(WebView* view);
    void watch(WebView* view);

    ActionRegistry& m_actions;
    TabPreview& m_preview;
    QString m_marker;
    QSet<WebView*> m_watched;
    bool m_openedDisplay = false; // the command opened the display panel and closes it again
};
