/*
 * Builds a small input panel with one check box and two buttons, and registers a factory for it
 * under "pRunProcess". The check box is loaded from the settings in prepareToShow() and written
 * back only by a click on btnok24, which also closes the dialog. The history button needs no such
 * confirmation: it clears the finished entries of the shared operations registry at once.
 */
#include "core/operations/RunningOperationsPanel.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>

#include "core/Services.h"
#include "core/operations/Operations.h"
#include "core/panels/ControlTags.h"
#include "core/panels/InputPanelHost.h"
#include "core/panels/PanelForm.h"
#include "core/panels/PanelRegistry.h"

RunningOperationsPanel::RunningOperationsPanel(InputPanelHost& host) : InputPanel(host)
{
    using R = FormRow;
    buildForm(this,
              {
                  {R::Check, "chk_runprocess1", "Napló mindig megjelenik"},
                  {R::Buttons, "btn_runprocess1=Előzmények törlése,btnok24"},
              });
    // Found by its name, so this must follow buildForm() and use the same name as the row there.
    m_logAlways = controls::control<QCheckBox>(this, "chk_runprocess1");
}

void RunningOperationsPanel::prepareAtCreation()
{
    // The panel is the context object of the connection, so the lambda is no longer called once
    // the panel is destroyed.
    connect(controls::control<QAbstractButton>(this, "btnok24"), &QAbstractButton::clicked, this, [this] {
        nrv::settings().setFlag(Setting::RunnedProcessAlwaysShowLog, m_logAlways->isChecked());
        host().dialog()->close();
    });
    connect(controls::control<QAbstractButton>(this, "btn_runprocess1"), &QAbstractButton::clicked, this,
            [] { nrv::operations().clearFinished(); });
}

void RunningOperationsPanel::prepareToShow()
{
    // Loading the setting anew discards a tick that was changed earlier but not confirmed with
    // btnok24.
    m_logAlways->setChecked(nrv::settings().flag(Setting::RunnedProcessAlwaysShowLog));
}

PanelCommand RunningOperationsPanel::enterCommand(Qt::KeyboardModifiers) const
{
    return {QStringLiteral("btnok24Click"), QStringLiteral("btnok24")};
}

void registerCorePanels(PanelRegistry& registry)
{
    registry.add({QStringLiteral("pRunProcess"), QSize(225, 145), QStringLiteral("runprocess"), PanelPlacement::Origin,
                  [](InputPanelHost& host) { return new RunningOperationsPanel(host); }});
}
