/*
 * Connects the modifier stored in EditCommands with its page in the popup window. The question
 * before a paste and the menu command both go through run(), which fills the page and shows it
 * modally. Only a confirmed run copies the page's texts back into the modifier.
 */
#include "editor/commands/InsertModifierCommand.h"

#include <QAction>

#include "core/ProcessFlags.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/messages/DisplayTextRules.h"
#include "core/windows/PopupWindows.h"
#include "editor/commands/EditCommands.h"

namespace {
// The popup window's page of the insert-text modifier.
constexpr int kInsertModifierPage = 4;
} // namespace

InsertModifierCommand::InsertModifierCommand(EditCommands& commands, const ActionRegistry& actions, PopupWindows& popups, QObject* parent)
    : QObject(parent), m_commands(commands), m_actions(actions), m_popups(popups)
{
    const auto editorCommands = actions.forArea<Area::Editor>();
    PopupWindows::Page page;
    page.size = QSize(365, 170);
    page.modal = true;
    // m_page stays null until this callback has run.
    page.make = [this](QWidget* parent) {
        m_page = new InsertModifierPage(parent);
        connect(m_page, &InsertModifierPage::finished, this, [this](bool keep) { m_popups.finish(keep); });
        return m_page;
    };
    m_popups.setPage(kInsertModifierPage, std::move(page));
    // On false the modifier keeps its old texts and the paste goes in unchanged.
    m_commands.setModifierQuestion([this](EditCommands::Modifier& m) {
        if (!run(InsertModifierPage::Form::Ask))
            return false;
        m.modification = m_page->modification();
        return true;
    });
    editorCommands.handle(cmd::mi_inserttextmodifiermodify, this, [this] {
        if (!nrv::closingFlag && run(InsertModifierPage::Form::Edit))
            m_commands.modifier().modification = m_page->modification();
    });
}

bool InsertModifierCommand::run(InsertModifierPage::Form form)
{
    // m_page is tested second, after the popup was asked for its page.
    if (!m_popups.pageWidget(kInsertModifierPage) || !m_page)
        return false;
    // Refilled on each run, so edits dropped last time do not reappear.
    m_page->setModification(m_commands.modifier().modification);
    m_page->prepare(form);
    return m_popups.exec(kInsertModifierPage, frame::cleanCaption(m_actions.text(cmd::mi_inserttextmodifiermodify)));
}
