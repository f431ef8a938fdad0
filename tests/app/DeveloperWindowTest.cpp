/*
 * Drives the developer window through its memo, feeding it one assignment line at a time and
 * reading the result back from real widgets. A line names a window, optionally a component on it,
 * then a property and a value after ":=". The window finds its targets through the table built on
 * the main widget, and the same property setter is also called directly to see which values it
 * refuses.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>

#include "TestSupport.h"
#include "app/frame/DeveloperWindow.h"
#include "core/windows/WindowTable.h"

TEST(DeveloperWindow, LinesSetPropertiesOfNamedWindowsAndComponents)
{
    FakeMessages messages;
    QWidget main;
    main.setObjectName("frmMain");
    auto* label = new QLabel("régi", &main);
    label->setObjectName("Button2");
    WindowTable table(&main);
    DeveloperWindow debug(table);

    // The value holds a full stop itself, so only the part before ":=" may be split at dots.
    debug.memo()->setPlainText("frmMain.windowTitle:=Új cím. Pont");
    EXPECT_TRUE(debug.runCurrentLine());
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Új cím. Pont"));

    // Differs in case from the object names frmMain and Button2, yet must reach the label.
    debug.memo()->setPlainText("FRMMAIN.button2.text:=új");
    EXPECT_TRUE(debug.runCurrentLine());
    EXPECT_EQ(label->text(), QStringLiteral("új"));
    // The grid lists the simple properties; flags (the alignment) are neither listed nor set.
    bool listsText = false, listsAlignment = false;
    for (int r = 0; r < debug.grid()->rowCount(); ++r) {
        listsText |= debug.grid()->item(r, 0)->text() == QLatin1String("text");
        listsAlignment |= debug.grid()->item(r, 0)->text() == QLatin1String("alignment");
    }
    EXPECT_TRUE(listsText);
    EXPECT_FALSE(listsAlignment);
    QString error;
    EXPECT_FALSE(PropertyInspector::setProperty(label, "alignment", "AlignLeft", &error));
    EXPECT_FALSE(PropertyInspector::setProperty(label, "wordWrap", "maybe", &error));
    EXPECT_TRUE(PropertyInspector::setProperty(label, "wordWrap", "true", &error));
    EXPECT_TRUE(label->wordWrap());

    // A missing component is said and nothing changes.
    debug.memo()->setPlainText("frmMain.Missing.text:=x");
    EXPECT_FALSE(debug.runCurrentLine());
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_EQ(label->text(), QStringLiteral("új"));
}
