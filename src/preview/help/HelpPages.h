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

class HelpPages
{
public:
    explicit HelpPages(ActionRegistry& registry) : m_registry(registry) {}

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
    // Where a page shows: the help window when set and it takes the page, else the desktop's
    // browser.
    void setPageWindow(std::function<bool(const QUrl&)> show) { m_pageWindow = std::move(show); }
    // What F1 reads besides the focus: the status bar's hint text and the active document's file.
    void setF1Sources(std::function<QString()> statusText, std::function<QString()> documentFile)
    {
        m_statusText = std::move(statusText);
        m_documentFile = std::move(documentFile);
    }

    // F1 in a document: `inDocument` says whether the focus is in the active document, whose
    // controls then name no page; when nothing else names one, `lookUp` looks the document up
    // (true when it found something).
    void setDocumentHelp(std::function<bool(const QWidget*)> inDocument, std::function<bool()> lookUp)
    {
        m_inDocument = std::move(inDocument);
        m_lookUpDocument = std::move(lookUp);
    }

    // What F1 checks after the command under the pointer and before the controls, in the order
    // added: each handles F1 and returns true when its state holds (an open completion list, the
    // changed-outside bar, ...).
    void addContextStep(std::function<bool()> step) { m_contextSteps.push_back(std::move(step)); }
    // The page of an open window F1 tells of when neither the controls nor the document's file
    // name one (empty when none).
    void setFallbackTopic(std::function<QString()> topic) { m_fallbackTopic = std::move(topic); }

private:
    ActionRegistry& m_registry;
    std::vector<std::function<bool()>> m_contextSteps;
    std::function<QString()> m_fallbackTopic;
    std::function<bool(const QWidget*)> m_inDocument;
    std::function<bool()> m_lookUpDocument;
    QString m_helpKey, m_helpAnchor;
    std::function<bool(const QUrl&)> m_pageWindow;
    std::function<QString()> m_statusText, m_documentFile;
};
