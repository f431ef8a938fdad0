#include <gtest/gtest.h>

#include <QFile>
#include <QMainWindow>

#include "WorkspaceFixture.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "documents/model/Document.h"
#include "documents/menus/EncodingMenu.h"
#include "documents/load/TabOpener.h"
#include "documents/save/SaveCommands.h"
#include "editor/control/DocEditor.h"

namespace {
// The encoding commands as switches of the table; only the menu's opening makes them QActions.
struct Commands
{
    QMainWindow window;
    ActionRegistry registry;
    Commands()
    {
        registry.build(&window,
                       QStringLiteral("M\tmi_encodings\tKódolás\n"
                                      "A\tmienc1\tANSI\t\t\tc\t\tdocuments\n"
                                      "A\tmienc2\tUTF-8\t\t\tc\t\tdocuments\n"
                                      "A\tmienc4\tUNICODE\t\t\tc\t\tdocuments\n"
                                      "A\tmi_encmanual\tÚjraolvasás a megadottal\t\t\tc\t\tdocuments\n"
                                      "E\n"));
    }
};

struct EncodingMenuFixture : WorkspaceFixture
{
    Commands commands;
    ActionRegistry& actions = commands.registry;
    QStringList reloads;
    EncodingMenu menu{actions,
                      {{cmd::mienc1, Encoding(Encoding::Ansi, false)},
                       {cmd::mienc2, Encoding(Encoding::Utf8, true)},
                       {cmd::mienc4, Encoding(Encoding::Utf16Le, true)}},
                      cmd::mi_encmanual,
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
    EXPECT_TRUE(f.actions.isChecked(cmd::mienc2));

    f.actions.trigger(cmd::mienc4);
    EXPECT_EQ(d->encoding().name(), QStringLiteral("UNICODE"));
    EXPECT_TRUE(f.actions.isChecked(cmd::mienc4));
    EXPECT_FALSE(f.actions.isChecked(cmd::mienc2));
    EXPECT_TRUE(d->isModified());
    ASSERT_TRUE(SaveCommands(f.ws.documents(), f.dialogs).save());
    EXPECT_TRUE(f.bytesOf(path).startsWith(QByteArray("\xFF\xFE<\0p\0", 6)));
    EXPECT_TRUE(f.reloads.isEmpty());

    // ANSI text that the code page cannot hold is saved as UTF-8: the tick follows.
    f.actions.trigger(cmd::mienc1);
    f.tabs.editor(-1)->insert(QString::fromUtf16(u"\u4E2D"));
    ASSERT_TRUE(SaveCommands(f.ws.documents(), f.dialogs).save());
    EXPECT_EQ(d->encoding().name(), QStringLiteral("UTF-8"));
    EXPECT_TRUE(f.actions.isChecked(cmd::mienc2));
    EXPECT_FALSE(f.actions.isChecked(cmd::mienc1));

    // An encoding without an item (read by detection) ticks none.
    f.menu.showEncoding(Encoding(Encoding::Utf32Le, true));
    EXPECT_FALSE(f.actions.isChecked(cmd::mienc1) || f.actions.isChecked(cmd::mienc2) || f.actions.isChecked(cmd::mienc4));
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
    f.actions.trigger(cmd::mi_encmanual);
    EXPECT_FALSE(f.menu.reloadArmed());
    EXPECT_FALSE(f.actions.isChecked(cmd::mi_encmanual));
    f.actions.trigger(cmd::mienc1);
    EXPECT_TRUE(f.reloads.isEmpty());
    EXPECT_EQ(d->encoding().name(), QStringLiteral("ANSI"));
    EXPECT_TRUE(d->isModified());

    // Yes: the choice reads the bytes again in that encoding and the changes go.
    f.messages.answer = Answer::Yes;
    f.actions.trigger(cmd::mi_encmanual);
    EXPECT_TRUE(f.menu.reloadArmed());
    EXPECT_TRUE(f.actions.isChecked(cmd::mi_encmanual));
    f.actions.trigger(cmd::mienc2);
    EXPECT_EQ(f.reloads, QStringList{QStringLiteral("UTF-8")});
    EXPECT_FALSE(f.menu.reloadArmed());
    EXPECT_FALSE(f.actions.isChecked(cmd::mi_encmanual));
    EXPECT_FALSE(d->isModified());
    EXPECT_EQ(d->text(), read);
    f.actions.trigger(cmd::mienc1); // armed once only: this one is a save encoding
    EXPECT_EQ(f.reloads.size(), 1);
}
