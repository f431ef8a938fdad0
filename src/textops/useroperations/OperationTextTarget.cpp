/*
 * Both methods read the shared run state: markup is claimed while an operation is edited or run,
 * and editing discards it.
 */
#include "textops/useroperations/OperationTextTarget.h"

#include "core/operations/UserOperationRun.h"

bool OperationTextTarget::takesMarkup() const
{
    const nrv::UserOperationRun& run = nrv::userOperationRun();
    return run.editing || run.mode != 0;
}

void OperationTextTarget::takeMarkup(const QString& code)
{
    nrv::UserOperationRun& run = nrv::userOperationRun();
    if (!run.editing)
        run.sourceText = code;
}
