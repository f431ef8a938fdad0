/*
 * Lists, copies and deletes the ".src" files of one folder, which callers name without folder or
 * extension; path() turns such a name into a file path.
 */
#include "editor/templates/TemplateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kExtension = QStringLiteral(".src");
}

QStringList TemplateFiles::names() const
{
    QStringList out;
    // Sorted by name without regard to letter case.
    const QFileInfoList files = QDir(m_folder).entryInfoList({QLatin1Char('*') + kExtension}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : files)
        out << f.completeBaseName();
    return out;
}

QString TemplateFiles::path(const QString& name) const
{
    return m_folder + QLatin1Char('/') + name + kExtension;
}

// Refuses separators and the dot names, so "a/b" or ".." cannot lead copy() or remove() out of the
// folder.
bool TemplateFiles::plainName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && name != QLatin1String("..")
        && name != QLatin1String(".");
}

TemplateFiles::Copy TemplateFiles::copy(const QString& from, const QString& to) const
{
    if (!plainName(from) || !plainName(to))
        return Copy::Failed;
    // QFile::copy() does not overwrite either, but would report only a failure.
    if (QFileInfo::exists(path(to)))
        return Copy::Exists;
    return QFile::copy(path(from), path(to)) ? Copy::Copied : Copy::Failed;
}

QString TemplateFiles::remove(const QString& name) const
{
    if (!plainName(name))
        return QStringLiteral("Érvénytelen név: ") + name;
    QFile file(path(name));
    if (!file.exists())
        return QStringLiteral("Az állomány nem található: ") + file.fileName();
    // A read-only file is deleted too, as the user asked for it.
    file.setPermissions(file.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    if (!file.remove())
        return file.errorString();
    return {};
}
