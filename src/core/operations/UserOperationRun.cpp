/*
 * Holds the one shared run state and the pointer to the registered recorder, which is not owned
 * here.
 */
#include "core/operations/UserOperationRun.h"

namespace nrv {

namespace {
UserOperationRecorder* g_recorder = nullptr;
}

UserOperationRun& userOperationRun()
{
    static UserOperationRun run;
    return run;
}

void setUserOperationRecorder(UserOperationRecorder* recorder)
{
    g_recorder = recorder;
}

UserOperationRecorder* userOperationRecorder()
{
    return g_recorder;
}

} // namespace nrv
