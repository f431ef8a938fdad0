#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

#include "core/ProgramFolders.h"
#include "core/SoftAssert.h"

namespace {
// In the tests a broken invariant fails the test that met it; the program reports and goes on.
[[maybe_unused]] const bool softAssertsFail = [] {
    nrv::setSoftAssertHandler(
        [](const char* condition, const char* file, int line) { ADD_FAILURE_AT(file, line) << "Soft assertion failed: " << condition; });
    return true;
}();
} // namespace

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
