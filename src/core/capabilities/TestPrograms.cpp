/*
 * Holds the one registered pointer to the test programs; it never deletes it.
 */
#include "core/capabilities/TestPrograms.h"

namespace {
TestPrograms* g_programs = nullptr;
} // namespace

namespace nrv {
TestPrograms* testPrograms()
{
    return g_programs;
}
void setTestPrograms(TestPrograms* programs)
{
    g_programs = programs;
}
} // namespace nrv
