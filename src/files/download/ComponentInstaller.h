#pragma once
// Unpacks a component archive into the data folder. The archive is outside input: an entry
// with an absolute name, a ".." step, a drive letter or a symbolic link (ZipReader::entryProblem)
// refuses the whole archive before anything is written. The entries are unpacked into a staging folder inside
// the target first and only moved into place when every one of them was written, so a broken
// archive leaves the folder as it was.
#include <QString>
#include <QStringList>
#include <functional>

class ComponentInstaller
{
public:
    // Installs `archive` over `targetFolder`; false with `error` set on a refused or broken
    // archive, a write error, or when `stop` returned true (checked between entries).
    static bool install(const QString& archive, const QString& targetFolder, QString& error, const std::function<bool()>& stop = {},
                        QStringList* written = nullptr);
};
