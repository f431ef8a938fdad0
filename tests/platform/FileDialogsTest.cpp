/*
 * Checks the helpers around the file dialogs: the filter strings, the forced extension and the
 * width of a shown dialog. The first test only compares returned strings and needs no window. The
 * second switches the fitting on before it shows a Qt dialog, then measures the columns of the
 * dialog's own tree view.
 */
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>

#include "platform/FileDialogs.h"

TEST(FileDialogs, FiltersAndForcedExtension)
{
    // Each filter is a pair of label and mask, and the mask serves as its own label. A catch-all
    // pair follows, so an empty mask leaves that pair alone.
    EXPECT_EQ(dialogFilterText(QStringLiteral("*.zip")), QStringLiteral("*.zip|*.zip|*.*|*.*"));
    EXPECT_EQ(dialogFilterText(QString()), QStringLiteral("*.*|*.*"));
    // Masks joined by a semicolon stay one entry; inside the brackets they are parted by blanks,
    // as Qt's name filters need.
    EXPECT_EQ(dialogNameFilters(QStringLiteral("*.htm;*.html")),
              (QStringList{QStringLiteral("*.htm;*.html (*.htm *.html)"), QStringLiteral("*.* (*)")}));
    struct Case
    {
        const char* name;
        const char* ext;
        const char* out;
    };
    // Only what follows the last dot of the file name is replaced: "/d/a.tar.gz" becomes
    // "/d/a.tar.zip", while the dot in the folder "/d.x" is left alone. The extension may come
    // with or without its dot, and an empty name or extension changes nothing.
    const Case cases[] = {
        {"/d/a.txt", ".zip", "/d/a.zip"},
        {"/d/a", "zip", "/d/a.zip"},
        {"/d.x/a", ".zip", "/d.x/a.zip"},
        {"/d/a.tar.gz", ".zip", "/d/a.tar.zip"},
        {"", ".zip", ""},
        {"/d/a.txt", "", "/d/a.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(forceExtension(QString::fromLatin1(c.name), QString::fromLatin1(c.ext)), QString::fromLatin1(c.out)) << c.name;
    // A missing initial folder gives empty at once, without a dialog.
    EXPECT_EQ(selectOpenFile(nullptr, QStringLiteral("/nonexistent/folder"), QStringLiteral("*.zip"), QString()), QString());
    EXPECT_EQ(selectSaveFile(nullptr, QStringLiteral("/nonexistent/folder"), QString(), QString()), QString());
}

// The open dialog showed "255...tes", "HT...nt" and "17 Dec...:47:08": shown, a file dialog is
// wide enough for its size, type and date columns.
TEST(FileDialogs, ADialogShownIsFittedToItsColumns)
{
    fitFileDialogsWhenShown();
    QFileDialog dialog;
    // The tree view looked up below belongs to Qt's own dialog; a native one would not offer it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(details, nullptr);
    const QFontMetrics metrics = dialog.fontMetrics();
    EXPECT_GE(details->header()->sectionSize(1), metrics.horizontalAdvance(QStringLiteral("255 bytes")));
    EXPECT_GE(details->header()->sectionSize(2), metrics.horizontalAdvance(QStringLiteral("HTML document")));
    EXPECT_GE(details->header()->sectionSize(3), metrics.horizontalAdvance(QStringLiteral("17 Dec 2026 10:47:08")));
    // The wanted width is capped by the screen: with 8-pixel characters it is 880, but on a screen
    // 800 wide only 720.
    EXPECT_GE(dialog.width(), std::min(metrics.averageCharWidth() * 110, dialog.screen()->availableGeometry().width() * 9 / 10));
}
