/*
 * Builds the lock warning: settles which lock file to look at, inspects it, and joins two messages
 * with the state's text unless the state is None or Own.
 */
#include "core/routines/LockWarnings.h"

#include "core/Services.h"
#include "core/TextTables.h"
#include "utils/LockFiles.h"
#include "utils/TextPlaces.h"

namespace {
QString fillName(QString text, const QString& name)
{
    return fillPlaces(text, name);
}
} // namespace

QString lockFileWarning(const QString& lockFile, const QString& displayName, const QString& documentFile)
{
    QString lock = lockFile;
    if (!documentFile.isEmpty()) {
        // An empty name ends the check without a warning; lockFile is not tried instead.
        lock = lockFileNameFor(documentFile, nrv::settings().text(Setting::ProgramLockFile));
        if (lock.isEmpty())
            return {};
    }
    const LockFileState state = inspectLockFile(lock);
    if (state.kind == LockFileState::None || state.kind == LockFileState::Own)
        return {};
    return fillName(nrv::texts().message(140), displayName) + QStringLiteral("\n\n") + fillName(nrv::texts().general(234), displayName)
        + QLatin1Char('\n') + state.text;
}
