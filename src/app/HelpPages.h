#pragma once
// The program's local help pages: the current topic, opening it, the page of the panel with the
// focus, and the web look-up of a help phrase.
#include <QString>
#include <functional>

class QUrl;

class ActionRegistry;

class HelpPages
{
public:
    explicit HelpPages(ActionRegistry& registry) : m_registry(registry) {}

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
    // Opens the web look-up of a help phrase for a target (1-5) in the browser.
    void searchHelpPhraseOnline(const QString& phrase, int target);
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

private:
    ActionRegistry& m_registry;
    QString m_helpKey, m_helpAnchor;
    std::function<bool(const QUrl&)> m_pageWindow;
    std::function<QString()> m_statusText, m_documentFile;
};
