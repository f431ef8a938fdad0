#pragma once
// The spelling side panel: checks the active document word by word from the caret on, stops at
// the first misspelt word, selects it and lists its suggestions (optionally also as a popup at
// the caret). A double click on a suggestion replaces the word in one undoable step; the word
// can be skipped, added to the user's own words, or analysed (hyphenation and stems). With the
// operation filter on, only characters of the ticked highlighter classes take part.
#include <functional>

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include "editor/spelling/SpellCheckRun.h"

class ActiveDocument;
class DocEditor;
class OperationFilterPanel;
class QAction;
class QCheckBox;
class QComboBox;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QToolBar;
class SpellService;
class WindowHost;

class SpellingSidePanel : public QWidget
{
    Q_OBJECT
public:
    enum Page { SuggestionsPage = 0, AnalysisPage = 1, OptionsPage = 2 };
    // What the suggestion list holds; only real suggestions can be chosen.
    enum class ListState { Suggestions = 0, NoSuggestion = 1, Checking = 2 };

    // `host`: the active document checked, and the window that opens the document of the last
    // replacement again.
    SpellingSidePanel(WindowHost& host, SpellService& spelling, OperationFilterPanel* filter, QWidget* parent = nullptr);

    // The tool bar's buttons, in order: check, add word, hyphenation page, options page.
    void setToolBarActions(QAction* check, QAction* addWord, QAction* hyphenation, QAction* options);
    // The "Elemzés" button runs this action.
    void setAnalyseAction(QAction* analyse);

    // The check (Alt+F7): from the caret, or after the selected word. A short document is
    // checked at once; a long one between the window's events, which ends with checkFinished.
    // Returns whether a misspelt word was found and selected by the time it returns.
    bool check();
    bool checking() const;
    // Ends a running check (Esc, another document in front); false when none runs. `say`: the
    // information bar says it was stopped.
    bool stopCheck(bool say = true);
    // The selected suggestion replaces the selected word; with automatic continuation the
    // check goes on when `fromList`.
    void replaceWithSuggestion(bool fromList);
    // The selected text into the user's word list; a failure is said.
    void addSelectedWord();
    // Hyphenation, "-" and stems of the word in the analysis box.
    void analyse();
    // Back to the last replacement's document and place.
    void backToLastReplacement();
    void showOptionsPageOrDialog();
    void showHyphenationPage();

    QStackedWidget* pages() const { return m_pages; }
    QListWidget* suggestionList() const { return m_suggestions; }
    ListState listState() const { return m_state; }
    QComboBox* wordBox() const { return m_word; }
    QPlainTextEdit* analysisText() const { return m_analysis; }
    QPushButton* lastReplacementButton() const { return m_lastReplacement; }
    QCheckBox* popupBox() const { return m_usePopup; }
    QCheckBox* automaticNextBox() const { return m_automaticNext; }
    // The popup of the last check (empty when it was not built).
    QMenu* popup() const { return m_popup; }
    // A popup item chosen: `tag` 0 a suggestion, 7 skip, 8 add, 9 the panel.
    void popupChosen(int tag, const QString& suggestion);
    // The editor menu's suggestions: when the word at (line, column) of the active document is
    // misspelt, `menu` gets the popup's items for it, and choosing one selects the word first.
    // False, with `menu` empty, when the word is right, there is none, or no dictionary loads.
    bool fillSuggestionsForWordAt(QMenu* menu, int line, int column);

signals:
    // A check ended; `found`: a misspelt word is selected and its suggestions listed.
    void checkFinished(bool found);
    // The spelling options dialog is asked for ("További beállítások...").
    void optionsRequested();
    // The popup's "Szóellenőrző panel megjelenítése": the panel shows or hides.
    void panelToggleRequested();

private:
    bool ensureDictionary();
    static QString checkingText();
    // Words as the active dictionary makes them: whether an apostrophe inside one joins it.
    bool apostrophesJoin() const;
    SpellScanner scannerOf(DocEditor* editor) const;
    void checkEnded(SpellCheckRun* run, SpellCheckRun::Outcome outcome);
    void showHit(int line, int column, const QString& word);
    void buildPopup();
    // The popup's items: a line per suggestion (the first six numbered), then skip, add and panel.
    static void fillPopup(QMenu* menu, const QStringList& lines, const std::function<void(int tag, const QString&)>& chosen);
    // The characters of the ticked highlighter classes when the operation filter is on; empty
    // when every character counts.
    std::function<bool(int line, int column)> classFilter();
    bool isHtmlPage(const DocEditor& editor) const;
    // Both: the characters a check looks at; empty when every character counts.
    std::function<bool(int line, int column)> characterFilter();
    void writeOptions();
    void focusDocument();

    ActiveDocument& m_document;
    SpellService& m_spelling;
    OperationFilterPanel* m_filter;
    WindowHost& m_host;
    ListState m_state = ListState::Suggestions;
    QToolBar* m_toolBar = nullptr;
    QStackedWidget* m_pages = nullptr;
    QListWidget* m_suggestions = nullptr;
    QPushButton* m_lastReplacement = nullptr;
    QComboBox* m_word = nullptr;
    QPushButton* m_analyse = nullptr;
    QPlainTextEdit* m_analysis = nullptr;
    QCheckBox* m_usePopup = nullptr;
    QCheckBox* m_automaticNext = nullptr;
    QPushButton* m_moreOptions = nullptr;
    QMenu* m_popup = nullptr;
    QPointer<SpellCheckRun> m_run; // the check under way
    QElapsedTimer m_checkClock;
    bool m_found = false;          // the last check found a word
    bool m_sayStop = true;         // a stopped check says so
    bool m_progressShown = false;  // the status bar shows how far the check got
    bool m_quietLoadTried = false; // the editor menu loads the dictionaries once, silently
    // The last replacement: where it starts, in which file, and its text.
    int m_lastPosition = -1;
    QString m_lastFile;
    QString m_lastText;
};
