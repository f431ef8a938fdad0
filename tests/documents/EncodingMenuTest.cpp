#include <gtest/gtest.h>

#include <QAction>
#include <QFile>

#include "WorkspaceFixture.h"
#include "documents/model/Document.h"
#include "documents/menus/EncodingMenu.h"
#include "documents/load/TabOpener.h"
#include "documents/save/SaveCommands.h"
#include "editor/control/DocEditor.h"

namespace {
struct EncodingMenuFixture : WorkspaceFixture
{
    QAction ansi{QStringLiteral("ANSI")}, utf8{QStringLiteral("UTF-8")}, unicode{QStringLiteral("UNICODE")},
        manual{QStringLiteral("Újraolvasás a megadottal")};
    QStringList reloads;
    EncodingMenu menu{
        {{&ansi, Encoding(Encoding::Ansi, false)}, {&utf8, Encoding(Encoding::Utf8, true)}, {&unicode, Encoding(Encoding::Utf16Le, true)}},
        &manual,
        nullptr,
        ws.documents()};
    QMetaObject::Connection reloading = QObject::connect(&menu, &EncodingMenu::reloadWanted, [this](Document* d, Encoding encoding) {
        reloads << encoding.name();
        ws.opener().reload(*d, encoding.name());
    });

    QByteArray bytesOf(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};
} // namespace

// Choosing UNICODE and saving kept UTF-8 with its mark, and no item showed a tick.
TEST(EncodingMenu, ChosenEncodingWasNotWrittenAndNotTicked)
{
    EncodingMenuFixture f;
    const QString path = f.file(QStringLiteral("a.html"), "\xEF\xBB\xBF<p>x</p>\n");
    ASSERT_TRUE(f.show(path));
    Document* d = f.active();
    ASSERT_NE(d, nullptr);
    f.menu.showEncoding(d->encoding());
    EXPECT_TRUE(f.utf8.isChecked());

    f.unicode.trigger();
    EXPECT_EQ(d->encoding().name(), QStringLiteral("UNICODE"));
    EXPECT_TRUE(f.unicode.isChecked());
    EXPECT_FALSE(f.utf8.isChecked());
    EXPECT_TRUE(d->isModified());
    ASSERT_TRUE(SaveCommands(f.ws.documents(), f.dialogs).save());
    EXPECT_TRUE(f.bytesOf(path).startsWith(QByteArray("\xFF\xFE<\0p\0", 6)));
    EXPECT_TRUE(f.reloads.isEmpty());

    // ANSI text that the code page cannot hold is saved as UTF-8: the tick follows.
    f.ansi.trigger();
    f.tabs.editor(-1)->insert(QString::fromUtf16(u"\u4E2D"));
    ASSERT_TRUE(SaveCommands(f.ws.documents(), f.dialogs).save());
    EXPECT_EQ(d->encoding().name(), QStringLiteral("UTF-8"));
    EXPECT_TRUE(f.utf8.isChecked());
    EXPECT_FALSE(f.ansi.isChecked());

    // An encoding without an item (read by detection) ticks none.
    f.menu.showEncoding(Encoding(Encoding::Utf32Le, true));
    EXPECT_FALSE(f.ansi.isChecked() || f.utf8.isChecked() || f.unicode.isChecked());
}

TEST(EncodingMenu, ReloadInTheChosenEncodingAsksFirstOnAModifiedDocument)
{
    EncodingMenuFixture f;
    const QString path = f.file(QStringLiteral("b.txt"), "\xC3\xA1\n");
    ASSERT_TRUE(f.show(path));
    Document* d = f.active();
    ASSERT_NE(d, nullptr);
    const QString read = d->text();
    f.tabs.editor(-1)->insert(QStringLiteral("z"));

    // No to losing the changes: the next choice is a save encoding again.
    f.messages.answer = Answer::No;
    f.manual.trigger();
    EXPECT_FALSE(f.menu.reloadArmed());
    EXPECT_FALSE(f.manual.isChecked());
    f.ansi.trigger();
    EXPECT_TRUE(f.reloads.isEmpty());
    EXPECT_EQ(d->encoding().name(), QStringLiteral("ANSI"));
    EXPECT_TRUE(d->isModified());

    // Yes: the choice reads the bytes again in that encoding and the changes go.
    f.messages.answer = Answer::Yes;
    f.manual.trigger();
    EXPECT_TRUE(f.menu.reloadArmed());
    EXPECT_TRUE(f.manual.isChecked());
    f.utf8.trigger();
    EXPECT_EQ(f.reloads, QStringList{QStringLiteral("UTF-8")});
    EXPECT_FALSE(f.menu.reloadArmed());
    EXPECT_FALSE(f.manual.isChecked());
    EXPECT_FALSE(d->isModified());
    EXPECT_EQ(d->text(), read);
    f.ansi.trigger(); // armed once only: this one is a save encoding
    EXPECT_EQ(f.reloads.size(), 1);
}
