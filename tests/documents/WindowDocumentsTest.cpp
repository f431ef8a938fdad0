// The documents area in a plain window that only offers the window host: files dropped on the
// window open as documents, new editors are announced with their context menu in place, and what
// the area asks of the rest of the program goes through the host.
#include <gtest/gtest.h>

#include <QFile>
#include <QDir>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>

#include "MadeCommands.h"
#include "TestFiles.h"
#include "TestSupport.h"
#include "../editor/WindowHostTestSupport.h"
#include "core/ProgramFolders.h"
#include "core/capabilities/PageCommands.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "documents/DocumentsFeature.h"
#include "documents/window/WindowDocuments.h"
#include "documents/model/Document.h"
#include "documents/window/DocumentWorkspace.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/lang/LangActions.h"
#include "editor/lang/LangDefinitions.h"

namespace {
QTabWidget* tabPage(QMainWindow& window)
{
    auto* central = new QWidget(&window);
    auto* tabs = new QTabWidget(central);
    (new QVBoxLayout(central))->addWidget(tabs, 1);
    window.setCentralWidget(central);
    return tabs;
}
} // namespace

struct WindowDocumentsTest : ::testing::Test
{
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    QTemporaryDir dir;
    FakeWindowHost host;
    LangDefinitions definitions;
    QTabWidget* tabs = tabPage(host.window);
    QVector<QStringList> history{{QStringLiteral("/earlier/page.html")}};
    QStringList reopen{QStringLiteral("/earlier/page.html")};
    std::unique_ptr<WindowDocuments> documents = std::make_unique<WindowDocuments>(&host.window, tabs, definitions, host.registry, host,
                                                                                   WindowDocuments::Records{&history, &reopen});
};

TEST_F(WindowDocumentsTest, AFileDroppedOnTheWindowOpensAsADocument)
{
    // The records of earlier runs.
    EXPECT_EQ(documents->workspace().history().fileNames(), QStringList{QStringLiteral("/earlier/page.html")});
    const QString file = writeFileBytes(dir.filePath(QStringLiteral("dropped.html")), "<p>dropped</p>\n");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    host.window.show();
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&host.window, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&host.window, &drop);

    EXPECT_TRUE(drop.isAccepted());
    const Document* opened = documents->workspace().tabs().documentAt(-1);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->path(), file);
    ASSERT_NE(documents->workspace().tabs().editor(-1), nullptr);
    EXPECT_EQ(documents->workspace().tabs().editor(-1)->buffer().text(), "<p>dropped</p>\n");
}

TEST_F(WindowDocumentsTest, NewEditorsAndRequestsGoThroughTheHost)
{
    QList<DocEditor*> added;
    QObject::connect(documents.get(), &WindowDocuments::editorAdded, [&added](DocEditor* e) { added.append(e); });
    const int tab = DocumentsFeature::openTextTab(documents->workspace(), &host.window);
    DocEditor* editor = documents->workspace().tabs().editor(tab);
    EXPECT_EQ(added, QList<DocEditor*>{editor});
    EXPECT_EQ(editor->contextMenuPolicy(), Qt::CustomContextMenu); // the editors' menu is in place
    ASSERT_NE(documents->editorMenu(), nullptr);

    // The language definitions open through the host's opener, at the language in force.
    definitions.ActualProgLanguage = QStringLiteral("HTML");
    emit documents->langActions()->openDefinitionsRequested();
    EXPECT_EQ(host.opener.opened, QStringList{LangDefinitions::filePath() + QStringLiteral("@[html]")});
    // The comparison command names its help page with the host's help.
    QAction* compare = host.registry.actionToPlace(cmd::mi_compare);
    ASSERT_NE(compare, nullptr);
    compare->trigger();
    EXPECT_EQ(host.helpPages.key, "textdiff");
}

TEST_F(WindowDocumentsTest, CtrlHShowsAPagesAddressHistoryElseTheReopenList)
{
    // The browser pages as the preview offers them: a page in front shows its history.
    struct Pages : PageCommands
    {
        bool pageShown = false;
        int histories = 0;
        bool runOnActivePage(const QString&) override { return false; }
        bool showAddressHistory() override
        {
            histories += pageShown;
            return pageShown;
        }
    } pages;
    QMenu* reopenMenu = host.registry.menu(cmd::menu::pReopen);
    ASSERT_NE(reopenMenu, nullptr);
    QAction* recent = host.registry.actionToPlace(cmd::mi_showrecent);
    host.window.show();

    // Without the browser pages, and without a page in front: the reopen list.
    for (PageCommands* offered : {static_cast<PageCommands*>(nullptr), static_cast<PageCommands*>(&pages)}) {
        documents->setPageCommands(offered);
        recent->trigger();
        EXPECT_TRUE(reopenMenu->isVisible());
        reopenMenu->hide();
    }
    pages.pageShown = true;
    recent->trigger();
    EXPECT_EQ(pages.histories, 1);
    EXPECT_FALSE(reopenMenu->isVisible());
}

// The file menu's submenus are made only when it opens; the history list and the active
// document's encoding set before that show in them then, the clip libraries when their menu opens.
TEST_F(WindowDocumentsTest, SubmenusMadeOnFirstOpeningShowWhatWasSetBefore)
{
    const QString patterns = ProgramFolders::dataPath(QStringLiteral("Patterns"));
    ASSERT_TRUE(QDir().mkpath(patterns));
    writeFileBytes(patterns + QStringLiteral("/html.cde"), "");
    DocumentsFeature::openTextTab(documents->workspace(), &host.window);
    for (MenuId id : {cmd::menu::pReopen, cmd::menu::mi_encodings, cmd::menu::mi_lineends, cmd::menu::mi_clip})
        EXPECT_EQ(madeMenu(host.window, id), nullptr) << id.name;
    const Document* active = documents->workspace().tabs().documentAt(-1);
    ASSERT_NE(active, nullptr);
    const QString encoding = active->encoding().name();
    EXPECT_EQ(host.registry.menuTitle(cmd::menu::mi_encodings), encoding);

    emit host.registry.menu(cmd::menu::mi_file)->aboutToShow();
    QMenu* reopen = madeMenu(host.window, cmd::menu::pReopen);
    ASSERT_NE(reopen, nullptr);
    EXPECT_TRUE(reopen->isEnabled());
    EXPECT_EQ(reopen->actions().value(0)->text(), QStringLiteral("/earlier/page.html"));
    ASSERT_NE(madeMenu(host.window, cmd::menu::mi_encodings), nullptr);
    EXPECT_EQ(madeMenu(host.window, cmd::menu::mi_encodings)->title(), encoding);

    emit host.registry.menu(cmd::menu::mi_insert)->aboutToShow();
    QMenu* clips = madeMenu(host.window, cmd::menu::mi_clip);
    ASSERT_NE(clips, nullptr);
    EXPECT_TRUE(clips->actions().isEmpty());
    emit clips->aboutToShow();
    QStringList libraries;
    for (const QAction* a : clips->actions())
        if (a->property("nrvClipLibrary").toBool())
            libraries << a->text();
    EXPECT_EQ(libraries, QStringList{QStringLiteral("html")});
}

// Files the editor cannot address (sparse, 2.35 GB) are refused unread whichever way they come:
// dropped on the window, or asked for as a binary view (whose text is some five times the file).
TEST_F(WindowDocumentsTest, AFileTooBigForTheEditorIsRefusedWhenDroppedOrViewedAsBinary)
{
    const QString kept = writeFileBytes(dir.filePath(QStringLiteral("kept.txt")), "kept\n");
    ASSERT_TRUE(documents->workspace().opener().show(kept));
    const int tabsBefore = tabs->count();
    QFile huge(dir.filePath(QStringLiteral("huge.log")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(2'350'000'000LL));
    huge.close();

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(huge.fileName())});
    host.window.show();
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&host.window, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&host.window, &drop);
    for (int i = 0; i < 100 && documents->workspace().opener().backgroundOpens() > 0; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(tabs->count(), tabsBefore);
    EXPECT_TRUE(std::any_of(messages.shown.begin(), messages.shown.end(), [](const FakeMessages::Entry& m) {
        return m.kind == QStringLiteral("error") && m.text.contains(QStringLiteral("huge.log"))
            && m.text.contains(QStringLiteral("legfeljebb"));
    }));

    // 200 MB of bytes already make a view beyond the bound: refused, not asked about, before a
    // tab is given to it.
    messages.shown.clear();
    messages.answer = Answer::Yes;
    ASSERT_TRUE(huge.open(QIODevice::ReadWrite) && huge.resize(200'000'000LL));
    huge.close();
    DocumentsFeature feature(host, documents->workspace());
    EXPECT_FALSE(feature.openBinaryView(huge.fileName()));
    EXPECT_EQ(tabs->count(), tabsBefore);
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_EQ(messages.shown.last().kind, QStringLiteral("error"));
    EXPECT_TRUE(messages.shown.last().text.contains(QStringLiteral("huge.log")));
    EXPECT_EQ(documents->workspace().tabs().documentAt(-1)->path(), kept);
}
