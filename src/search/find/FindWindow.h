#pragma once
// The find, replace and go-to window: one modal window, made on first use and kept, that shows
// one of its panels at a time: find and replace, go to a position, or the tips. The work is done
// by FindReplaceEngine; this class reads its controls, keeps the histories and reports.
#include <QDialog>
#include <QPointer>

#include "search/find/FindHistories.h"
#include "search/find/FindReplaceEngine.h"
#include "search/find/FindRequest.h"
#include "search/find/TipsText.h"

class ActiveDocument;
class DocumentOpener;
class Help;
class IniFile;
class LangDefinitions;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;

class FindWindow : public QDialog
{
    Q_OBJECT
public:
    enum class Panel { FindReplace, GoTo, Tips };

    FindWindow(LangDefinitions& defs, ActiveDocument& document, Help& help, DocumentOpener& opener, QWidget* mainWindow);
    ~FindWindow() override;

    // The main window's commands: each prepares a panel and shows the window modally.
    void showFind();
    void showReplace();
    void showGoTo(const QString& caption);
    void showTips(const QString& caption);
    // Find with a given text from the caret (or from the beginning), downwards.
    void presetFind(const QString& text, bool fromStart);

    // The same without showing (tests drive the panels through these and the handlers).
    void prepareFind(bool replace);
    void prepareGoTo(const QString& caption);
    void prepareTips(const QString& caption);
    void preparePreset(const QString& text, bool fromStart);
    Panel panel() const { return m_panel; }
    // The text of the find box.
    QString searchText() const;

    // Handlers of the find and replace panel.
    void findNext();
    void replaceOnce();
    void replaceAll();
    // Replace-all of a replayed user operation: on its text, without showing or asking.
    void replayReplaceAll();
    // What a recorded replace-all is called: search > replacement, the number template, or the range.
    static QString operationTitle(const FindRequest& r);
    void countMatches(bool toClipboard);
    void chooseSearchType(int index);
    // Handlers of the go-to panel.
    void goTo();
    // Tips: shows tip n (wrapped), steps by one, copies the current tip or all of them.
    void showTip(int n);
    void stepTip(int delta);
    void copyTip(bool all);
    int tipNumber() const { return m_tipNumber; }
    // Pattern menu: rebuilt from the pattern file (or the built-in pairs); a pattern chosen.
    void fillPatternMenu();
    void choosePattern(const QString& expression);
    void editPatterns();
    QMenu* patternMenu() const { return m_patternMenu; }

    // What find next of the main window repeats.
    FindRequest request() const;
    int lastSearchOptions() const { return m_lastSearchOptions; }
    QString rangeText() const { return m_rangeText; }
    // Replacements of the last replace-all (0 after none).
    int lastReplaceCount() const { return m_lastReplaceCount; }
    // The direction find next asked for when it opened the window: 1 up, 2 down, 0 none.
    void setRequestedDirection(int direction) { m_requestedDirection = direction; }

    // Histories, as the workspace keeps them.
    FindHistories histories() const;
    void restoreHistories(const IniFile& workspace, bool keep);
    // Empties the searched and replaced texts, and the go-to positions with `goTo`.
    void clearHistories(bool goTo);

    // The confirmation of replace-all; the window's own question box when none is set.
    void setReplacePrompt(ReplacePrompt* prompt) { m_prompt = prompt; }
    FindReplaceEngine& engine() { return m_engine; }

    // Closes the window as its close button does (the panel's clean-up included).
    void closeWindow();
    // Search types 4 and 5 and the "Állomány" button: the window closes and find in files takes
    // the text, at once or through its dialog.
    void handOverToFileSearch(bool showDialog);

signals:
    // `regularExpression`: the window's pattern box was ticked, and the text is a pattern.
    void fileSearchWanted(const QString& text, bool showDialog, bool regularExpression);

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    class QuestionBox;
    void buildFindPanel();
    void buildGoToPanel();
    void buildTipsPanel();
    void buildActions();
    void showPanel(Panel panel, const QString& caption);
    void beforeShow();
    void runModal();
    void afterClose();
    DocEditor* editor() const;
    bool languageCaseSensitive() const;
    void findInRange();
    void findInPanels();
    void refillPanelList();
    void updateTypeControls();
    void rememberHistories(const FindRequest& r, bool withReplacement);
    void reportEngineError(const QString& error);
    void openHelp(const QString& topic);
    void setComboHistory(QComboBox* box, const QStringList& items);
    static QStringList comboItems(const QComboBox* box);
    static void addComboTop(QComboBox* box, const QString& text);
    static void addComboEnd(QComboBox* box, const QString& text);

    LangDefinitions& m_defs;
    ActiveDocument& m_document;
    Help& m_help;
    DocumentOpener& m_opener;
    QPointer<QWidget> m_mainWindow;
    FindReplaceEngine m_engine;
    ReplacePrompt* m_prompt = nullptr;
    std::unique_ptr<ReplacePrompt> m_ownPrompt;
    TipsText m_tips;

    Panel m_panel = Panel::FindReplace;
    bool m_preset = false; // a preset text stays when the window shows
    bool m_closing = false;
    int m_requestedDirection = 0;
    int m_lastSearchOptions = 0;
    int m_lastReplaceCount = 0;
    int m_tipNumber = 0;
    QString m_rangeText;
    QString m_helpKey;
    QString m_checkedPanel;

    // Find and replace panel.
    QWidget* m_findPanel = nullptr;
    QLabel* m_searchLabel = nullptr;
    QComboBox* m_search = nullptr;
    QComboBox* m_replace = nullptr;
    QComboBox* m_type = nullptr;
    QStackedWidget* m_typePages = nullptr;
    QCheckBox* m_matchCase = nullptr;
    QCheckBox* m_caseFromLanguage = nullptr;
    QCheckBox* m_wholeWord = nullptr;
    QCheckBox* m_confirm = nullptr;
    QCheckBox* m_regex = nullptr;
    QCheckBox* m_resultToDisplay = nullptr;
    QCheckBox* m_closeAfterReplaceAll = nullptr;
    QCheckBox* m_closeAfterNext = nullptr;
    QRadioButton* m_fromCaret = nullptr;
    QRadioButton* m_fromStart = nullptr;
    QRadioButton* m_inSelection = nullptr;
    QRadioButton* m_up = nullptr;
    QRadioButton* m_down = nullptr;
    QCheckBox* m_controlCodes = nullptr;
    QCheckBox* m_numberTemplateOn = nullptr;
    QComboBox* m_numberTemplate = nullptr;
    QComboBox* m_range = nullptr;
    QListWidget* m_panels = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_replaceButton = nullptr;
    QPushButton* m_replaceAllButton = nullptr;
    QPushButton* m_countButton = nullptr;
    QPushButton* m_countClipboardButton = nullptr;
    QToolButton* m_fileSearch = nullptr;
    int m_fileSearchHandOver = 0; // 1 search at once, 2 through the dialog, after the window closed
    QToolButton* m_patternButton = nullptr;
    QMenu* m_patternMenu = nullptr;
    QAction* m_editPatterns = nullptr;
    QList<QAction*> m_typeActions;

    // Go-to panel.
    QWidget* m_goToPanel = nullptr;
    QRadioButton* m_byLine = nullptr;
    QRadioButton* m_byIndex = nullptr;
    QComboBox* m_lineColumn = nullptr;
    QComboBox* m_index = nullptr;

    // Tips panel.
    QWidget* m_tipsPanel = nullptr;
    QLabel* m_tipTitle = nullptr;
    QLabel* m_tipBody = nullptr;
    QCheckBox* m_tipsAtStart = nullptr;
};
