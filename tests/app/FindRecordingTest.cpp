// A replace-all in the find window recorded as a user operation and replayed on the operation's
// text: the search area's window with the textops area's recorder, which only the program joins.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>

#include "../search/FindWindowFixture.h"
#include "../textops/FakeOperationHost.h"
#include "TestSupport.h"
#include "core/operations/UserOperationRun.h"
#include "core/TextTables.h"
#include "core/windows/WindowTable.h"
#include "search/find/FindCommands.h"
#include "search/find/FindWindow.h"
#include "textops/useroperations/UserOperations.h"

// A replace-all is offered for recording under its search and replacement texts; replayed, the
// replace command runs it at once on the operation's text and leaves the document alone.
TEST(FindWindow, ReplaceAllIsRecordedAndReplaysOnTheOperationText)
{
    FindWindowFixture f;
    WindowTable table(&f.main);
    table.setFactory(QStringLiteral("frmkeres"), [&f]() -> QWidget* { return &f.window; });
    FindCommands commands(table, f.host);
    QAction change(QStringLiteral("&Csere..."));
    change.setObjectName(QStringLiteral("mi_change"));
    QObject::connect(&change, &QAction::triggered, &commands, &FindCommands::replace);
    FakeOperationHost host;
    host.form = &f.window;
    host.forms.insert(QStringLiteral("frmkeres"), &f.window);
    host.commands.insert(QStringLiteral("mi_change"), &change);
    UserOperations operations(host);
    nrv::setUserOperationRecorder(&operations);

    f.host.doc.setText(QStringLiteral("a-a"));
    f.window.prepareFind(true);
    f.child<QComboBox>("edtsearch")->setEditText(QStringLiteral("a"));
    f.child<QComboBox>("edtreplace")->setEditText(QStringLiteral("b"));
    f.window.replaceAll();
    EXPECT_EQ(f.host.doc.text(), QStringLiteral("b-b"));
    ASSERT_TRUE(operations.pending());
    EXPECT_EQ(operations.pending()->title, QStringLiteral("a > b"));
    EXPECT_EQ(operations.pending()->formName, QStringLiteral("frmkeres"));
    EXPECT_EQ(operations.pending()->actionName, QStringLiteral("mi_change"));
    EXPECT_TRUE(operations.pending()->states.contains(QStringLiteral("edtsearch=a")));
    EXPECT_TRUE(operations.pending()->states.contains(QStringLiteral("edtreplace=b")));
    ASSERT_TRUE(operations.storePending());

    f.child<QComboBox>("edtsearch")->setEditText(QStringLiteral("zzz"));
    f.messages.shown.clear();
    EXPECT_EQ(operations.run(QStringLiteral("a > b"), QStringLiteral("custom"), nullptr, QStringLiteral("a a a")), QStringLiteral("b b b"));
    EXPECT_EQ(f.host.doc.text(), QStringLiteral("b-b"));
    EXPECT_FALSE(f.window.isVisible());
    EXPECT_EQ(f.boxes(), QStringList{nrv::texts().general(140).replace(QStringLiteral("%s"), QStringLiteral("3"))});
    EXPECT_EQ(nrv::userOperationRun().mode, 0);
    nrv::setUserOperationRecorder(nullptr);
}
