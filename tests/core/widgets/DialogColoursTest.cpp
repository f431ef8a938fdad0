// The colour dialog's own colours wait for the first colour dialog, then are the dialog's.
#include <gtest/gtest.h>

#include <QColorDialog>

#include "core/widgets/DialogColours.h"

TEST(DialogColours, WaitForTheFirstDialogThenAreTheDialogs)
{
    const QColor loaded(0x12, 0x34, 0x56);
    DialogColours::setColour(3, loaded);
    EXPECT_EQ(DialogColours::colour(3), loaded);
    EXPECT_EQ(DialogColours::colour(4), QColor(Qt::white)); // as the dialog starts
    EXPECT_EQ(QColorDialog::customColor(3), QColor(Qt::white));

    DialogColours::toDialog();
    EXPECT_EQ(QColorDialog::customColor(3), loaded);
    EXPECT_EQ(QColorDialog::customColor(4), QColor(Qt::white));
    DialogColours::setColour(5, Qt::red);
    EXPECT_EQ(QColorDialog::customColor(5), QColor(Qt::red));
    QColorDialog::setCustomColor(6, Qt::blue); // picked in a dialog
    EXPECT_EQ(DialogColours::colour(6), QColor(Qt::blue));
    // A second hand-over does not overwrite what the dialog has since.
    DialogColours::toDialog();
    EXPECT_EQ(QColorDialog::customColor(6), QColor(Qt::blue));
    EXPECT_FALSE(DialogColours::colour(DialogColours::kCount).isValid());
}
