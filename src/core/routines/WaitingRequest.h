#pragma once
// A blocking HTTP request asked on the window's thread. The request runs on a thread of its own
// while the caller waits in an event loop that lets everything through, so the window repaints
// and keeps its input; after a short delay a window-modal box says what it waits for, and its
// "Mégse" (or Esc) ends the request at once. Off the window's thread the request simply runs.
#include <QString>
#include <functional>

#include "platform/HttpRequests.h"

// How long a request may run before the waiting box shows: fast answers show nothing.
constexpr int kWaitingBoxDelayMs = 400;

// Runs `request` (one HttpRequests call) as above. A request ended from the box comes back
// failed with `ended` Stopped and "Megszakítva!" as its error text; the request has finished on
// its thread by then, so nothing it wrote is still in use.
HttpResult waitForRequest(const QString& address, const std::function<HttpResult()>& request);
