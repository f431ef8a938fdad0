// A replace-all in the find window recorded as a user operation and replayed on the operation's text.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QMainWindow>

#include "../textops/FakeOperationHost.h"
#include "TestSupport.h"
#include "core/operations/UserOperationRun.h"
#include "core/TextTables.h"
#include "core/capabilities/ActiveDocument.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/capabilities/Help.h"
#include "core/windows/WindowTable.h"
#include "editor/control/DocEditor.h"
#include "search/find/FindCommands.h"
#include "editor/lang/LangDefinitions.h"
#include "search/find/FindWindow.h"
#include "textops/useroperations/UserOperations.h"
#include "editor/control/TextBuffer.h"

namespace {
struct Host : ActiveDocument, Help, DocumentOpener
{
    DocEditor doc;
    QString currentTopic;
    QStringList opened;
    int documentCount() const override { return 1; }
    QString fileName() const override { return QStringLiteral("/tmp/x.html"); }
    QString key() const override { return fileName(); }
    QString selectedText() const override { return doc.selText(); }
    DocEditor* editor() const override { return const_cast<DocEditor*>(&doc); }
    QString topic() const override { return currentTopic; }
    void setTopic(const QString& key, const QString&) override { currentTopic = key; }
    void openTopic() override {}
    void openPage(const QString&) override {}
    QString commandCaption() const override { return {}; }
    void openFile(const QString& path, const QString&) override { opened << path; }
    void openText(const QString&) override {}
    void showInFilePanel(const QString&) override {}
};

struct Fixture
{
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    QMainWindow main;
    LangDefinitions defs;
    Host host;
    std::unique_ptr<FindWindow> owned;
    FindWindow& window;

    // The window reads its boxes from the settings it is made with: the program's defaults.
    Fixture() : owned(makeWindow()), window(*owned) {}
    FindWindow* makeWindow()
    {
        for (Setting s :
             {Setting::ProgramDown, Setting::ProgramSaveResult, Setting::ProgramAutoCloseReplaceAll, Setting::ProgramAutoCloseNext})
            settings.values[s] = QStringLiteral("1");
        for (Setting s : {Setting::ProgramCase, Setting::ProgramWhole, Setting::ProgramConfim, Setting::ProgramCaseAuto})
            settings.values[s] = QStringLiteral("0");
        return new FindWindow(defs, host, host, host, &main);
    }

    template <typename T> T* child(const char* name) { return window.findChild<T*>(QString::fromLatin1(name)); }
    QStringList boxes() const
    {
        QStringList out;
        for (const auto& e : messages.shown)
            if (e.level == -1)
                out << e.text;
        return out;
    }
};
} // namespace

// A replace-all is offered for recording under its search and replacement texts; replayed, the
// replace command runs it at once on the operation's text and leaves the document alone.
TEST(FindWindow, ReplaceAllIsRecordedAndReplaysOnTheOperationText)
{
    Fixture f;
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

    f.host.doc.buffer().setText(QStringLiteral("a-a"));
    f.window.prepareFind(true);
    f.child<QComboBox>("edtsearch")->setEditText(QStringLiteral("a"));
    f.child<QComboBox>("edtreplace")->setEditText(QStringLiteral("b"));
    f.window.replaceAll();
    EXPECT_EQ(f.host.doc.buffer().text(), QStringLiteral("b-b"));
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
    EXPECT_EQ(f.host.doc.buffer().text(), QStringLiteral("b-b"));
    EXPECT_FALSE(f.window.isVisible());
    EXPECT_EQ(f.boxes(), QStringList{nrv::texts().general(140).replace(QStringLiteral("%s"), QStringLiteral("3"))});
    EXPECT_EQ(nrv::userOperationRun().mode, 0);
    nrv::setUserOperationRecorder(nullptr);
}
