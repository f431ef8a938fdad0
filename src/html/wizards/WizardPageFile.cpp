#include "html/wizards/WizardPageFile.h"

#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

#include "core/ProgramFolders.h"
#include "core/TextTables.h"
#include "core/settings/Settings.h"
#include "html/tagdialogs/TagCode.h"
#include "html/wizards/NewPageCode.h"
#include "utils/AtomicFile.h"

namespace wizardFile {

QString projectsFolder()
{
    return ProgramFolders::dataPath(QStringLiteral("Projects"));
}

bool browseFromTaskFolder()
{
    return nrv::settings().integer(Setting::ProgramBrowse) == 1;
}

QString pagePath(const QString& typed)
{
    const QString name = typed.trimmed();
    if (name.isEmpty())
        return QString();
    return QFileInfo(QDir::isAbsolutePath(name) ? name : QDir(projectsFolder()).absoluteFilePath(name)).absoluteFilePath();
}

QString askPageName(QWidget* parent, const QString& current)
{
    // The typed page's folder; else, with setting 7, the projects folder; else where the dialog
    // itself starts (the current folder).
    QString start = current.trimmed().isEmpty() ? QString() : QFileInfo(pagePath(current)).absolutePath();
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = browseFromTaskFolder() ? projectsFolder() : QString();
    const QString filter = nrv::texts().general(171) + QStringLiteral(" (*.html *.htm);;")
        + tagCode::formatted(nrv::texts().general(131), {QStringLiteral(" (*)")});
    return QFileDialog::getSaveFileName(parent, QString(),
                                        start.isEmpty() ? QStringLiteral("index.html") : start + QStringLiteral("/index.html"), filter,
                                        nullptr, QFileDialog::DontConfirmOverwrite);
}

QString testFileIn(const QString& folder)
{
    QString name = nrv::settings().text(Setting::ProgramTempFile);
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".html");
    return folder + u'/' + name;
}

QString writePage(const QString& file, const QStringList& lines)
{
    QString error;
    if (!AtomicFile::write(file, newPage::utf16FileBytes(lines), &error))
        return error.isEmpty() ? file : error;
    return QString();
}

QGroupBox* pageNameGroup(QWidget* parent, const QString& caption, const char* groupName, const char* editName, const char* buttonName,
                         QLineEdit*& edit)
{
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(QLatin1String(groupName));
    auto* row = new QHBoxLayout(group);
    auto* field = new QLineEdit(group);
    field->setObjectName(QLatin1String(editName));
    auto* browse = new QToolButton(group);
    browse->setObjectName(QLatin1String(buttonName));
    browse->setText(QStringLiteral("..."));
    row->addWidget(field, 1);
    row->addWidget(browse);
    QObject::connect(browse, &QToolButton::clicked, field, [parent, field] {
        const QString chosen = askPageName(parent, field->text());
        if (!chosen.isEmpty())
            field->setText(chosen);
    });
    edit = field;
    return group;
}

void TestPage::remove()
{
    if (!m_path.isEmpty())
        QFile::remove(m_path);
    m_path.clear();
}

} // namespace wizardFile
