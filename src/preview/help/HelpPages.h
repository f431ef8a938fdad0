#pragma once
// The program's local help pages: the current topic, opening it, the page of the panel with the
// focus, and the help menu's commands.
#include <QString>
#include <functional>
#include <vector>

class QObject;
class QUrl;
class QWidget;

class ActionRegistry;
class ActiveDocument;
class WindowTable;

class HelpPages
{
public:
    // `document`: the document F1 reads: its file names a page; with the focus in its editor
    // the controls name none, and when nothing else does the reference pages look it up.
    HelpPages(ActionRegistry& registry, ActiveDocument& document) : m_registry(registry), m_document(document) {}

    // The help menu's commands (the manual, F1, the left panel's help, feedback), in `context`;
    // `window` holds the left panel whose page the left panel's help opens.
    void connectCommands(QObject* context, QWidget* window);
    // The feedback page's address from the reference pattern: its "%s" the manual's language
    // ("hu" or "en"), its second "%s" the kind (1 a fault, 2 an idea).
    static QString feedbackAddress(const QString& pattern, const QString& languageCode, int kind);

    void openLocalHelp(const QString& topic);
    // F1: the page of the command under the pointer, of the panel with the focus or of the
    // document's file, else the manual's first page.
    void openHelp();
    QString helpKey() const { return m_helpKey; }
    void setHelpKey(const QString& key, const QString& anchor = QString())
    {
        m_helpKey = key;
        m_helpAnchor = anchor;
    }
    QString languageCode() const { return QStringLiteral("hu"); }
    // Where a page shows: the help window of `windows` when set and it has one, else the
    // desktop's browser.
    void setWindows(WindowTable* windows) { m_windows = windows; }
    // What F1 reads besides the focus: the status bar's hint text.
    void setStatusText(std::function<QString()> statusText) { m_statusText = std::move(statusText); }

    // What F1 checks after the command under the pointer and before the controls, in the order
    // added: each handles F1 and returns true when its state holds (an open completion list, the
    // changed-outside bar, ...).
    void addContextStep(std::function<bool()> step) { m_contextSteps.push_back(std::move(step)); }
    // The page of an open window F1 tells of when neither the controls nor the document's file
    // name one (empty when none).
    void setFallbackTopic(std::function<QString()> topic) { m_fallbackTopic = std::move(topic); }

private:
    // Whether the focus is in the active document's editor.
    bool focusInDocument(const QWidget* focus) const;

    ActionRegistry& m_registry;
    ActiveDocument& m_document;
    std::vector<std::function<bool()>> m_contextSteps;
    std::function<QString()> m_fallbackTopic;
    QString m_helpKey, m_helpAnchor;
    WindowTable* m_windows = nullptr;
    std::function<QString()> m_statusText;
};
