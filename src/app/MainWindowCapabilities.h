#pragma once
// The main window's side of the capabilities the areas' panels and commands use: the active
// document, opening documents, the local help, the commands' keys and names, and what the
// options keep outside the settings grid. It also owns the lists the panels edit (the test
// programs, the program's user commands), and is the window host the features are given.
// MainWindow owns one.
#include <QStringList>

#include "app/options/OptionsStorage.h"
#include "app/options/SkinPainter.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/CommandNames.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/capabilities/Help.h"
#include "core/capabilities/ProgramOptions.h"
#include "editor/capabilities/WindowHost.h"
#include "editor/spelling/SpellChecker.h"
#include "editor/spelling/SpellService.h"
#include "html/convert/CodePagePanel.h"
#include "preview/TestProgramList.h"
#include "tools/userprograms/UserCommandTable.h"
#include "utils/Encoding.h"

class MainWindow;
class SettingsLifecycle;

class MainWindowCapabilities : public ActiveDocument,
                               public DocumentOpener,
                               public Help,
                               public CommandNames,
                               public OptionsStorage,
                               public ProgramOptions,
                               public SkinPainter,
                               public WindowHost,
                               public ActiveCodePage
{
public:
    // `stored` (may be null) keeps the records the settings file is written from.
    MainWindowCapabilities(MainWindow* main, SettingsLifecycle* stored);
    ~MainWindowCapabilities() override;

    // ActiveDocument
    int documentCount() const override;
    QString fileName() const override;
    QString key() const override;
    QString selectedText() const override;
    DocEditor* editor() const override;
    DocEditor* tabEditor() const override;
    TextBuffer* buffer() const override;
    void focusEditor() const override;
    QString caption() const override;

    // DocumentOpener
    void openFile(const QString& path, const QString& jumpTo = QString()) override;
    void openWrittenFile(const QString& path, Encoding encoding) override;
    void openText(const QString& text) override;
    void openHtmlText(const QString& html) override;
    void showInFilePanel(const QString& path) override;
    bool showIfOpen(const QString& path) override;
    bool reloadIfOpen(const QString& path) override;
    bool isOpen(const QString& path) const override;
    QStringList openFiles() const override;
    QStringList recentFiles() const override;

    // Help
    QString topic() const override;
    void setTopic(const QString& key, const QString& anchor = QString()) override;
    void openTopic() override;
    void openPage(const QString& topic) override;
    QString commandCaption() const override;

    // CommandNames
    QString keyHolder(const QString& keyText) const override;
    QStringList operationNames() const override;
    QStringList keyList() const override;
    QString assignKey(const QString& name, const QString& keyText) override;

    // OptionsStorage
    QStringList reopenList() const override;
    void setReopenList(const QStringList& files, bool markMissing) override;
    QString notesFile() const override;
    void setNotesFile(const QString& path) override;
    void saveNotes() override;
    QString usedActionsFile() const override;
    void setUsedActionsFile(const QString& path) override;
    QStringList saveSettingsFile(int part) override;
    void startFullSettingsWrite() override;

    // ProgramOptions
    void openOptions(int category) override;

    // WindowHost
    QWidget* parentWidget() const override;
    ActionRegistry& actions() override;
    ActiveDocument& activeDocument() override { return *this; }
    DocumentOpener& documentOpener() override { return *this; }
    Help& help() override { return *this; }
    ProgramOptions& programOptions() override { return *this; }
    void addDock(Qt::DockWidgetArea area, QDockWidget* dock) override;
    QWidget* takeLeftPage(int index, const QString& title, QObject* watcher) override;
    bool leftPageShown(const QWidget* page) const override;
    void showSidePage(const QString& panelName, int page) override;
    void hideLeftPanel() override;
    void resetToolBars() override;
    void whenTabChanges(QObject* receiver, std::function<void()> call) override;
    InputPanel* inputPanel(const QString& name) override;
    bool openDocument(const QString& fileName) override;

    // Side effects of saved options on the main window: backup timers, Alt+digit jumps, tool
    // bars, message colours, page-change handler. Settings are already in the grid.
    void applyOptions();
    // `FullRepaint`: skin reload (`loadSkin`) or fonts and theme colours of every window.
    void repaintSkin(bool loadSkin) override;

    // The test programs of the run menu (section "Testers" of the settings records).
    TestProgramList& testPrograms() { return m_testers; }
    // The program's user commands: filled at start, edited on the user programs page, written
    // with the settings.
    UserCommandTable& userCommandTable() { return m_commands; }
    // The user commands changed: the tool palette and the external programs show them again.
    void userCommandsChanged();
    // The file panel's current local folder; empty without a file panel.
    QString filePanelFolder() const;
    // The program's one spell checker, made with the window and freed, dictionaries and all,
    // with it.
    SpellChecker& spellChecker() { return m_spellChecker; }
    // The dictionary routines over it (lists, chosen dictionaries, word answers).
    SpellService& spellService() { return m_spellService; }
    // The file names of the document history, first row first.
    QStringList historyFileNames() const;
    // ActiveCodePage: the code page the active document was last read again in (empty: none),
    // and a new one, kept in its history row and shown beside the command's caption.
    QString activeCodePage() const override;
    Encoding activeEncoding() const override; // ANSI without a document
    void recordActiveCodePage(int page) override;
    void editCodePageList() override;

private:
    MainWindow* m_main;
    SettingsLifecycle* m_stored;
    UserCommandTable m_commands;
    TestProgramList m_testers;
    SpellChecker m_spellChecker;
    SpellService m_spellService{m_spellChecker};
    QStringList m_reopen; // used when no settings life cycle runs (tests)
    QString m_usedActions;
    bool m_fullWritePending = false;
};
