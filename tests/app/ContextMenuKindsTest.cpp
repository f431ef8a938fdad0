// The shared context menu of the composed window: the items of every kind, in order, with their
// enabled and checked state, and the drop-downs of the tool-bar buttons. The table is what the
// window shows on a fresh start; a change of it is a change of behaviour.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>

#include "ComposedWindowTest.h"
#include "app/FeatureSet.h"
#include "editor/contextmenu/ContextMenuHost.h"

namespace {

// One line per item: its text, "-" for a separator, then " [off]" and " [x]" for a disabled or
// checked item. Machine-dependent folders are written as placeholders.
QStringList dump(const QMenu* menu)
{
    QStringList out;
    const QString home = QDir::toNativeSeparators(QDir::homePath());
    for (const QAction* a : menu->actions()) {
        QString line = a->isSeparator() ? QStringLiteral("-") : a->text();
        if (line == home)
            line = QStringLiteral("<home>");
        else if (QDir::isAbsolutePath(line))
            line = QStringLiteral("<folder>");
        if (!a->isEnabled())
            line += QStringLiteral(" [off]");
        if (a->isChecked())
            line += QStringLiteral(" [x]");
        out << line;
    }
    return out;
}

struct KindCase
{
    int kind;
    QStringList items;
};

// The main input of the kinds that take one.
QString listFor(int kind)
{
    switch (kind) {
    case 24:
        return QStringLiteral("0");
    case 27:
        return QStringLiteral("ftp.example.org");
    case 29:
        return QStringLiteral("Megnyitás|Letöltés");
    case 39:
        return QStringLiteral("http://127.0.0.1:9/a.zip");
    default:
        return {};
    }
}

} // namespace

using ContextMenuKindsTest = FullyComposedWindowTest;

TEST_F(ContextMenuKindsTest, EveryKindListsItsItemsInOrder)
{
    ContextMenuHost* menus = w.features().contextMenus;
    ASSERT_NE(menus, nullptr);
    w.show();
    // Kind 7's texts follow the clock and are checked by the model's own tests; 13 is the
    // reference menu's, which the help-files bar copies itself.
    const QList<KindCase> cases = {
#include "ContextMenuKinds.inc"
    };
    for (int kind = 0; kind <= 45; ++kind) {
        if (kind == 7)
            continue;
        const QString list = listFor(kind);
        menus->show(kind, {}, true, list, QStringLiteral("cel"));
        QStringList items = dump(menus->menu());
        menus->menu()->hide();
        QStringList expected;
        for (const KindCase& c : cases)
            if (c.kind == kind)
                expected = c.items;
        EXPECT_EQ(items, expected) << "kind " << kind << ": " << items.join(QStringLiteral(" | ")).toStdString();
    }
}

// The tool-bar buttons that drop down a kind list the same items as the shared menu does.
TEST_F(ContextMenuKindsTest, ButtonDropDownsListTheirKinds)
{
    ContextMenuHost* menus = w.features().contextMenus;
    w.show();
    for (auto [name, kind] : {std::pair{"misave1", 23}, std::pair{"TBSubmenuItem17", 6}, std::pair{"subrecenttool", 35},
                              std::pair{"subfiledown", 31}, std::pair{"TBSubmenuItem5", 15}}) {
        auto* dropDown = w.findChild<QMenu*>(QString::fromLatin1(name));
        ASSERT_NE(dropDown, nullptr) << name;
        emit dropDown->aboutToShow();
        menus->show(kind);
        menus->menu()->hide();
        EXPECT_EQ(dump(dropDown), dump(menus->menu())) << name;
    }
}
