// The clips panel and the F2 command over a window host that holds the documents, with the
// libraries the program ships.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QTableWidget>
#include <QTest>

#include "DocumentsHostTestSupport.h"
#include "core/ProgramFolders.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/capabilities/TagDescriptions.h"
#include "documents/completion/CompletionFeature.h"
#include "editor/clips/ClipLibraryLoader.h"
#include "editor/clips/ClipsPanel.h"
#include "editor/lang/LangActions.h"

namespace {
// No tag is described: the program's tag reference is the html area's.
struct NoTagDescriptions : TagDescriptions
{
    void setText(const QString&) override {}
    bool isEmpty() const override { return true; }
    QStringList block(const QString&, QChar) const override { return {}; }
};
} // namespace

TEST(CompletionFeature, F2WithNothingToActOnSaysWhereItWorks)
{
    TempProgramFolder folder;
    FakeSettings settings;
    LangDefinitions definitions;
    DocumentsWindowHost host{definitions};
    FakeMessages messages; // after the host: what its start said is no test's concern
    host.window.show();
    std::unique_ptr<CompletionFeature> made = std::make_unique<CompletionFeature>(
        definitions, host, host.documents(), host.windowDocuments().langActions(), nullptr, std::make_unique<NoTagDescriptions>());
    // No file panel focus, no floating preview, no tag list: an answer on the information bar.
    host.registry.actionToPlace(cmd::midefault1)->trigger();
    const auto answer = std::find_if(messages.shown.cbegin(), messages.shown.cend(), [](const FakeMessages::Entry& m) {
        return m.text.startsWith(QStringLiteral("Az F2 itt nem végez műveletet"));
    });
    ASSERT_NE(answer, messages.shown.cend());
    EXPECT_EQ(answer->level, int(MessageLevel::Information));
    EXPECT_TRUE(answer->kind.isEmpty()); // a line, not a box
}

// The clips panel holds nothing until it is first shown; its command shows it filled with the
// library loaded meanwhile, and a change of document that only asks which library it shows
// makes nothing.
TEST(CompletionFeature, ClipsPanelIsFilledWhenItsCommandFirstShowsIt)
{
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    ProgramFolders::installShippedFiles();
    LangDefinitions definitions;
    DocumentsWindowHost host{definitions};
    host.window.show();
    std::unique_ptr<CompletionFeature> made = std::make_unique<CompletionFeature>(
        definitions, host, host.documents(), host.windowDocuments().langActions(), nullptr, std::make_unique<NoTagDescriptions>());
    ASSERT_TRUE(QTest::qWaitFor([&] { return made->loader().loadedName() == QLatin1String("html"); }));
    host.newDocumentTab();
    QCoreApplication::processEvents();
    ClipsPanel* panel = made->panel();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->widget(), nullptr);
    EXPECT_EQ(panel->currentLibrary(), QStringLiteral("html"));

    host.registry.actionToPlace(cmd::mi_clippanel)->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(host.registry.actionToPlace(cmd::mi_clippanel)->isChecked());
    ASSERT_NE(panel->widget(), nullptr);
    EXPECT_GT(panel->grid()->rowCount(), 10);
    EXPECT_EQ(panel->libraries()->currentText(), QStringLiteral("html"));
}
