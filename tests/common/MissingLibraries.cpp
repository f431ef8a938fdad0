/*
 * Starts the running test executable again as a child process and judges it by its exit status and
 * printed gtest summary; a variable set for the child is what withoutLazyLibraries() tests there.
 */
#include "MissingLibraries.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "LazyLibraryNames.h"
#include "TestFiles.h"

namespace {
const char kChildVariable[] = "NORVANE_WITHOUT_LAZY_LIBRARIES";
}

ChildRun runWithoutLazyLibraries(const QString& filter, const QProcessEnvironment& extra)
{
    ChildRun run;
    // Both folders must outlive the child, as QTemporaryDir deletes them on leaving scope.
    QTemporaryDir libraries;
    QTemporaryDir modules;
    if (!libraries.isValid() || !modules.isValid()) {
        run.output = QStringLiteral("no temporary folder");
        return run;
    }
    for (const char* soname : NORVANE_LAZY_SONAMES)
        writeFileBytes(libraries.filePath(QString::fromLatin1(soname)), garbageBytes(4096));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString path = env.value(QStringLiteral("LD_LIBRARY_PATH"));
    // An empty old path is not appended: a trailing ":" would add the current folder to the
    // search.
    env.insert(QStringLiteral("LD_LIBRARY_PATH"), path.isEmpty() ? libraries.path() : libraries.path() + QLatin1Char(':') + path);
    env.insert(QStringLiteral("NORVANE_MODULE_DIR"), modules.path());
    env.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    // Inserted last, so a key in `extra` replaces a value set above.
    for (const QString& key : extra.keys())
        env.insert(key, extra.value(key));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    const bool finished = p.waitForFinished(120000);
    run.output = QString::fromLocal8Bit(p.readAll());
    // gtest also exits 0 when the filter matches nothing or tests skip, so "[  PASSED  ] 0 tests"
    // or a single skipped test counts as failure.
    run.passed = finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0
        && run.output.contains(QLatin1String("[  PASSED  ]")) && !run.output.contains(QLatin1String("[  PASSED  ] 0 tests"))
        && !run.output.contains(QLatin1String("[  SKIPPED ]"));
    return run;
}

bool withoutLazyLibraries()
{
    return !qEnvironmentVariableIsEmpty(kChildVariable);
}
