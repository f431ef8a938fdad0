#pragma once
// The program's local help pages: the current topic, opening it, the page of the panel with the
// focus, and the web look-up of a help phrase.
#include <QString>

class ActionRegistry;

class HelpPages
{
public:
    explicit HelpPages(ActionRegistry& registry) : m_registry(registry) {}

    void openLocalHelp(const QString& topic);
    // F1: the page of the panel with the focus, else the manual's first page.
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

private:
    ActionRegistry& m_registry;
    QString m_helpKey, m_helpAnchor;
};
