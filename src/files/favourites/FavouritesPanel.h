#pragma once
// "Kedvenc erőforrások" (tool_recent): the docked tree of favourite resources with its filter
// box, and the commands around it: mi_recenttool shows it, mi_favfile and mi_favdir add the
// active document's file or folder (or the selected name), mi_prgadd a chosen program. From the tree's menu an entry is
// opened, run, shown in the file manager, copied, added, changed or removed; what changes goes
// back to the lists the settings keep. The tree and its filter box are made when the dock is
// first shown or something first needs them; the lists live with the settings meanwhile.
#include "core/widgets/LazyDockWidget.h"
#include "editor/contextmenu/MenuSources.h"
#include "files/favourites/FavouriteTree.h"

class ActionRegistry;
class ActiveDocument;
class FavouriteStore;
class QLineEdit;
class QMainWindow;
class QTreeWidget;
class QTreeWidgetItem;

class FavouritesPanel : public LazyDockWidget, public ResourceTreeSource
{
    Q_OBJECT
public:
    FavouritesPanel(QMainWindow* window, ActionRegistry& actions, ActiveDocument& document, FavouriteStore& store);

    // The favourites as they are kept now.
    FavouriteLists lists() const;
    // Builds the tree again from the lists, keeping the filter.
    void reload();
    // Adds a favourite file or folder (a folder with "/" at its end); false when it was there.
    bool addFavourite(const QString& entry);
    // addFavourite, saying what came of it: added, there already, or nothing to add (empty).
    void addFavouriteAndSay(const QString& entry);
    // Adds a program to the favourite programs; false when it was there.
    bool addProgram(const QString& program);
    // Adds a web address to the favourite links; false when it was there.
    bool addLink(const QString& address);
    // The entry's kind and text of the current node; false without one.
    bool current(int& kind, QString& text) const;
    // Makes the contents.
    QTreeWidget* tree() const
    {
        contents();
        return m_tree;
    }
    // The whole tree as text, one line per node, each level indented by indentUnit(); a tree not
    // built yet is built first.
    QString resourceTreeText() const override;
    QString indentUnit() const override { return QStringLiteral("  "); }

    // Runs what a double click runs on the current node.
    void activate();
    void removeCurrent();
    void openCurrent(bool inFilePanel);
    void runCurrent(bool askParameters);
    // A favourite link in the program's browser, or (Ctrl held there) in the desktop's.
    void openLink(bool inProgram);
    // A new program or address under the current top node; `answer` stands in for the question.
    void addUnderCurrent(const QString& answer = QString());

signals:
    // An entry to open as a document: a file or a remote reference.
    void openWanted(const QString& entry);
    // A file or folder to show in the file panel.
    void filePanelWanted(const QString& path);
    // A favourite link to open in a browser tab of the program.
    void browserTabWanted(const QString& address);

protected:
    QWidget* makeContents() override;

private:
    void applyFilter();
    // The node's position in tree order from 0 (the remembered node of setting 419), and back.
    int positionOf(const QTreeWidgetItem* item) const;
    QTreeWidgetItem* itemAt(int position) const;
    void restoreRememberedNode();
    void showMenu(const QPoint& at);
    int kindOf(const QTreeWidgetItem* item) const;
    void changeCurrent();
    void startProgram(const QString& program, const QStringList& arguments);

    ActionRegistry& m_actions;
    ActiveDocument& m_document;
    FavouriteStore& m_store;
    QString m_programFolder = QStringLiteral("/usr/bin"); // where mi_prgadd's dialog opens
    QLineEdit* m_filter = nullptr;
    bool m_reloading = false;
    QTreeWidget* m_tree = nullptr;
};
