#include "html/wizards/WebsitePanel.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ProgramFolders.h"
#include "core/TextTables.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/messages/Messages.h"
#include "core/panels/InputPanelHost.h"
#include "html/tagdialogs/TagCode.h"

namespace {
QString projectsFolder()
{
    return ProgramFolders::dataPath(QStringLiteral("Projects"));
}

void refuseName()
{
    nrv::messages().showInfo(tagCode::formatted(nrv::texts().message(15), {QStringLiteral("\n")}), MessageLevel::Warning,
                             {.asDialog = true});
}
} // namespace

WebsitePanel::WebsitePanel(InputPanelHost& host, DocumentOpener& opener) : InputPanel(host), m_opener(opener)
{
    setObjectName(QStringLiteral("pUjWebhely"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    auto* nameLabel = new QLabel(QStringLiteral("A webhely neve:"), this);
    nameLabel->setObjectName(QStringLiteral("lblnp2"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("edtprj"));
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(m_name, 0, 1);
    const WebsitePlan defaults;
    const char* const tickNames[] = {"chk_prj1", "chk_prj2", "chk_prj3"};
    const char* const tickCaptions[] = {"Kiinduló (index)", "Stílus állomány", "JavaScript áll."};
    const char* const fileNames[] = {"edtprj1", "edtprj2", "edtprj3"};
    const QString fileDefaults[] = {defaults.pageName, defaults.styleName, defaults.scriptName};
    for (int i = 0; i < 3; ++i) {
        m_ticks[i] = new QCheckBox(QString::fromUtf8(tickCaptions[i]), this);
        m_ticks[i]->setObjectName(QLatin1String(tickNames[i]));
        m_ticks[i]->setChecked(i == 0);
        m_files[i] = new QLineEdit(fileDefaults[i], this);
        m_files[i]->setObjectName(QLatin1String(fileNames[i]));
        grid->addWidget(m_ticks[i], i + 1, 0);
        grid->addWidget(m_files[i], i + 1, 1);
    }
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    m_showFolder = new QCheckBox(QStringLiteral("A webhely megjelenítése az állománykezelőben"), this);
    m_showFolder->setObjectName(QStringLiteral("chkprj1"));
    m_showFolder->setChecked(true);
    m_openFiles = new QCheckBox(QStringLiteral("A létrehozott állományok megnyitása"), this);
    m_openFiles->setObjectName(QStringLiteral("chkprj2"));
    m_openFiles->setChecked(true);
    layout->addWidget(m_showFolder);
    layout->addWidget(m_openFiles);
    layout->addStretch(1);
    auto* projectsRow = new QHBoxLayout;
    auto* projects = new QPushButton(QStringLiteral("Létrehozott webhelyeim"), this);
    projects->setObjectName(QStringLiteral("btnprj1"));
    projects->setAutoDefault(false);
    projectsRow->addWidget(projects);
    projectsRow->addStretch(1);
    layout->addLayout(projectsRow);
    QPushButton* createButton =
        addActionAndCancel(layout, QStringLiteral("Létrehozás"), QStringLiteral("btncreate01"), QStringLiteral("btncancel05"));
    connect(createButton, &QPushButton::clicked, this, [this] { create(); });
    connect(projects, &QPushButton::clicked, this, [this] {
        QDir().mkpath(projectsFolder());
        m_opener.showInFilePanel(projectsFolder());
    });
}

void WebsitePanel::prepareToShow()
{
    m_name->setFocus();
}

PanelCommand WebsitePanel::enterCommand(Qt::KeyboardModifiers) const
{
    return {QStringLiteral("btncreate01Click"), QStringLiteral("btncreate01")};
}

WebsitePlan WebsitePanel::plan() const
{
    WebsitePlan p;
    p.name = m_name->text().trimmed();
    p.page = m_ticks[0]->isChecked();
    p.pageName = m_files[0]->text().trimmed();
    p.style = m_ticks[1]->isChecked();
    p.styleName = m_files[1]->text().trimmed();
    p.script = m_ticks[2]->isChecked();
    p.scriptName = m_files[2]->text().trimmed();
    return p;
}

bool WebsitePanel::create()
{
    const WebsitePlan p = plan();
    // Every name is checked before anything is written: a name that is a path never leaves the
    // website's folder.
    if (!website::nameAccepted(p.name) || !website::fileNamesAccepted(p)) {
        refuseName();
        return false;
    }
    const QString folder = QDir(projectsFolder()).filePath(p.name);
    if (!QDir().mkpath(folder)) {
        nrv::messages().showInfo(nrv::texts().message(2), MessageLevel::Information, {.asDialog = true});
        return false;
    }
    const QStringList existing = website::existingFiles(folder, p);
    if (!existing.isEmpty()) {
        const QString question = tagCode::formatted(nrv::texts().message(1), {QStringLiteral("\n\n"), QStringLiteral("\n")})
            + QStringLiteral("\n\n") + existing.join(u'\n');
        if (nrv::messages().ask(question, Question::YesNo, Answer::Yes) != Answer::No)
            return false;
    }
    const website::Result result = website::writeFiles(folder, p, ProgramFolders::dataPath(QStringLiteral("Patterns")));
    if (!result.error.isEmpty()) {
        nrv::messages().showInfo(nrv::texts().message(2) + QStringLiteral("\n\n") + result.error, MessageLevel::Error, {.asDialog = true});
        return false;
    }
    if (QDialog* d = this->host().dialog())
        d->close();
    if (m_showFolder->isChecked())
        m_opener.showInFilePanel(folder);
    if (m_openFiles->isChecked()) {
        const QString ordered[] = {p.page ? p.pageName : QString(), p.style ? p.styleName : QString(), p.script ? p.scriptName : QString()};
        for (const QString& name : ordered)
            if (!name.isEmpty() && QFileInfo::exists(QDir(folder).filePath(name)))
                m_opener.openFile(QDir(folder).filePath(name));
    }
    return true;
}
