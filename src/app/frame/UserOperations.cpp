/*
 * Defines the shared run state, idle at start, and the single hook table.
 */
#include "app/frame/UserOperations.h"

int OperationRunMode = 0;
QString OperationSourceText;
QString OperationCaption;
int EditingUserOperation = 0;

UserOperationHooks& UserOperationHooks::instance()
{
    static UserOperationHooks hooks;
    return hooks;
}
