/*
 * Gives the tools' commands their handlers and feeds the context menus with the user commands and
 * the clipboard item. The constructor registers the handlers; the pages are asked of the host by
 * name each time a command runs or a menu needs them, so no page pointer is kept here. A user
 * command picked in a menu is first chosen on its page, then mi_user1 is triggered, whose handler
 * shows that page.
 */
#include "tools/ToolsFeature.h"
#include "core/ProgramName.h"

#include <QAction>
#include <QToolBar>
#include <QUrl>

#include "core/commands/ActionRegistry.h"
#include "core/capabilities/Help.h"
#include "core/capabilities/ProgramOptions.h"
#include "editor/capabilities/WindowHost.h"
#include "core/commands/CommandIds.h"
#include "core/messages/DisplayTextRules.h"
#include "core/panels/InputPanel.h"
#include "editor/contextmenu/ContextMenuHost.h"
#include "platform/DesktopLauncher.h"
#include "tools/clipboard/ClipboardSaveCommand.h"
#include "tools/notes/Notes.h"
#include "tools/plugins/PluginPanel.h"
#include "tools/userprograms/UserProgramsPanel.h"
#include "tools/windows/WindowArranger.h"
#include "utils/ReferenceTables.h"

ToolsFeature::ToolsFeature(WindowHost& host, MarkupInsertion* markup)
    : QObject(host.parentWidget()), m_host(host), m_actions(host.actions())
{
    ActionRegistry& actions = m_actions;
    const auto toolCommands = actions.forArea<Area::Tools>();
    m_notes = new Notes(host, this);
    m_clipboardSave = new ClipboardSaveCommand(host, markup, this);
    toolCommands.handle(cmd::mi_user1, this, [this] {
        if (auto users = panel<UserProgramsPanel>("pUser"))
            users->showCommands();
    });
    toolCommands.handle(cmd::miplugin6, this, [this] {
        if (auto plugins = panel<PluginPanel>("pPlugin"))
            plugins->showPanel();
    });
    // The contact page of the program's site.
    toolCommands.handle(cmd::mi_usercomment3, this, [] {
        // With an empty address nothing is opened.
        if (const QString address = referenceUrlAt(51); !address.isEmpty())
            nrv::launcher().openUrl(QUrl(address));
    });
    // A mail to the support address; the subject names the program and its version, never the
    // document the window shows.
    toolCommands.handle(cmd::mi_support, this,
                        [this] { nrv::launcher().openUrl(supportMail(frame::cleanCaption(m_actions.text(cmd::mi_support)))); });
    // The notes panel's options: the number names no category, so the first one shows.
    toolCommands.handle(cmd::mi_memoptions, this, [this] { m_host.programOptions().openOptions(177); });
    // Other programs' windows tiled on the desktop.
    m_arranger = new WindowArranger(host.help(), this);
    toolCommands.handle(cmd::mi_windowsort, this, [this, window = host.parentWidget()] {
        // The caption is read at each run, so a text changed later is the one passed on.
        m_arranger->run(window, frame::cleanCaption(m_actions.text(cmd::mi_windowsort)));
    });
}

QUrl ToolsFeature::supportMail(const QString& body)
{
    const QString subject = nrv::programCaption();
    // Both parts are percent-encoded so that their own characters cannot end a field: a body "A&B"
    // goes out as "A%26B" instead of starting a new field at the ampersand.
    return QUrl(QStringLiteral("mailto:support@norvane.invalid?subject=") + QString::fromUtf8(QUrl::toPercentEncoding(subject))
                + QStringLiteral("&body=") + QString::fromUtf8(QUrl::toPercentEncoding(body)));
}

QString ToolsFeature::clipboardItemCaption() const
{
    return m_actions.contains(cmd::mi_clipbrd8) ? m_actions.text(cmd::mi_clipbrd8) : QStringLiteral("Vágólapon lévő kép beszúrása");
}

bool ToolsFeature::userCommandsAvailable() const
{
    return panel<UserProgramsPanel>("pUser") != nullptr;
}

QStringList ToolsFeature::userCommands() const
{
    auto users = panel<UserProgramsPanel>("pUser");
    // Without the page the list is empty, just as when the page lists nothing;
    // userCommandsAvailable tells the two apart.
    return users ? users->listedCommands() : QStringList();
}

void ToolsFeature::contributeMenus(ContextMenuHost& menus)
{
    menus.sources().userCommands = this;
    menus.sources().clipboard = this;
    m_clipboardSave->setUsedActions(&menus.history());
    menus.handle(UniversalCommand::UserCommand, this, [this](const UniversalMenuItem& item, Qt::KeyboardModifiers) {
        auto users = panel<UserProgramsPanel>("pUser");
        // The entry has to be chosen before the command shows the page; when the page refuses the
        // hint, nothing opens.
        if (users && users->chooseCommand(item.hint))
            m_actions.trigger(cmd::mi_user1);
    });
    // The user tool bar ends with the button that manages the commands ("TBSubmenuItem5").
    QAction* manage = m_actions.actionToPlace(cmd::mi_user1);
    if (auto* bar = m_host.parentWidget()->findChild<QToolBar*>(QStringLiteral("tool_useractions")); bar && manage) {
        // Adding an action the bar already holds would move it to the end, so a repeated call
        // leaves the button in its place.
        if (!bar->actions().contains(manage))
            bar->addAction(manage);
        menus.addDropDown(cmd::mi_user1, QStringLiteral("TBSubmenuItem5"), 15);
    }
}

template <typename Panel> Panel* ToolsFeature::panel(const char* name) const
{
    // Null when the host gives no panel of that name or one of another type, so callers test the
    // result before use.
    return qobject_cast<Panel*>(m_host.inputPanel(QString::fromLatin1(name)));
}
