#include "search/find/SearchFeature.h"
#include "search/SpellingDock.h"

#include <QAction>
#include <QCoreApplication>

#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/messages/DisplayTextRules.h"
#include "core/windows/WindowTable.h"
#include "core/Services.h"
#include "core/settings/Setting.h"
#include "core/spaces/WorkspaceSections.h"
#include "search/find/FindHistories.h"
#include "documents/spaces/WorkspaceStore.h"
#include "utils/IniFile.h"
#include "documents/model/Document.h"
#include "documents/model/DocumentRegistry.h"
#include "search/find/FindCommands.h"
#include "search/find/FindNextCommand.h"
#include "search/find/FindWindow.h"

namespace {
// The find panel's text searched in files at once; nothing while the box is empty.
void immediateFileSearch(FindWindow& window)
{
    if (window.panel() == FindWindow::Panel::FindReplace && !window.searchText().trimmed().isEmpty())
        window.handOverToFileSearch(false);
}
} // namespace

SearchFeature::SearchFeature(LangDefinitions& defs, QWidget* window, ActionRegistry& actions, WindowTable& windows,
                             ActiveDocument& document, Help& help, DocumentOpener& opener, DocumentRegistry* documents,
                             std::function<void(FindWindow*)> windowMade)
    : QObject(window), m_actions(actions)
{
    const auto searchCommands = m_actions.forArea<Area::Search>();
    windows.setFactory(QStringLiteral("frmkeres"), [this, &defs, window, &document, &help, &opener, windowMade]() -> QWidget* {
        auto* made = new FindWindow(defs, document, help, opener, window);
        // The main window's find key pressed again in the window's find panel: the immediate
        // file search of the text in the find box.
        // A command with a key is on the window for it, made.
        if (QAction* find = m_actions.actionToPlace(cmd::mi_find); find && !find->shortcut().isEmpty()) {
            auto* again = new QAction(made);
            again->setShortcut(find->shortcut());
            again->setShortcutContext(Qt::WindowShortcut);
            made->addAction(again);
            connect(again, &QAction::triggered, made, [made] { immediateFileSearch(*made); });
        }
        if (windowMade)
            windowMade(made);
        return made;
    });
    m_find = new FindCommands(windows, document, this);
    auto caption = [this](ActionId name) { return m_actions.contains(name) ? m_actions.text(name) : QString(); };
    searchCommands.handle(cmd::mi_find, this, [this] { m_find->find(); });
    searchCommands.handle(cmd::mi_change, this, [this] { m_find->replace(); });
    m_findNext = std::make_unique<FindNextCommand>(*m_find, document);
    searchCommands.handle(cmd::mi_findmore, this,
                          [this, caption] { m_findNext->run(false, frame::cleanCaption(caption(cmd::mi_findmore))); });
    searchCommands.handle(cmd::mi_findprev, this,
                          [this, caption] { m_findNext->run(true, frame::cleanCaption(caption(cmd::mi_findprev))); });
    searchCommands.handle(cmd::mi_gotoline, this, [this, caption] { m_find->goTo(caption(cmd::mi_gotoline)); });
    searchCommands.handle(cmd::mi_opentip, this, [this] { showTips(); });
    // "Azonnali keresés": the find window opens with the selection as its text and hands it to
    // find in files at once; with nothing to look for the window stays open for the text.
    searchCommands.handle(cmd::mi_search1, this, [this] {
        FindWindow* w = m_find->window();
        if (!w)
            return;
        w->prepareFind(false);
        if (w->searchText().trimmed().isEmpty())
            m_find->find();
        else
            immediateFileSearch(*w);
    });
    // A pattern file saved from the editor fills the pattern menu again.
    if (documents)
        connect(documents, &DocumentRegistry::saved, this, [this](Document* d) { m_find->fileSaved(d->path()); });
    // The histories go with the workspace. Before the window was first made, its lists are
    // those of the workspace in use, copied over unchanged.
    WorkspaceSection histories;
    histories.name = QStringLiteral("searches");
    histories.order = WorkspaceSections::Searches;
    histories.save = [this](IniFile& file, const WorkspaceParts& parts) {
        if (!parts.searches)
            return;
        if (FindWindow* w = m_find->existingWindow()) {
            w->histories().write(file);
            return;
        }
        FindHistories kept;
        IniFile current;
        if (current.load(WorkspaceStore::fileOf(WorkspaceStore::currentName())))
            kept.read(current, false);
        kept.write(file);
    };
    histories.load = [this](const IniFile& file, const WorkspaceLoad& load) {
        if (FindWindow* w = m_find->existingWindow())
            w->restoreHistories(file, load.keepSearches);
    };
    nrv::workspaceSections().add(std::move(histories));
}

SearchFeature::~SearchFeature()
{
    nrv::workspaceSections().remove(QStringLiteral("searches"));
}

void SearchFeature::showTips()
{
    m_find->tips(m_actions.contains(cmd::mi_opentip) ? m_actions.text(cmd::mi_opentip) : QString());
}

SpellingDock* SearchFeature::addSpellingDock(WindowHost& host, SpellService& spelling, OperationFilterPanel* filter,
                                             EditorContextMenu* editorMenu)
{
    return new SpellingDock(host, spelling, filter, editorMenu);
}
