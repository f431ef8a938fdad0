#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "utils/ProgramFolders.h"

TempProgramFolder::TempProgramFolder()
{
    ProgramFolders::init(m_dir.path());
}

TempProgramFolder::~TempProgramFolder()
{
    ProgramFolders::setDataDir(QString());
}

QString TempProgramFolder::file(const QString& relative) const
{
    return QDir(m_dir.path()).filePath(relative);
}

QByteArray readFileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString writeFileBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}
