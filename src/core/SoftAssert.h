#pragma once
// Soft assertions: an invariant that does not hold is reported and the program goes on, so a
// user's unsaved work never goes down with a slip of ours. Tests turn a report into a failure
// through setSoftAssertHandler.
//
//   NRV_ASSERT(editor) ;                         reports, goes on
//   NRV_CHECK(editor, return false) ;            reports, then runs the action
#include <functional>

namespace nrv {
// Called with the failed condition and where it stands. Without a handler the report goes to
// qCritical (and from there to the developer trace when it runs).
using SoftAssertHandler = std::function<void(const char* condition, const char* file, int line)>;
// Returns the handler it replaces.
SoftAssertHandler setSoftAssertHandler(SoftAssertHandler handler);
void softAssertFailed(const char* condition, const char* file, int line);
// How many soft assertions failed since start (tests read it).
int softAssertFailures();
// The caller runs on the thread of the application object, the only one that may touch a
// widget (true before the application exists).
bool onGuiThread();
} // namespace nrv

#define NRV_ASSERT(cond)                                                                                                                   \
    do {                                                                                                                                   \
        if (!(cond)) [[unlikely]]                                                                                                          \
            ::nrv::softAssertFailed(#cond, __FILE__, __LINE__);                                                                            \
    } while (false)

#define NRV_CHECK(cond, action)                                                                                                            \
    if (!(cond)) [[unlikely]] {                                                                                                            \
        ::nrv::softAssertFailed(#cond, __FILE__, __LINE__);                                                                                \
        action;                                                                                                                            \
    } else                                                                                                                                 \
        do {                                                                                                                               \
        } while (false)
