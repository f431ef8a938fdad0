#pragma once
// The test suite runs every bench once as a smoke run (NORVANE_BENCH_SMOKE set): the same code
// paths on small inputs, so that a bench that stops working fails a test. Its figures say nothing.
#include <QtGlobal>

namespace bench {

inline bool smokeRun()
{
    static const bool on = qEnvironmentVariableIsSet("NORVANE_BENCH_SMOKE");
    return on;
}

// `full` in a measuring run, `small` in a smoke run.
template <typename T> T sized(T full, T small)
{
    return smokeRun() ? small : full;
}

} // namespace bench
