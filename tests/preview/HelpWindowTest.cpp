#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QUrl>

#include "TestSupport.h"
#include "preview/help/HelpWindow.h"

// The window shows the list of a category and, closed, keeps what the user left in it: an added
// page joins the book, the page shown last becomes the default, a removed saved page loses its file.
TEST(HelpWindow, ClosingKeepsTheShownListInTheBook)
{
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    QDir().mkpath(folder.file("WebHelp"));
    const QString saved = writeFileBytes(folder.file("WebHelp/HEAD_1.htm"), "<p>saved</p>");
    const QString first = QUrl::fromLocalFile(writeFileBytes(folder.file("a.html"), "<p>a</p>")).toString();
    const QString second = QUrl::fromLocalFile(writeFileBytes(folder.file("b.html"), "<p>b</p>")).toString();
    HelpAddressBook book;
    book.parse({"[HEAD]", "|" + first, "HEAD 1"});
    ASSERT_TRUE(book.save(HelpWindow::bookPath(), HelpWindow::savedPagesFolder()));

    HelpWindow window(nullptr, {});
    window.showCategory("head");
    EXPECT_EQ(window.listedEntries(), QStringList({first, "HEAD 1"}));
    EXPECT_EQ(window.addressBox()->currentText(), first);
    window.addressBox()->removeItem(1);
    window.addressBox()->addItem(second);
    window.addressBox()->setEditText(second);
    window.close();

    HelpAddressBook written;
    ASSERT_TRUE(written.load(HelpWindow::bookPath()));
    EXPECT_EQ(written.lines(), QStringList({"[HEAD]", first, "|" + second}));
    EXPECT_FALSE(QFile::exists(saved));
}

TEST(HelpWindow, EmptyCategorySearchesTheWebAndMissingSavedPageIsOffered)
{
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    HelpWindow window(nullptr, {});
    window.showCategory("BODY");
    EXPECT_TRUE(window.listedEntries().isEmpty());
    EXPECT_TRUE(window.addressBox()->currentText().contains("BODY"));

    window.addressBox()->addItem("BODY 2");
    messages.answer = Answer::Yes;
    window.addressOf("BODY 2");
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_TRUE(messages.shown.last().text.contains(QDir::toNativeSeparators(folder.file("WebHelp/BODY_2.htm"))));
    EXPECT_TRUE(window.listedEntries().isEmpty());
    window.hide();
}

TEST(HelpWindow, AddAndRemoveShowOnlyWhileTheWindowIsVisible)
{
    TempProgramFolder folder;
    FakeSettings settings;
    HelpWindow window(nullptr, {});
    QMenu* menu = window.pageMenu();
    emit menu->aboutToShow();
    const auto visible = [menu](const char* name) {
        for (QAction* a : menu->actions())
            if (a->objectName() == QLatin1String(name))
                return a->isVisible();
        return false;
    };
    EXPECT_FALSE(visible("mi_webhelpadd"));
    window.show();
    emit menu->aboutToShow();
    EXPECT_TRUE(visible("mi_webhelpadd"));
    EXPECT_TRUE(visible("mi_webhelpdel"));
    window.hide();
}
