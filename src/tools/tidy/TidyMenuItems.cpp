/*
 * Turns a choice in the Tidy drop-down into an action. run() is called for the chosen item and
 * either asks for a Tidy run by signal, opens a configuration file, or shows the check-only page.
 * The configuration in use is kept in the settings, which links a run with a later choice of the
 * edit item.
 */
#include "tools/tidy/TidyMenuItems.h"

#include <QAction>
#include <QFileInfo>

#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/messages/DisplayTextRules.h"
#include "core/settings/Settings.h"
#include "editor/contextmenu/ContextMenuHost.h"
#include "tools/output/OutputListPanel.h"
#include "tools/tidy/TidyCheckOnlyPage.h"
#include "tools/tidy/TidyRunner.h"

// The callback given to `output` holds `menus` by reference, so the menu host must still exist
// when the output page makes its contents.
TidyMenuItems::TidyMenuItems(ContextMenuHost& menus, OutputListPanel* output, ActionRegistry& actions, DocumentOpener& opener,
                             TidyCheckOnlyPage* options, QObject* parent)
    : QObject(parent), m_actions(actions), m_opener(opener), m_options(options)
{
    menus.handle(UniversalCommand::Tidy, this,
                 [this](const UniversalMenuItem& item, Qt::KeyboardModifiers modifiers) { run(item, modifiers); });
    // The Tidy buttons (the main tool bars' and the Tidy bar's) drop down the configurations.
    menus.addDropDown(cmd::mi_tidycontrol, QStringLiteral("mitidycfg"), 40);
    // The output page's bar is made when the page first shows: its Tidy button drops down then.
    output->whenContentsMade([&menus] { menus.addDropDown(cmd::mi_tidycontrol, QStringLiteral("mitidycfg"), 40); });
}

void TidyMenuItems::run(const UniversalMenuItem& item, Qt::KeyboardModifiers modifiers)
{
    // Tested before the item is looked at, so without the program even the edit and options items
    // end here.
    if (!TidyRunner::isAvailable()) {
        emit runAsked({}); // says that the program is missing
        return;
    }
    const QString folder = ProgramFolders::dataPath(QStringLiteral("Modules/Tidy/"));
    const bool ctrl = modifiers & Qt::ControlModifier;
    // A hint marks a configuration and holds its name without ".cfg". It is tested before the
    // captions, so a configuration named like a command is still run.
    if (!item.hint.isEmpty()) {
        if (ctrl) {
            // Opening the file leaves the configuration in use as it was; a missing file is passed
            // over silently.
            if (QFileInfo::exists(folder + item.hint + QStringLiteral(".cfg")))
                m_opener.openFile(folder + item.hint + QStringLiteral(".cfg"));
            return;
        }
        // Stored before the signal, so a receiver that reads the setting already finds the new
        // name.
        nrv::settings().setText(Setting::TidyActual, item.hint);
        emit runAsked(item.hint);
        nrv::messages().showTip(32);
        return;
    }
    if (item.caption == UniversalMenuModel::tidyEditCaption()) {
        // The file is that of the configuration last run from the menu, as stored in the setting.
        const QString file = folder + nrv::settings().text(Setting::TidyActual) + QStringLiteral(".cfg");
        if (QFileInfo::exists(file))
            m_opener.openFile(file);
        else
            nrv::messages().showInfo(nrv::texts().message(26) + QStringLiteral("\r\n") + file, MessageLevel::Information);
        return;
    }
    // Without an options page the item falls through to the message at the end.
    if (item.caption == UniversalMenuModel::tidyOptionsCaption() && m_options) {
        m_options->open(frame::cleanCaption(m_actions.text(cmd::mi_tidycontrol)));
        return;
    }
    nrv::messages().showComingLater(item.caption);
}
