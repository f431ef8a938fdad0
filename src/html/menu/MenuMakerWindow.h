#pragma once
// The menu maker: a window where the user builds a tree of menus and items (a shown text and a
// link target each), saves and loads it as a ".men" file, and inserts the menu's HTML into the
// active document (copying the engine's files beside the page) or looks at it in the browser.
#include <QWidget>
#include <functional>

#include "html/menu/MenuCode.h"

class ActiveDocument;
class DocumentOpener;
class QCheckBox;
class QComboBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class MenuMakerWindow : public QWidget
{
    Q_OBJECT
public:
    struct Services
    {
        ActiveDocument& document;
        DocumentOpener& opener; // also lists the files of the open documents
    };
    MenuMakerWindow(Services services, QWidget* parent = nullptr);
    ~MenuMakerWindow() override;

    // Adds a node from the edits: a top-level menu with the menu box ticked, else an item under
    // the selected node. False when nothing was added.
    bool addNode();
    // The selected node takes the edits' text and target.
    void modifyNode();
    QList<MenuLine> tree() const;
    void setTree(const QList<MenuLine>& lines);
    // Loads a menu from `text`, or from the file when `text` is empty; false when refused.
    bool loadMenu(const QString& file, const QString& text = QString());
    // Saves to the current file (asking a name for an unsaved menu); false when not saved.
    bool saveMenu();
    // A dropped menu file: loaded once the current menu is saved or let go; false when the user
    // cancelled or the file was refused.
    bool openDropped(const QString& file);
    // The menu's HTML; `test` links the engine's own files and copies nothing. Empty when there
    // is nothing to build.
    QString createMenu(bool test);
    QString currentFile() const { return m_file; }
    bool isModified() const { return m_modified; }

    QComboBox* textEdit() const { return m_text; }
    QComboBox* targetEdit() const { return m_target; }
    QCheckBox* menuBox() const { return m_isMenu; }
    QCheckBox* newWindowBox() const { return m_newWindow; }
    QTreeWidget* treeView() const { return m_tree; }
    QComboBox* subFolderEdit() const { return m_subFolder; }
    QCheckBox* copyBox() const { return m_copyFiles; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // 0: nothing to save or not wanted; 1: saved; 2: saving failed.
    int saveIfWanted();
    void newMenu();
    void openFromFile();
    void insertIntoDocument();
    void preview();
    void deleteBranch();
    void fillFromOpenDocuments();
    void showSelectedNode();
    void runEnter();
    void remember(QComboBox* combo, const QString& text);
    void updateCaption();
    int engineNumber() const;
    QString untitled() const;

    Services m_services;
    QTreeWidget* m_tree = nullptr;
    QComboBox* m_text = nullptr;
    QComboBox* m_target = nullptr;
    QCheckBox* m_isMenu = nullptr;
    QCheckBox* m_insertMode = nullptr;
    QCheckBox* m_newWindow = nullptr;
    QComboBox* m_engine = nullptr;
    QComboBox* m_subFolder = nullptr;
    QCheckBox* m_copyFiles = nullptr;
    QString m_file;
    bool m_modified = false;
    QString m_previewFile;
};
