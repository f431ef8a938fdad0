// The main window's documents offscreen: the editors are document editors, files dropped on
// an editor open instead of being pasted as names, and the window presents the messages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrl>

#include "TestSupport.h"
#include "app/TfrmMain.h"
#include "documents/Document.h"
#include "documents/DocumentWorkspace.h"
#include "core/Services.h"

TEST(MainWindowDocuments, DroppedFilesOpenAndTheWindowPresentsMessages)
{
    TempProgramFolder folder;
    FakeSettings settings;
    TfrmMain w;
    w.show();
    ASSERT_NE(w.Html(-1), nullptr);
    EXPECT_FALSE(w.Documents()->tabs().documentAt(-1)->hasFile());   // the start's empty document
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
    QWidget* target = w.Html(-1)->viewport();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    // The first opens in place of the untouched new document, the second waits in a tab.
    ASSERT_EQ(w.Page()->count(), 2);
    EXPECT_EQ(w.Documents()->tabs().documentAt(-1)->path(), a);
    EXPECT_EQ(w.Html(-1)->text(), QStringLiteral("<p>\u00E1</p>\n"));
    EXPECT_EQ(w.Documents()->tabs().editor(w.Documents()->tabs().tabOfFile(b)), nullptr);
    EXPECT_EQ(w.ActiveFileName(), a);
}
