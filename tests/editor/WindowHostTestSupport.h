#pragma once
// The main window as a feature sees it, for the tests of the feature areas: a plain window with
// the program's action table, left-panel pages taken by index, docks, and fakes of the active
// document, the opener, the help and the options. What the feature asked of it is recorded.
// It lives with the editor's tests because the active document names the editor; the areas above
// include it by path.
#include <QMainWindow>
#include <QPointer>
#include <QVBoxLayout>
#include <functional>
#include <vector>

#include "PanelTestSupport.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/ProgramOptions.h"
#include "editor/capabilities/WindowHost.h"
#include "core/commands/ActionRegistry.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"

// The document a test assigns, through its editor (nullptr: no document's editor).
class FakeDocument : public ActiveDocument
{
public:
    int documentCount() const override { return documents; }
    QString fileName() const override { return file; }
    QString key() const override { return file; }
    QString selectedText() const override { return selection; }
    DocEditor* editor() const override { return editorWidget; }
    TextBuffer* buffer() const override { return editorWidget ? &editorWidget->buffer() : nullptr; }
    void focusEditor() const override
    {
        if (editorWidget)
            editorWidget->setFocus();
    }

    int documents = 0;
    QString file;
    QString selection;
    DocEditor* editorWidget = nullptr;
};

class FakeWindowHost : public WindowHost, public ProgramOptions
{
public:
    FakeWindowHost() { registry.build(&window, ActionRegistry::defaultTable()); }

    QWidget* parentWidget() const override { return &window; }
    ActionRegistry& actions() override { return registry; }
    ActiveDocument& activeDocument() override { return document; }
    DocumentOpener& documentOpener() override { return opener; }
    Help& help() override { return helpPages; }
    ProgramOptions& programOptions() override { return *this; }
    void openOptions(int category) override { optionCategories.append(category); }

    void addDock(Qt::DockWidgetArea area, QDockWidget* dock) override { window.addDockWidget(area, dock); }
    QWidget* takeLeftPage(int index, const QString& title, QObject* watcher) override
    {
        auto* page = new QWidget(&window);
        page->setWindowTitle(title);
        (new QVBoxLayout(page))->setContentsMargins(0, 0, 0, 0);
        page->installEventFilter(watcher);
        leftPages.insert(index, page);
        return page;
    }
    bool leftPageShown(const QWidget* page) const override { return page && shownLeftPage == page; }
    void showSidePage(const QString& panelName, int page) override
    {
        sidePages.append(panelName + QLatin1Char('#') + QString::number(page));
        if (panelName == QLatin1String("tool_left"))
            shownLeftPage = leftPages.value(page);
    }
    void hideLeftPanel() override { shownLeftPage = nullptr; }
    void resetToolBars() override { ++toolBarResets; }
    void whenTabChanges(QObject* receiver, std::function<void()> call) override
    {
        tabWatchers.push_back({QPointer<QObject>(receiver), std::move(call)});
    }
    InputPanel* inputPanel(const QString& name) override { return panels.panel(name); }
    bool openDocument(const QString& fileName) override
    {
        opener.opened.append(fileName);
        return true;
    }

    // Another document tab comes in front.
    void changeTab()
    {
        for (const auto& [receiver, call] : tabWatchers)
            if (receiver)
                call();
    }

    mutable QMainWindow window;
    ActionRegistry registry;
    FakeDocument document;
    FakeOpener opener;
    FakeHelp helpPages;
    PanelTestHost panels;
    QHash<int, QPointer<QWidget>> leftPages;
    QPointer<QWidget> shownLeftPage;
    QStringList sidePages; // "panel#page" of every showSidePage
    QList<int> optionCategories;
    int toolBarResets = 0;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> tabWatchers;
};
