/*
 * Prepares the process before the first input: libFuzzer's initialisation hook calls setUp, which
 * makes an application object if none exists and installs the shipped files into a temporary
 * folder.
 */
#include "FuzzSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "SourcePaths.h"
#include "core/ProgramFolders.h"

namespace fuzz {
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as failure too.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

void setUp()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    static QTemporaryDir folder;
    static bool done = false;
    if (done)
        return;
    done = true;
    (void)app;
    // The folder must be set before the files are installed.
    ProgramFolders::init(folder.path());
    ProgramFolders::installShippedFiles();
}
} // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::setUp();
    return 0;
}
