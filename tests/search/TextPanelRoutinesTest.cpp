// Routines of the text tools' panels: the truncation choice of the row editing, the print
// preview's zoom.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QRadioButton>

#include "PanelTestSupport.h"
#include "search/panels/TextPanelRoutines.h"

namespace {
// Parents the widget to the panel, so Qt deletes it with the panel, and gives it its object name.
template <typename T> T* add(QWidget* parent, const char* name)
{
    auto w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}
} // namespace

TEST(TextPanelRoutines, TruncationChoiceOnlyWhileTheDialogIsShown)
{
    PanelTestHost host;
    InputPanel* p = host.add(QStringLiteral("pszovegkezeles"), new InputPanel(host));
    auto grp = add<QGroupBox>(p, "grp_str2");
    grp->setCheckable(true);
    grp->setChecked(false);
    auto upTo = add<QRadioButton>(grp, "chk_str9");
    auto edge = add<QRadioButton>(grp, "chk_str12");
    chooseFirstTruncation(host); // filled by code while hidden
    // The host has not been shown yet, so the choice must leave the group unchecked.
    EXPECT_FALSE(grp->isChecked());
    host.show();
    chooseSecondTruncation(host);
    EXPECT_TRUE(grp->isChecked());
    EXPECT_TRUE(edge->isChecked());
    chooseFirstTruncation(host);
    // Radio buttons under one parent exclude each other, so this also means the second one went
    // off.
    EXPECT_TRUE(upTo->isChecked());
    host.hide();
}

TEST(TextPanelRoutines, PrintPreviewZoom)
{
    // The rows fit doubling and halving within 25 to 400: 300 stops at 400, 30 at 25, and 51
    // halves to 25 in whole numbers. With whole set, 75 gives 100, not 150.
    const struct
    {
        int zoom;
        bool left;
        bool whole;
        int out;
    } zooms[] = {
        {300, true, false, 400}, {30, false, false, 25}, {100, false, false, 50}, {75, true, true, 100}, {51, false, false, 25},
    };
    for (const auto& z : zooms)
        EXPECT_EQ(printPreviewZoom(z.zoom, z.left, z.whole), z.out) << z.zoom;
}
