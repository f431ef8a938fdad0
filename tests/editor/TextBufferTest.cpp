// The text of a document apart from its views: what it reads with and without an editor, and
// its revision, which grows with every change however it is made, and with nothing else.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <functional>

#include "editor/control/DocEditor.h"
#include "editor/control/EditorLook.h"
#include "editor/control/TextBuffer.h"

namespace {
void type(DocEditor& editor, const QString& text)
{
    QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, text);
    editor.typeKey(&e);
}
} // namespace

TEST(TextBuffer, RevisionGrowsWithEveryChangeAndOnlyThen)
{
    TextBuffer text;
    DocEditor first, second;
    first.setBuffer(text);
    second.setBuffer(text);
    text.setText(QStringLiteral("abc\ndef\nghi"));
    const struct
    {
        const char* what;
        std::function<void()> act;
        bool changes;
    } steps[] = {
        {"a typed key", [&] { type(first, QStringLiteral("x")); }, true},
        {"a key typed in the other view", [&] { type(second, QStringLiteral("y")); }, true},
        {"the caret moved",
         [&] {
             first.setCaretXY({2, 2});
         },
         false},
        {"a selection", [&] { first.selectRange(0, 3); }, false},
        {"the selection replaced", [&] { first.replaceSelectedText(QStringLiteral("Z")); }, true},
        {"undo", [&] { first.undo(); }, true},
        {"redo", [&] { first.redo(); }, true},
        {"an edit inside an update bracket",
         [&] {
             first.beginUpdate();
             first.insert(QStringLiteral("q"));
             first.endUpdate();
         },
         true},
        {"an update bracket that changes nothing",
         [&] {
             first.beginUpdate();
             first.setCaretXY({1, 1});
             first.endUpdate();
         },
         true}, // counted as a change: a bracket is not looked into
        {"scrolling and the look",
         [&] {
             first.setTopLine(2);
             first.look().setWordWrap(true);
         },
         false},
        {"a line set by a command", [&] { text.setLineText(1, QStringLiteral("new")); }, true},
        {"a literal replace-all",
         [&] { text.replaceLiteralMatches(0, text.textLength(), QStringLiteral("e"), QStringLiteral("E"), Qt::CaseSensitive); }, true},
        {"a load", [&] { text.load(QByteArray("fresh\ntext")); }, true},
    };
    for (const auto& s : steps) {
        const quint64 before = text.revision();
        s.act();
        if (s.changes)
            EXPECT_GT(text.revision(), before) << s.what;
        else
            EXPECT_EQ(text.revision(), before) << s.what;
    }
}

// Without an editor the buffer reads and writes through a hidden view of its own, and counts
// its changes all the same; an editor that shows it later shows that text.
TEST(TextBuffer, ReadsWritesAndCountsWithoutAView)
{
    TextBuffer text;
    text.load(QByteArray("l1\nl2 \xC3\xA1rv\xC3\xADz\nl3"));
    quint64 revision = text.revision();
    EXPECT_EQ(text.lineCount(), 3);
    EXPECT_EQ(text.lineText(2), QStringLiteral("l2 árvíz"));
    EXPECT_EQ(text.coordFromIndex(text.indexFromCoord({4, 2})), (BufferCoord{4, 2}));
    EXPECT_EQ(text.wordAt({6, 2}), QStringLiteral("árvíz"));
    EXPECT_EQ(text.revision(), revision);
    text.replaceRange(text.indexFromCoord({4, 2}), 5, QStringLiteral("tűz"));
    EXPECT_GT(text.revision(), revision);
    revision = text.revision();
    text.setBookmark(1, {2, 3});
    text.replace(0, 0, "l0\n");
    EXPECT_GT(text.revision(), revision);
    EXPECT_EQ(text.bookmark(1), (BufferCoord{2, 4})); // the mark followed its line down

    DocEditor editor;
    editor.setBuffer(text);
    EXPECT_EQ(editor.buffer().text(), QStringLiteral("l0\nl1\nl2 tűz\nl3"));
    EXPECT_EQ(&editor.buffer(), &text);
}

TEST(TextBuffer, ReadOnlyIsTheTextsInEveryView)
{
    TextBuffer text;
    EXPECT_FALSE(text.isReadOnly()); // never shown, never made read-only
    text.setText(QStringLiteral("a"));
    DocEditor first;
    DocEditor second;
    first.setBuffer(text);
    second.setBuffer(text);
    first.setReadOnly(true);
    EXPECT_TRUE(text.isReadOnly());
    EXPECT_TRUE(second.isReadOnly());
    second.setReadOnly(false);
    EXPECT_FALSE(text.isReadOnly());
    EXPECT_FALSE(first.isReadOnly());
}
