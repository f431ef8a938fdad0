// The main window's documents offscreen: the editors are document editors, files dropped on
// an editor open instead of being pasted as names, and the window presents the messages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "TestFiles.h"
#include "TestSupport.h"
#include "app/MainWindow.h"
#include "app/MainWindowCapabilities.h"
#include "documents/window/WindowDocuments.h"
#include "editor/lang/LangDefinitions.h"
#include "documents/model/Document.h"
#include "documents/window/DocumentWorkspace.h"
#include "core/Services.h"
#include "editor/control/DocEditor.h"

TEST(MainWindowDocuments, DroppedFilesOpenAndTheWindowPresentsMessages)
{
    TempProgramFolder folder;
    FakeSettings settings;
    LangDefinitions definitions;
    MainWindow w{definitions};
    w.show();
    ASSERT_NE(w.editorAt(-1), nullptr);
    EXPECT_FALSE(w.documents()->tabs().documentAt(-1)->hasFile()); // the start's empty document
    nrv::messages().showDocumentBar(-1, QStringLiteral("x"), MessageLevel::Information, 0);
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.html")), b = dir.filePath(QStringLiteral("b.html"));
    for (const QString& n : {a, b}) {
        QFile f(n);
        f.open(QIODevice::WriteOnly);
        f.write("<p>\xC3\xA1</p>\n");
    }
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)});
    QWidget* target = w.editorAt(-1)->viewport();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    // The first opens in place of the untouched new document, the second waits in a tab.
    ASSERT_EQ(w.tabWidget()->count(), 2);
    EXPECT_EQ(w.documents()->tabs().documentAt(-1)->path(), a);
    EXPECT_EQ(w.editorAt(-1)->text(), QStringLiteral("<p>\u00E1</p>\n"));
    EXPECT_EQ(w.documents()->tabs().editor(w.documents()->tabs().tabOfFile(b)), nullptr);
    EXPECT_EQ(w.activeFileName(), a);
}

// The modified state showed only in the status bar, the title named no document, and
// Ctrl+PgUp and Ctrl+PgDn did nothing.
TEST(MainWindowDocuments, TabShowedNoModifiedMarkAndTitleNoDocument)
{
    TempProgramFolder folder;
    FakeSettings settings;
    LangDefinitions definitions;
    MainWindow w{definitions};
    w.show();
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("index.html")), b = dir.filePath(QStringLiteral("b.html"));
    for (const QString& n : {a, b}) {
        QFile f(n);
        f.open(QIODevice::WriteOnly);
        f.write("<p></p>\n");
    }
    w.windowDocuments().openPassedFile(a, 1);
    w.windowDocuments().openPassedFile(b, 1);
    ASSERT_EQ(w.tabWidget()->count(), 2);
    w.tabWidget()->setCurrentIndex(w.documents()->tabs().tabOfFile(a));
    ASSERT_NE(w.editorAt(-1), nullptr);
    const int tab = w.tabWidget()->currentIndex();
    EXPECT_EQ(w.tabWidget()->tabText(tab), QStringLiteral("index.html"));
    EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("index.html - Norvane v"))) << w.windowTitle().toStdString();

    w.editorAt(-1)->insert(QStringLiteral("x"));
    EXPECT_EQ(w.tabWidget()->tabText(tab), QStringLiteral("index.html *"));
    w.editorAt(-1)->setModified(false);
    EXPECT_EQ(w.tabWidget()->tabText(tab), QStringLiteral("index.html"));

    // Round at the ends, from the editor.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.editorAt(-1)->setFocus();
    QTest::keyClick(w.editorAt(-1)->focusProxy(), Qt::Key_PageDown, Qt::ControlModifier);
    const int after = w.tabWidget()->currentIndex();
    EXPECT_NE(after, tab);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.editorAt(-1)->focusProxy(), Qt::Key_PageUp,
                    Qt::ControlModifier);
    EXPECT_EQ(w.tabWidget()->currentIndex(), tab);
    EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("index.html - "))) << w.windowTitle().toStdString();
}

// A page a wizard wrote opens in the encoding it was written in, also when its bytes are plain
// ASCII, which would read as the 8-bit page.
TEST(MainWindowDocuments, AWrittenPageOpensInItsEncoding)
{
    TempProgramFolder folder;
    FakeSettings settings;
    LangDefinitions definitions;
    MainWindow w{definitions};
    w.show();
    QTemporaryDir dir;
    const QString page = writeFileBytes(dir.filePath(QStringLiteral("oldal.html")), "<html><head>\n</head>\n</html>\n");
    w.capabilities().openWrittenFile(page, Encoding(Encoding::Utf8, false));
    ASSERT_EQ(w.activeFileName(), page);
    EXPECT_EQ(w.documents()->tabs().documentAt(-1)->encoding(), Encoding(Encoding::Utf8, false));
}
