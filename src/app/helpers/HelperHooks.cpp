/*
 * Holds the one hook table, built on the first call.
 */
#include "app/helpers/HelperHooks.h"

HelperHooks& helperHooks()
{
    static HelperHooks hooks;
    return hooks;
}
