#pragma once
#include <QStringList>
// A test suite that shares one sshd (SshTestServer): started before its first test, stopped
// after its last. Tests skip where the server cannot run; a derived SetUp returns when the
// base one skipped or failed.
#include <gtest/gtest.h>

#include "SshTestServer.h"
#include "TestFiles.h"

class SshServerFixture : public ::testing::Test
{
protected:
    // Runs a shell script on the server's side of the files (the same machine), arguments as $1...
    static void shell(const QString& script, const QStringList& arguments = {}) { runShellScript(script, arguments); }
    static void SetUpTestSuite()
    {
        if (SshTestServer::unavailable().isEmpty())
            server = new SshTestServer;
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        if (!SshTestServer::unavailable().isEmpty())
            GTEST_SKIP() << SshTestServer::unavailable().toStdString();
        ASSERT_TRUE(server->running()) << server->log().toStdString();
    }
    bool stopped() const { return IsSkipped() || HasFatalFailure(); }

    static inline SshTestServer* server = nullptr;
};
