#pragma once
// The offline reference pages in the main window: the reference page of the left panel, the
// help tool bar (`tool_basic4`: where F1 looks up the word at the caret, the reference list
// `crhlp`, the online phrase search), Shift+F1 (`mirefhelp`: the quick reference at the tag
// around the caret) and F1's look-up of the word at the caret. The reference page is made when
// it first comes forward in a shown left panel or a command needs it; the help tool bar's boxes
// when the bar is first shown (hidden, as it starts, it holds only its commands).
#include <QComboBox>
#include <QObject>
#include <QPointer>
#include <QToolButton>
#include <functional>

#include "core/capabilities/ReferenceDocuments.h"
#include "core/widgets/MadeOnFirstUse.h"
#include "preview/help/ReferencePanel.h"

class HelpFiles;
class QToolBar;
class HelpWindow;
class LangDefinitions;
class WindowHost;
class WindowTable;

class OfflineReference : public QObject, public ReferenceDocuments
{
    Q_OBJECT
public:
    // `windows` makes the browser window and the help window; `definitions` (may be null) name
    // the language and the web look-up of the word at the caret.
    OfflineReference(WindowHost& host, WindowTable& windows, LangDefinitions* definitions);
    ~OfflineReference() override;

    // Makes the page.
    ReferencePanel* panel() const { return m_panel.get(); }

    // ReferenceDocuments
    void relist() override;
    void openDocument(const QString& name) override;
    bool openReference(const QString& name, const QString& anchor = QString()) override;

    // The help-files tool bar, whose file chosen last F1 opens where the settings say so.
    void setHelpFiles(HelpFiles* files) { m_helpFiles = files; }

    // Shift+F1.
    void lookUpTagAtCaret();
    // F1 in a document that no table row names: the plug-in and Tidy pages by the document's
    // folder, else the word at the caret where setting 195 says. False when it found nothing.
    bool lookUpDocument() override;

    // The address F1's web search opens for `word` in `language` (the pattern's "$WordAtCursor$"
    // and "$ActualProgLanguage$" filled in, encoded for an address).
    static QString searchAddress(const QString& pattern, const QString& word, const QString& language);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPanel();
    ReferencePanel* makePanel(QWidget* page);
    void buildToolBar();
    void fillToolBar(QToolBar* bar);
    void listPagesOnToolBar(ReferencePanel* panel);
    void showSearchPlace();
    // The search box's phrases, kept aside while the box is not made.
    QStringList phrases() const;
    void addPhrasesOnTop(const QStringList& phrases);
    // The search box's phrases in the workspace ([OnlineHelpKeywords]).
    void registerPhraseSection();
    void chooseSearchPlace(int place);
    void showAddress(const QString& address);
    // The web look-up of a phrase for a target (1-5) in the browser.
    static void searchPhraseOnline(const QString& phrase, int target);
    QString referenceFolder() const;

    WindowHost& m_host;
    WindowTable& m_windows;
    LangDefinitions* m_definitions;
    HelpFiles* m_helpFiles = nullptr;
    MadeOnFirstUse<ReferencePanel> m_panel;
    QPointer<QWidget> m_page;            // of the left panel, holding the reference page once made
    QStringList m_phrases;               // while chlp is not made
    QPointer<QComboBox> m_toolList;      // crhlp
    QPointer<QComboBox> m_phraseBox;     // chlp
    QPointer<QToolButton> m_placeButton; // subhelp
};
