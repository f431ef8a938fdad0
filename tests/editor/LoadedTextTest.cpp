#include <gtest/gtest.h>

#include "ScintillaOf.h"
#include "editor/control/DocEditor.h"

// A loaded text leaves the editor's insertion room where the caret starts, so the first key at
// the top does not move the whole text first; the load itself stays out of the undo history.
TEST(LoadedText, TheFirstKeyAtTheTopMovesNothing)
{
    DocEditor ed;
    QByteArray text;
    for (int i = 0; i < 1000; ++i)
        text += "\xC3\xA1rv\xC3\xADzt\xC5\xB1r\xC5\x91 line\n";
    ed.loadText(text);
    using B = QsciScintillaBase;
    EXPECT_EQ(sci(ed).SendScintilla(B::SCI_GETGAPPOSITION), 0);
    EXPECT_EQ(ed.textBytes(), text);
    EXPECT_FALSE(ed.modified());
    EXPECT_FALSE(sci(ed).SendScintilla(B::SCI_CANUNDO));
    EXPECT_EQ(sci(ed).SendScintilla(B::SCI_GETCURRENTPOS), 0);
}
