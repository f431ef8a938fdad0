/*
 * Connects the download panel to the rest of the program. A request from another area is stored,
 * and either opens the panel on the next turn of the event loop or waits until the user runs the
 * update command. Opening blocks until the dialog closes; its result decides whether the installed
 * signal is sent and whether the follow-up command runs, in that order.
 */
#include "files/download/DownloadCentre.h"

#include <QAction>
#include <QTimer>
#include <utility>

#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "utils/TextPlaces.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/commands/CommandPlace.h"
#include "editor/capabilities/WindowHost.h"
#include "core/panels/ControlTags.h"
#include "core/panels/PanelRegistry.h"
#include "files/download/DownloadCentrePanel.h"

DownloadCentre::DownloadCentre(WindowHost& host, QObject* parent) : QObject(parent), m_host(host), m_actions(host.actions())
{
    const auto fileCommands = m_actions.forArea<Area::Files>();
    fileCommands.handle(cmd::mi_update, this, [this] { openForRequest(); });
    nrv::setComponentDownloads(this);
}

DownloadCentre::~DownloadCentre()
{
    // Withdraws the service only if it still points here, so an object registered later is not
    // cleared by mistake.
    if (nrv::componentDownloads() == this)
        nrv::setComponentDownloads(nullptr);
}

void DownloadCentre::request(int module, const QString& title, bool tellUser, bool openNow, const QString& followUpAction)
{
    if (module == 0)
        return;
    m_pending = {module, title, followUpAction};
    if (openNow) {
        // The request may come from a panel of the same input dialog: the centre opens once
        // that dialog has closed.
        QTimer::singleShot(0, this, [this] { openForRequest(); });
        return;
    }
    if (tellUser)
        nrv::messages().showInfo(
            fillPlaces(nrv::texts().message(37), QStringLiteral("\n(") + commandPlace(m_actions, cmd::mi_update) + QLatin1Char(')')),
            MessageLevel::Plain);
}

void DownloadCentre::openForRequest()
{
    // The request is taken out before the dialog runs, so one that arrives while the dialog is
    // open is kept for the next opening instead of being wiped afterwards.
    const Request request = std::exchange(m_pending, {});
    if (!open(request.module, request.title) || request.followUpAction.isEmpty())
        return;
    if (const std::optional<ActionId> id = commandIdNamed(request.followUpAction); m_actions.contains(id) && m_actions.isEnabled(*id))
        m_actions.trigger(*id);
}

void DownloadCentre::registerPanel(PanelRegistry& registry)
{
    registry.add({QStringLiteral("pLetoltesek"), QSize(450, 347), QStringLiteral("download-center"), PanelPlacement::Origin,
                  [](InputPanelHost& host) { return new DownloadCentrePanel(host, ProgramFolders::dataDir()); }});
}

bool DownloadCentre::open(int componentId, const QString& title)
{
    auto* panel = qobject_cast<DownloadCentrePanel*>(m_host.inputPanel(QStringLiteral("pLetoltesek")));
    if (!panel)
        return false;
    // This runs on each opening, and the host may hand back the same panel; the unique connection
    // keeps the signal from being relayed twice.
    connect(panel, &DownloadCentrePanel::downloadTimeWanted, this, &DownloadCentre::downloadTimeWanted, Qt::UniqueConnection);
    const bool installed = panel->open(componentId, title, controls::cleanCaption(m_actions.text(cmd::mi_update)));
    if (installed)
        emit componentsInstalled();
    return installed;
}
