#pragma once
// The template files of the "Patterns" folder ("*.src"): listed by name without extension,
// copied under a new name and deleted. Names are the user's; a name that would leave the folder
// is refused.
#include <QString>
#include <QStringList>

class TemplateFiles
{
public:
    explicit TemplateFiles(QString folder) : m_folder(std::move(folder)) {}

    // The files (folders excluded), by name.
    QStringList names() const;
    QString path(const QString& name) const;

    enum class Copy { Copied, Exists, Failed };
    Copy copy(const QString& from, const QString& to) const;
    // Empty on success, else the reason.
    QString remove(const QString& name) const;

private:
    static bool plainName(const QString& name);

    QString m_folder;
};
