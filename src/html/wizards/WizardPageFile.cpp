#include "html/wizards/WizardPageFile.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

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

QString pagePath(const QString& typed)
{
    const QString name = typed.trimmed();
    if (name.isEmpty())
        return QString();
    return QFileInfo(QDir::isAbsolutePath(name) ? name : QDir(projectsFolder()).absoluteFilePath(name)).absoluteFilePath();
}

QString askPageName(QWidget* parent, const QString& current)
{
    QString start = current.trimmed().isEmpty() ? projectsFolder() : QFileInfo(pagePath(current)).absolutePath();
    if (!QFileInfo(start).isDir())
        start = projectsFolder();
    const QString filter = nrv::texts().general(171) + QStringLiteral(" (*.html *.htm);;")
        + tagCode::formatted(nrv::texts().general(131), {QStringLiteral(" (*)")});
    return QFileDialog::getSaveFileName(parent, QString(), start + QStringLiteral("/index.html"), filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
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

} // namespace wizardFile
