#pragma once
// The shared context menu (pUni) of the main window, the used-actions history with its recall
// (Ctrl+Enter, Ctrl+Shift+Enter), the copy popups of every grid and list, and the context
// section of the editor's menu (an address, a colour value, a tag or plain text).
#include <QObject>
#include <QPointer>
#include <QVector>

#include "editor/contextmenu/UniversalMenuModel.h"
#include "editor/contextmenu/UsedActionsHistory.h"

class CopyPopupFilter;
class DocEditor;
class QAction;
class QMenu;
class MainWindow;

class ContextMenuWiring : public QObject
{
    Q_OBJECT
public:
    explicit ContextMenuWiring(MainWindow& window, QObject* parent = nullptr);
    ~ContextMenuWiring() override;

    // pUniFeltolt: empties the menu, fills it with the kind's items and shows it (at the mouse,
    // or at the caret of the active editor when `atMouse` is false and there is one).
    void show(int kind, const QString& name = QString(), bool atMouse = true, const QString& list = QString(),
              const QString& hint = QString());
    QMenu* menu() const { return m_menu; }
    CopyPopupFilter* copyPopups() const { return m_copyPopups; }
    // pUniItemClick for one item.
    void run(const UniversalMenuItem& item, Qt::KeyboardModifiers modifiers);

    // The used-actions history and its commands.
    UsedActionsHistory& history() { return m_history; }
    // AddActionToHistory: records a command or run-time menu item by its name.
    void record(QObject* sender);
    // FindAutoMenuItem: the run-time item of that name, or nullptr.
    QAction* findAutoMenuItem(const QString& name) const;
    // mi_usedactions and mi_lastevent.
    void showUsedActions(bool lastEvent);
    QMenu* usedActionsMenu() const { return m_usedMenu; }
    void runHistoryEntry(const UsedActionsHistory::MenuEntry& entry);

    // The editor's menu gets the items that fit the text under `at` (editor pixels), or at the caret.
    void prepareEditorMenu(QMenu* menu, DocEditor* editor, const QPoint& at, bool atCaret);

    // fm_left_Operations: shows a path in the file manager (mode 0 or 1); a missing place is said.
    void showPath(const QString& path, int mode);

    // ---- Small commands (ContextMenuWiring_Commands.cpp)
    // The colour dialog (Szinek): with a colour text, returns the chosen colour in its form
    // without "#"; without one, replaces the selection with the colour in the selection's form.
    QString colourDialog(const QString& colourText = QString());
    // The screen colour picker (Szinlop) preset with a colour; the preset when cancelled.
    QString pickColour(const QString& colourText);
    // mi_cdechange (files false) and mi_cdechange2 (files true).
    void editTemplates(bool files);
    // The number of the template an insertion used last (0: none).
    void setLastTemplate(int number) { m_lastTemplate = number; }
    int lastTemplate() const { return m_lastTemplate; }
    void jumpToLastEdit();
    void showCurrentFile(Qt::KeyboardModifiers modifiers);
    // Tidy on the active document with a configuration (empty: the chosen one).
    void runTidy(const QString& configuration = QString());
    // The program Tidy runs; a test may point it elsewhere.
    static QString& tidyProgram();

private:
    class Sources;
    void fill(QMenu* target, const QVector<UniversalMenuItem>& items);
    QAction* boundAction(const QString& name) const;
    QPoint caretPoint(DocEditor* editor) const;
    void connectCommands();
    void connectRecording();
    void insertFontSize(const QString& caption);
    void insertText(const QString& text, int caretBack = 0);
    void runAddress(AddressCommand command, const QString& address, Qt::KeyboardModifiers modifiers);
    void runTidyItem(const UniversalMenuItem& item, Qt::KeyboardModifiers modifiers);
    void comingLater(const QString& caption);

    MainWindow& m_window;
    QMenu* m_menu = nullptr;
    QMenu* m_usedMenu = nullptr;
    QAction* m_userItem = nullptr;
    UsedActionsHistory m_history;
    std::unique_ptr<Sources> m_sources;
    CopyPopupFilter* m_copyPopups = nullptr;
    QList<QAction*> m_editorSection;
    int m_lastTemplate = 0;
};
