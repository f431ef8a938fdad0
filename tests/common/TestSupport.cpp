#include "TestSupport.h"

#include <QDir>

#include "core/ProgramFolders.h"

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
