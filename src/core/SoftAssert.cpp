/*
 * Counts each failed soft assertion, then passes it to the installed handler, or to qCritical when
 * there is none.
 */
#include "core/SoftAssert.h"

#include <QCoreApplication>
#include <QThread>
#include <QtGlobal>
#include <atomic>
#include <utility>

namespace {
nrv::SoftAssertHandler& handler()
{
    // Built on first use, so an assertion that fails during static initialization still finds a
    // constructed handler.
    static nrv::SoftAssertHandler h;
    return h;
}
std::atomic<int> failures{0};
} // namespace

nrv::SoftAssertHandler nrv::setSoftAssertHandler(SoftAssertHandler h)
{
    return std::exchange(handler(), std::move(h));
}

int nrv::softAssertFailures()
{
    return failures.load();
}

void nrv::softAssertFailed(const char* condition, const char* file, int line)
{
    ++failures;
    if (handler())
        handler()(condition, file, line);
    else
        qCritical("Soft assertion failed: \"%s\" in %s:%d", condition, file, line);
}

bool nrv::onGuiThread()
{
    // Without an application object there is no thread to compare with.
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}
