#include "platform/DesktopFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

// A Windows monospace face that is not installed is drawn in the desktop's monospace font, in
// every style the editor asks for; one that is installed keeps its own name.
TEST(DesktopFonts, MissingWindowsMonospaceFacesTakeTheDesktopsFixedFont)
{
    const QString fixed = QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
    ASSERT_FALSE(fixed.isEmpty());
    DesktopFonts::substituteMissingWindowsFonts();
    for (const QString& family : DesktopFonts::windowsMonospaceFamilies()) {
        if (QFontDatabase::hasFamily(family)) {
            EXPECT_TRUE(QFont::substitutes(family).isEmpty()) << family.toStdString();
            continue;
        }
        for (const bool bold : {false, true})
            for (const bool italic : {false, true}) {
                QFont f(family, 10);
                f.setStyleHint(QFont::TypeWriter);
                f.setBold(bold);
                f.setItalic(italic);
                const QFontInfo info(f);
                EXPECT_EQ(info.family(), fixed) << family.toStdString() << bold << italic;
                EXPECT_TRUE(info.fixedPitch()) << family.toStdString();
            }
    }
}
