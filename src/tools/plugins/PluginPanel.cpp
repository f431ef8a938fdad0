/*
 * Collects what a new plug-in needs in a form and hands it to PluginScaffold, which writes the
 * folder. The constructor builds the controls and looks up their pointers; prepareAtCreation()
 * then connects the signals, so it has to come after. Choosing a script kind refills the
 * interpreter and parameter fields through kindChanged(). create() turns the fields into a
 * PluginRequest, shows a message when the scaffold refuses it and otherwise closes the dialog and
 * opens what the check boxes ask for.
 */
#include "tools/plugins/PluginPanel.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/panels/ControlTags.h"
#include "core/panels/InputPanelHost.h"
#include "core/panels/PanelForm.h"
#include "platform/DesktopLauncher.h"
#include "tools/plugins/PluginCatalog.h"
#include "tools/plugins/PluginScaffold.h"
#include "core/ProgramFolders.h"
#include "core/capabilities/ComponentDownloads.h"
#include "utils/TextPlaces.h"

namespace {
using R = FormRow;
}

PluginPanel::PluginPanel(InputPanelHost& host, DocumentOpener& opener) : InputPanel(host), m_opener(opener)
{
    // The names given here are the keys of the lookups below, in labelCaption() and in
    // prepareAtCreation(), so renaming a control means changing it there too.
    buildForm(this,
              {
                  {R::Edit, "edtplugin1", "@lbl_plugin1 Rövid név:"},
                  {R::Edit, "edtplugin2", "@lbl_plugin2 Leírás:"},
                  {R::Combo, "lstplugin1", "@lbl_plugin3 Programnyelv kiterjesztése:"},
                  {R::Edit, "edtplugin3", "@lbl_plugin4 Értelmező:"},
                  {R::Label, "lbl_plugin8", nullptr},
                  {R::Edit, "edtplugin4", "@lbl_plugin5 Paraméter:"},
                  {R::Edit, "edtplugin5", "@lbl_plugin6 Puffer par.:"},
                  {R::Combo, "lstplugin2", "@lbl_plugin7 Átadás módja:"},
                  {R::Check, "chk_plugin1", "Kijelölés megszüntetése "},
                  {R::Check, "chkplugin3", "Megnyitás"},
                  {R::Check, "chkplugin2", "Állománykezelő"},
                  {R::Buttons, "btnplugin1=Bővítmények mappája,btn_plugin1=Bővítmények tallózása"},
                  {R::Buttons, "btncreate02=Létrehozás,btncancel38"},
              });
    m_name = controls::control<QLineEdit>(this, "edtplugin1");
    m_caption = controls::control<QLineEdit>(this, "edtplugin2");
    m_kind = controls::control<QComboBox>(this, "lstplugin1");
    m_interpreter = controls::control<QLineEdit>(this, "edtplugin3");
    m_params = controls::control<QLineEdit>(this, "edtplugin4");
    m_bufferParam = controls::control<QLineEdit>(this, "edtplugin5");
    m_mode = controls::control<QComboBox>(this, "lstplugin2");
    m_note = controls::control<QLabel>(this, "lbl_plugin8");
    m_hideSelection = controls::control<QCheckBox>(this, "chk_plugin1");
    m_openFiles = controls::control<QCheckBox>(this, "chkplugin3");
    m_showFolder = controls::control<QCheckBox>(this, "chkplugin2");
    // Filling the list selects "js", but no slot is connected yet; prepareAtCreation() therefore
    // fills in the first defaults itself.
    m_kind->addItems({QStringLiteral("js"), QStringLiteral("vbs")});
    // Readable choices; the mode the plug-in's table stores is each item's data.
    const std::pair<const char*, const char*> modes[] = {
        {"Kijelölt szöveg (vagy az aktuális sor) cseréje", "REPLACE_TEXT"},
        {"A kurzornál lévő karakter cseréje", "REPLACE_CHAR"},
        {"Az aktuális állomány neve", "ACT_FILE"},
        {"A betöltött állományok nevei", "LOADED_FILES"},
    };
    // create() reads the mode back with currentData(), so a caption can be reworded without
    // changing what nrvconfig.ini receives.
    for (const auto& [caption, mode] : modes)
        m_mode->addItem(QString::fromUtf8(caption), QString::fromLatin1(mode));
}

// The label's text without its closing colon, so that "Rövid név:" can stand as "Rövid név" in the
// comma-separated list of create().
QString PluginPanel::labelCaption(const char* name) const
{
    QString t = controls::control<QLabel>(this, name)->text().trimmed();
    if (t.endsWith(QLatin1Char(':')))
        t.chop(1);
    return t;
}

// Overwrites the interpreter and both parameter fields, including what the user typed there. For
// "vbs" the default interpreter is empty, so the placeholder and the note ask for a program
// instead.
void PluginPanel::kindChanged()
{
    const PluginDefaults def = PluginScaffold::defaultsFor(m_kind->currentText());
    m_interpreter->setText(def.interpreter);
    m_interpreter->setPlaceholderText(def.interpreter.isEmpty() ? QStringLiteral("értelmező programja") : QString());
    m_params->setText(def.params);
    m_bufferParam->setText(def.bufferParam);
    m_note->setText(def.note);
    m_note->setVisible(!def.note.isEmpty());
    m_note->setStyleSheet(QStringLiteral("color: maroon"));
}

// On a refusal the dialog stays open with its fields as they are, so the user can correct them and
// try again.
bool PluginPanel::create()
{
    PluginRequest s;
    // The name becomes a folder and a file name, so blanks around it are cut; a name or
    // interpreter of blanks alone becomes empty and is refused as Invalid.
    s.name = m_name->text().trimmed();
    s.caption = m_caption->text();
    s.extension = m_kind->currentText();
    s.interpreter = m_interpreter->text().trimmed();
    s.params = m_params->text();
    s.bufferParam = m_bufferParam->text();
    s.mode = m_mode->currentData().toString();
    s.hideSelection = m_hideSelection->isChecked();

    Messages& msg = nrv::messages();
    QString folder, error;
    // The scaffold fills `folder` before its first check, so the CreateFailed message can name the
    // path as well.
    switch (PluginScaffold::create(ProgramFolders::dataDir(), s, &folder, &error)) {
    case PluginScaffold::Result::Exists:
        msg.showInfo(fillPlaces(nrv::texts().message(15), QStringLiteral("\n")), MessageLevel::Warning);
        return false;
    // Names the four fields the scaffold insists on; the description and the buffer parameter may
    // stay empty and are not listed.
    case PluginScaffold::Result::Invalid:
        msg.showInfo(nrv::texts().message(92) + QLatin1Char('\n')
                         + QStringList{labelCaption("lbl_plugin1"), labelCaption("lbl_plugin3"), labelCaption("lbl_plugin4"),
                                       labelCaption("lbl_plugin5")}
                               .join(QStringLiteral(", ")),
                     MessageLevel::Warning);
        return false;
    case PluginScaffold::Result::CreateFailed:
        msg.showInfo(nrv::texts().message(2) + QStringLiteral("\nCreateDir: ") + folder + QLatin1Char('\n') + error, MessageLevel::Error);
        return false;
    case PluginScaffold::Result::Created:
        break;
    }
    // The panel may be modal, and would then keep the user from the documents opened below.
    host().dialog()->close();
    if (m_openFiles->isChecked()) {
        // These paths repeat the names PluginScaffold::create() gives its files: for "demo" and
        // "js" the script is demo/demo.js.
        m_opener.openFile(folder + QLatin1Char('/') + PluginScaffold::scriptName(s));
        m_opener.openFile(folder + QStringLiteral("/readme.txt"));
        m_opener.openFile(folder + QStringLiteral("/nrvconfig.ini"));
    }
    if (m_showFolder->isChecked())
        m_opener.showInFilePanel(folder);
    return true;
}

void PluginPanel::showPanel(bool modal)
{
    runOnDialog(QStringLiteral("Új bővítmény"), QStringLiteral("plugin"), modal);
}

void PluginPanel::prepareAtCreation()
{
    connect(m_kind, &QComboBox::currentIndexChanged, this, &PluginPanel::kindChanged);
    connect(m_mode, &QComboBox::currentIndexChanged, this, &PluginPanel::kindChanged);
    // Gives a fresh form its defaults; an interpreter that is already set is kept along with its
    // parameters.
    if (m_interpreter->text().isEmpty())
        kindChanged();
    connect(controls::control<QAbstractButton>(this, "btncreate02"), &QAbstractButton::clicked, this, [this] { create(); });
    connect(controls::control<QAbstractButton>(this, "btnplugin1"), &QAbstractButton::clicked, this,
            [] { nrv::launcher().showInFileManager(ProgramFolders::dataPath(QStringLiteral("Modules/Plugin")), true); });
    // Shows the configured plug-in folder, or the default one when the setting is empty; a
    // relative path counts from the data folder.
    connect(controls::control<QAbstractButton>(this, "btn_plugin1"), &QAbstractButton::clicked, this, [this] {
        QString dir = nrv::settings().text(Setting::PluginDir);
        if (dir.isEmpty())
            dir = QStringLiteral("Modules/Plugin");
        // Qt takes "/" as a separator on every platform but "\" only on some, so "Modules\Plugin"
        // is converted before the path is tested and joined.
        dir.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString abs = QDir::isAbsolutePath(dir) ? dir : ProgramFolders::dataPath(dir);
        // Without the folder the plug-ins come from the download centre, which opens once this
        // dialog has closed.
        if (QDir(abs).exists()) {
            m_opener.showInFilePanel(abs);
        } else if (ComponentDownloads* downloads = nrv::componentDownloads()) {
            host().dialog()->close();
            downloads->request(plugins::kDownloadComponent, nrv::texts().word(165), true, true, QStringLiteral("miplugin1"));
        } else {
            // With neither a folder nor a download service, the message names the path that was
            // looked for.
            nrv::messages().showInfo(nrv::texts().message(26) + QLatin1Char('\n') + abs, MessageLevel::Information);
        }
    });
}

// Values left from an earlier showing stay, unless the interpreter is empty; then the defaults of
// the chosen kind are filled in again.
void PluginPanel::prepareToShow()
{
    if (m_name->isEnabled())
        m_name->setFocus();
    if (m_interpreter->text().isEmpty())
        kindChanged();
}

// Enter stands for the create button whatever modifier is held; the second name has to match the
// button built in the constructor.
PanelCommand PluginPanel::enterCommand(Qt::KeyboardModifiers) const
{
    return {QStringLiteral("btncreate02Click"), QStringLiteral("btncreate02")};
}
