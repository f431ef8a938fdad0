/*
 * Offers a new user the first settings and steps in a window that stays open beside the main one.
 * The constructor builds the controls and connects them; dark mode is written to the settings and
 * repainted at once, while the links and buttons pass their work to the host. The restart button
 * and done() share m_restarting, which decides whether the window is marked to be shown again at
 * the next start.
 */
#include "app/startup/FirstRunWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/options/SkinPainter.h"
#include "core/ProgramFolders.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/capabilities/Help.h"
#include "core/capabilities/ProgramOptions.h"
#include "editor/capabilities/WindowHost.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/Services.h"
#include "core/TextTables.h"

// Writes only the settings; repainting is left to the caller. Without the dark skin file the skin
// setting is not touched in either direction, so the user's own skin stays chosen while the
// colours change.
void applyFirstRunDarkMode(Settings& s, bool on, bool darkSkinExists)
{
    if (on) {
        s.setText(Setting::ProgramDarkmode, QStringLiteral("1"));
        if (darkSkinExists)
            s.setText(Setting::ProgramSkinFile, QStringLiteral("Opera_ShadowGuard"));
        s.setText(Setting::ProgramColorBackground, QStringLiteral("000000"));
        s.setText(Setting::ProgramColorFont, QStringLiteral("CCCCCC"));
        s.setText(Setting::ProgramToolBarSkin, QStringLiteral("0"));
        s.setText(Setting::ProgramCustomProgramColor, QStringLiteral("1"));
        return;
    }
    // Switching off restores the defaults, not the values from before dark mode: a background
    // colour the user had picked earlier does not come back.
    for (Setting each : {Setting::ProgramDarkmode, Setting::ProgramColorBackground, Setting::ProgramColorFont, Setting::ProgramToolBarSkin,
                         Setting::ProgramCustomProgramColor})
        s.setText(each, s.defaultText(each));
    if (darkSkinExists)
        s.setText(Setting::ProgramSkinFile, s.defaultText(Setting::ProgramSkinFile));
}

// Each failure on the way, such as a missing portal or a refused call, counts as no preference for
// dark.
bool desktopPrefersDark()
{
    QDBusInterface portal(QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
                          QStringLiteral("org.freedesktop.portal.Settings"));
    if (!portal.isValid())
        return false;
    const QDBusReply<QVariant> reply =
        portal.call(QStringLiteral("Read"), QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"));
    if (!reply.isValid())
        return false;
    // The value comes wrapped in a second variant; 1 is "prefer-dark".
    QVariant value = reply.value();
    // Unwraps as many layers as there are, so a bare 1 and a 1 inside another variant both give 1.
    // A value that is not a number becomes 0 below and reads as not dark.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value.toUInt() == 1;
}

namespace {
// The "#" target exists so that the label emits linkActivated, to which the caller attaches the
// real action. The caption is escaped because it is placed inside HTML.
QLabel* linkLabel(QWidget* parent, const char* name, const QString& caption)
{
    auto* label =
        new QLabel(QStringLiteral("<a href=\"#\" style=\"color:#0645ad\">") + caption.toHtmlEscaped() + QStringLiteral("</a>"), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}
} // namespace

QString FirstRunWindow::darkSkinPath()
{
    return ProgramFolders::dataPath(QStringLiteral("Skins/Opera_ShadowGuard.zip"));
}

FirstRunWindow::FirstRunWindow(WindowHost& host, SkinPainter& skins, bool firstRun, std::function<bool()> prefersDark)
    : QDialog(host.parentWidget(), Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint), m_host(host), m_skins(skins)
{
    setObjectName(QStringLiteral("frmfirstrun"));
    setWindowTitle(nrv::texts().general(311));
    // Not modal, so the main window and the options opened from here can be used while this window
    // is up.
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Ajánlott alapbeállítások módosítása"), this);
    group->setObjectName(QStringLiteral("grp_first1"));
    auto* inGroup = new QVBoxLayout(group);
    // One row per link: object name, caption and the number of the word that openOptions() is
    // given to pick the page.
    const struct
    {
        const char* name;
        const char* caption;
        int word;
    } pages[] = {{"lbl_firststart1", "Megjelenítési beállítások (újraindítást igényel!)", 149},
                 {"lbl_firststart2", "Állomány társítások", 133},
                 {"lbl_firststart3", "Indítási mód beállításai", 41},
                 {"lbl_firststart4", "Minden beállítás megjelenítése", 130}};
    for (const auto& page : pages) {
        QLabel* label = linkLabel(group, page.name, QString::fromUtf8(page.caption));
        // Copied so that the lambda keeps the number itself; the table is gone once the
        // constructor returns.
        const int word = page.word;
        connect(label, &QLabel::linkActivated, this, [this, word] { m_host.programOptions().openOptions(word); });
        inGroup->addWidget(label);
    }
    auto* note =
        new QLabel(QStringLiteral("A fenti hivatkozások a Program beállítások ablakát nyitják meg: a módosításokat ott a \"Mentés\" "
                                  "gombbal őrizheted meg."),
                   group);
    note->setObjectName(QStringLiteral("SXSkinLabel2"));
    note->setWordWrap(true);
    inGroup->addWidget(note);
    m_darkMode = new QCheckBox(QStringLiteral("Sötét mód"), group);
    m_darkMode->setObjectName(QStringLiteral("chk_darkmode"));
    inGroup->addWidget(m_darkMode);
    QPushButton* restart = button(group, "btn_firststart1", QStringLiteral("Beállítások érvényesítése és újraindítás"));
    restart->setToolTip(QStringLiteral("A program bezárul és újraindul. Ha az adatmappa helyét módosítottad, "
                                       "az állományok áthelyezése az újraindítás közben történik."));
    inGroup->addWidget(restart);
    layout->addWidget(group);

    QPushButton* sample = button(this, "btn_firststart2", QStringLiteral("Példa munkakörnyezet beállítása"));
    QPushButton* site = button(this, "btn_firststart6", QStringLiteral("Kapcsolódás meglévő webhelyemre"));
    QPushButton* manual = button(this, "btn_firststart3", QStringLiteral("Az alkalmazás leírásának megnyitása"));
    QPushButton* tutorial = button(this, "btn_firststart4", QStringLiteral("HTML súgó megnyitása"));
    QPushButton* addOns = button(this, "btn_firststart5", QStringLiteral("Programbővítmények letöltése"));
    for (QPushButton* b : {sample, site, manual, tutorial, addOns})
        layout->addWidget(b);

    // The stored state first, so that the desktop's dark scheme below is a change that applies.
    m_darkMode->setChecked(nrv::settings().integer(Setting::ProgramDarkmode) == 1);
    connect(m_darkMode, &QCheckBox::toggled, this, [this](bool on) { setDarkMode(on); });
    // The desktop is asked on the first run only, and an empty prefersDark is skipped. If the
    // stored state is 0, ticking the box here fires toggled and applies dark mode; if it is
    // already 1, nothing changes and no signal comes.
    if (firstRun && prefersDark && prefersDark())
        m_darkMode->setChecked(true);

    // Both the setting and the flag are set before the signal, because closing the window in
    // answer to it runs done(), which would otherwise write "0" over the "1".
    connect(restart, &QPushButton::clicked, this, [this] {
        nrv::settings().setText(Setting::ProgramSFSP, QStringLiteral("1"));
        m_restarting = true;
        emit restartRequested();
    });
    connect(sample, &QPushButton::clicked, this, [this] { openSamplePage(); });
    // Builds a click handler for a command name. It keeps just the pointer, so the name has to be
    // a string literal or live as long as the window.
    const auto run = [this](const char* action) { return [this, action] { runCommand(QString::fromLatin1(action)); }; };
    connect(manual, &QPushButton::clicked, this, [this] { m_host.help().openPage(QStringLiteral("welcome")); });
    connect(tutorial, &QPushButton::clicked, this, run("mi_openhtmlhelp"));
    connect(addOns, &QPushButton::clicked, this, run("mi_update"));
    // Shows the file panel first, then opens the help page about connections.
    connect(site, &QPushButton::clicked, this, [this] {
        runCommand(QStringLiteral("mi_filebar_show"));
        m_host.help().openPage(QStringLiteral("connections"));
    });
    setFixedWidth(354);
}

void FirstRunWindow::setDarkMode(bool on)
{
    // The settings are changed before the repaint, and the skin file is looked up at each switch,
    // so one added or removed meanwhile is noticed.
    applyFirstRunDarkMode(nrv::settings(), on, QFileInfo::exists(darkSkinPath()));
    m_skins.repaintSkin(true);
}

void FirstRunWindow::runCommand(const QString& name)
{
    ActionRegistry& actions = m_host.actions();
    if (name == QLatin1String("mi_filebar_show")) {
        // Triggered only while unchecked, so a click with the panel already shown does not switch
        // it off.
        if (actions.isEnabled(cmd::mi_filebar) && !actions.isChecked(cmd::mi_filebar))
            actions.trigger(cmd::mi_filebar);
        return;
    }
    // The lookup may find no id. contains() takes the optional as it is and has to succeed before
    // *id is read, so this order of tests must stay. An unknown or disabled command does nothing.
    if (const std::optional<ActionId> id = commandIdNamed(name); actions.contains(id) && actions.isEnabled(*id))
        actions.trigger(*id);
}

// Opens the shipped sample page, or one the user picks when that file is missing. Cancelling the
// file dialog gives an empty path and ends quietly.
void FirstRunWindow::openSamplePage()
{
    QString path = ProgramFolders::dataPath(QStringLiteral("Data/htmlhelp.html"));
    if (!QFileInfo::exists(path))
        path = QFileDialog::getOpenFileName(this, windowTitle(), ProgramFolders::dataDir());
    if (path.isEmpty())
        return;
    // Checked again because a path that came from the dialog need not name an existing file.
    if (!QFileInfo::exists(path)) {
        nrv::messages().showInfo(nrv::texts().message(26) + QDir::toNativeSeparators(path), MessageLevel::Error);
        return;
    }
    m_host.documentOpener().openFile(path);
    m_host.documentOpener().showInFilePanel(path);
}

// Accepting, rejecting and closing the dialog all end here, which makes it the one place to record
// that the window need not come back. After a restart request the "1" written by the button is
// kept.
void FirstRunWindow::done(int result)
{
    if (!m_restarting)
        nrv::settings().setText(Setting::ProgramSFSP, QStringLiteral("0"));
    // The dialog is hidden first; then the focus can go to the editor.
    QDialog::done(result);
    m_host.activeDocument().focusEditor();
}
