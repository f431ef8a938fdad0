// A style picture made on first use draws as the style's own icon, at every size and scale a
// tool bar or menu asks for.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include "core/widgets/StyleIcon.h"

TEST(StyleIcon, DrawsAsTheStylesOwnIcon)
{
    for (const QStyle::StandardPixmap which : {QStyle::SP_DirLinkIcon, QStyle::SP_BrowserReload, QStyle::SP_TrashIcon}) {
        SCOPED_TRACE(int(which));
        const QIcon lazy = lazyStyleIcon(which);
        const QIcon own = QApplication::style()->standardIcon(which);
        EXPECT_FALSE(lazy.isNull());
        for (const int size : {16, 22, 32}) {
            EXPECT_EQ(lazy.pixmap(size, size).toImage(), own.pixmap(size, size).toImage());
            EXPECT_EQ(lazy.pixmap(QSize(size, size), 2.0).toImage(), own.pixmap(QSize(size, size), 2.0).toImage());
        }
        // A copy (as QAction keeps one) draws the same.
        const QIcon copy = lazy;
        QImage drawn(24, 24, QImage::Format_ARGB32_Premultiplied), expected(drawn);
        drawn.fill(Qt::transparent);
        expected.fill(Qt::transparent);
        QPainter(&drawn).drawPixmap(0, 0, copy.pixmap(24, QIcon::Disabled));
        QPainter(&expected).drawPixmap(0, 0, own.pixmap(24, QIcon::Disabled));
        EXPECT_EQ(drawn, expected);
    }
}

// A picture made on first use stays in a copy made after it: a copy that is changed is a new
// engine, and the maker ran already.
TEST(StyleIcon, MadeIconKeepsItsPictureInACopyMadeAfterIt)
{
    int made = 0;
    const QIcon lazy = lazyIcon([&made] {
        ++made;
        return QApplication::style()->standardIcon(QStyle::SP_TrashIcon);
    });
    const QImage first = lazy.pixmap(16, 16).toImage();
    ASSERT_FALSE(first.isNull());
    QIcon copy = lazy;
    copy.addPixmap(QPixmap(1, 1), QIcon::Disabled); // the change parts the copy from the original
    EXPECT_EQ(copy.pixmap(16, 16).toImage(), first);
    EXPECT_EQ(made, 1);
}
