#include "platform/ProgramModules.h"

#include <QCoreApplication>

QString ProgramModules::folder()
{
    const QString env = qEnvironmentVariable("NORVANE_MODULE_DIR");
    return env.isEmpty() ? QCoreApplication::applicationDirPath() : env;
}
