#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "utils/Encoding.h"

TEST(Encoding, OneMappingBetweenValueAndStoredName)
{
    struct Case
    {
        Encoding encoding;
        const char* name;
    };
    const Case cases[] = {
        {{Encoding::Ansi, false}, "ANSI"},
        {{Encoding::Utf8, true}, "UTF-8"},
        {{Encoding::Utf8, false}, "UTF-8  [-BOM]"},
        {{Encoding::Utf16Le, true}, "UNICODE"},
        {{Encoding::Utf16Le, false}, "UNICODE  [-BOM]"},
        {{Encoding::Utf16Be, true}, "BIG-ENDIAN"},
        {{Encoding::Utf32Le, true}, "UTF-32"},
        {{Encoding::Utf32Be, false}, "UTF-32BE  [-BOM]"},
        {{Encoding::Utf7, true}, "UTF-7"},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(c.encoding.name(), name);
        EXPECT_EQ(Encoding::named(name), c.encoding) << c.name;
        EXPECT_EQ(Encoding::named(name.toLower()), c.encoding) << c.name; // the reader's lower-case names
    }
    // ANSI has no mark to drop; a batch argument may leave out the blanks; anything else is ANSI.
    EXPECT_EQ(Encoding::named(u"ANSI  [-BOM]"), Encoding(Encoding::Ansi, false));
    EXPECT_EQ(Encoding::named(u"utf-8[-bom]"), Encoding(Encoding::Utf8, false));
    EXPECT_EQ(Encoding::named(u"iso-8859-2"), Encoding());
    EXPECT_FALSE(Encoding(Encoding::Ansi, true).bom);
    // Records of earlier versions name UTF-16 BE with the old misspelling.
    EXPECT_EQ(Encoding::named(u"BIG-EDIAN  [-BOM]"), Encoding(Encoding::Utf16Be, false));
}
