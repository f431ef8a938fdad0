#pragma once
// What the web-engine tests of the preview area share: a workspace without dialogs and a script
// run in a page until it answers.
#include <gtest/gtest.h>

#include <QTest>

#include "documents/dialogs/DocumentDialogs.h"
#include "platform/web/WebView.h"

struct NoDialogs : DocumentDialogs
{
    QStringList chooseFilesToOpen(const QString&) override { return {}; }
    QString chooseSaveName(const QString&, const QString&, const QString&, int&) override { return {}; }
    bool askKey(const QString&, QString&) override { return false; }
};

// What a script in the page answers; empty when it gives nothing.
inline QString evaluate(WebView* view, const QString& script)
{
    QString result;
    bool done = false;
    view->runJavaScript(script, [&](const QVariant& v) {
        result = v.toString();
        done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 20000)) << qPrintable(script);
    return result;
}
