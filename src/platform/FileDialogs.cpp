#include "platform/FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {
QString qtPattern(const QString& windowsPattern)
{
    QString p = windowsPattern;
    p.replace(QLatin1Char(';'), QLatin1Char(' '));
    // "*.*" means every file, also those without a dot.
    QStringList parts = p.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& s : parts)
        if (s == QLatin1String("*.*"))
            s = QStringLiteral("*");
    return parts.join(QLatin1Char(' '));
}

QString allFilesEntry()
{
    return QStringLiteral("*.* (*)");
}
} // namespace

QString dialogFilterText(const QString& filter)
{
    if (filter.isEmpty())
        return QStringLiteral("*.*|*.*");
    return filter + QLatin1Char('|') + filter + QStringLiteral("|*.*|*.*");
}

QStringList dialogNameFilters(const QString& filter)
{
    if (filter.isEmpty())
        return {allFilesEntry()};
    return {filter + QStringLiteral(" (") + qtPattern(filter) + QLatin1Char(')'), allFilesEntry()};
}

QString forceExtension(const QString& fileName, const QString& extension)
{
    if (fileName.isEmpty() || extension.isEmpty())
        return fileName;
    const QString ext = extension.startsWith(QLatin1Char('.')) ? extension : QLatin1Char('.') + extension;
    const QFileInfo fi(fileName);
    const QString name = fi.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString dir = fileName.left(fileName.size() - name.size());
    return dir + stem + ext;
}

QString selectOpenFile(QWidget* parent, const QString& folder, const QString& filter, const QString& fileName, const QString& extension,
                       bool multiSelect, const QString& title)
{
    if (!folder.isEmpty() && !QFileInfo(folder).isDir())
        return {};
    QFileDialog dlg(parent);
    if (!title.isEmpty())
        dlg.setWindowTitle(title);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dlg.setDirectory(folder);
    dlg.setNameFilters(dialogNameFilters(filter));
    if (!fileName.isEmpty())
        dlg.selectFile(fileName);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return forceExtension(dlg.selectedFiles().first(), extension);
}

QString selectSaveFile(QWidget* parent, const QString& folder, const QString& fileName, const QString& filter, const QString& title)
{
    if (!folder.isEmpty() && !QFileInfo(folder).isDir())
        return {};
    QFileDialog dlg(parent);
    if (!title.isEmpty())
        dlg.setWindowTitle(title);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setSizeGripEnabled(true);
    if (!folder.isEmpty())
        dlg.setDirectory(folder);
    dlg.setNameFilters(dialogNameFilters(filter));
    if (!fileName.isEmpty())
        dlg.selectFile(fileName);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().first();
}

QString selectFolder(QWidget* parent, const QString& start, const QString& caption)
{
    return QFileDialog::getExistingDirectory(parent, caption, start);
}
