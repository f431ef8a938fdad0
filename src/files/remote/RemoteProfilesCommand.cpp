/*
 * Registers the panel of connection profiles and the command that opens it. The constructor fills
 * the panel's services with the profile table, paths and dialogs, then hands the registry a
 * factory that builds the panel and wires its signals to the remote sites feature. The command
 * later looks the panel up under the same name, "pRemote", so both places must agree.
 */
#include "files/remote/RemoteProfilesCommand.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>

#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/WindowHost.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/messages/DisplayTextRules.h"
#include "core/panels/PanelRegistry.h"
#include "files/remote/RemoteProfilesPanel.h"
#include "files/remote/RemoteSitesFeature.h"

// The sites object becomes the parent and deletes this one.
RemoteProfilesCommand::RemoteProfilesCommand(WindowHost& host, RemoteSitesFeature& sites, QVector<QStringList>* rows,
                                             std::function<void()> save, std::function<void(const QString& file)> openFile)
    : QObject(&sites)
{
    const auto fileCommands = host.actions().forArea<Area::Files>();
    RemoteSitesFeature* feature = &sites;
    RemoteProfilesPanel::Services panel;
    panel.rows = rows;
    panel.recent = feature;
    panel.connectionsFile = ProgramFolders::dataPath(QStringLiteral("Data/connections.ini"));
    panel.sshSessionsFolder = QDir::homePath() + QStringLiteral("/.putty/sessions");
    QWidget* parent = host.parentWidget();
    // Cancelling gives an empty text, which the import takes as giving up.
    panel.askText = [parent](const QString& caption, const QString& prompt, const QString& preset) {
        return QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, preset);
    };
    // Qt's filter form is a label with the pattern in brackets, so "WinSCP.ini" becomes
    // "WinSCP.ini (WinSCP.ini)".
    panel.askFile = [parent](const QString& filter) {
        return QFileDialog::getOpenFileName(parent, nrv::texts().word(7), ProgramFolders::dataPath(QString()),
                                            filter + QStringLiteral(" (") + filter + QLatin1Char(')'));
    };
    nrv::panels().add({QStringLiteral("pRemote"), QSize(760, 560), QStringLiteral("connections"), PanelPlacement::Origin,
                       [panel, feature, save, openFile](InputPanelHost& panelHost) {
                           auto* made = new RemoteProfilesPanel(panelHost, panel);
                           QObject::connect(made, &RemoteProfilesPanel::profilesSaved, feature, [save, feature] {
                               // The table is saved before the feature refreshes its profiles.
                               if (save)
                                   save();
                               feature->refreshProfiles();
                           });
                           QObject::connect(made, &RemoteProfilesPanel::connectWanted, feature, &RemoteSitesFeature::openProfile);
                           // An empty function is not connected, since calling it would throw.
                           if (openFile)
                               QObject::connect(made, &RemoteProfilesPanel::openWanted, feature, openFile);
                           return made;
                       }});
    // The host is captured by reference and must outlive this handler.
    fileCommands.handle(cmd::mi_remote0, this, [&host, feature] {
        auto* profiles = qobject_cast<RemoteProfilesPanel*>(host.inputPanel(QStringLiteral("pRemote")));
        if (profiles)
            profiles->open(frame::cleanCaption(host.actions().text(cmd::mi_remote0)), feature->activeProfileName());
    });
}
