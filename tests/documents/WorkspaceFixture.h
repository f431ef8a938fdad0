#pragma once
// The documents area over a tab page of its own, in a program folder of its own, with the
// settings, messages and dialogs of a test.
#include <QTabWidget>
#include <QTemporaryDir>

#include "SaveSupport.h"
#include "TestFiles.h"
#include "TestSupport.h"
#include "editor/lang/LangDefinitions.h"
#include "documents/window/DocumentWorkspace.h"
#include "documents/view/DocumentTabs.h"

struct WorkspaceFixture
{
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    QTemporaryDir dir;
    QTabWidget page;
    TestDialogs dialogs;
    LangDefinitions defs;
    DocumentWorkspace ws{defs, &page, nullptr, dialogs};
    DocumentTabs& tabs = ws.tabs();

    QString file(const QString& name, const QByteArray& bytes) { return writeFileBytes(dir.filePath(name), bytes); }
    bool show(const QString& name) { return ws.opener().show(name); }
    Document* active() const { return tabs.documentAt(-1); }
    QString row(const QString& path, int column) { return ws.history().cell(path, column); }
};
