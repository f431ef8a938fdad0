// Reading a document's text again in another code page: the conversion through the bytes of
// the first page, refused when anything would be lost, and the panel that runs it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include "PanelTestSupport.h"
#include "TestSupport.h"
#include "editor/control/DocEditor.h"
#include "html/convert/CodePagePanel.h"
#include "html/convert/CodePages.h"
#include "platform/TextCodec.h"

namespace {
const QString kWord = QStringLiteral("árvíztűrő fúrógép"); // every CP852 byte of it stands for a CP1250 character

// The word's CP852 bytes as a reader taking them for CP1250 shows them.
QString misreadAs1250()
{
    QByteArray bytes;
    EXPECT_TRUE(TextCodec(QStringLiteral("CP852")).encode(kWord, bytes));
    return TextCodec(QStringLiteral("CP1250")).decode(bytes);
}
} // namespace

TEST(CodePages, RereadRecoversTextAndRefusesLosses)
{
    const QString shown = misreadAs1250();
    ASSERT_NE(shown, kWord);
    EXPECT_EQ(CodePages::reread(shown, 1250, 852), kWord);
    EXPECT_EQ(CodePages::reread(kWord, 852, 852), kWord);

    QString error;
    // "€" has no CP852 byte.
    EXPECT_EQ(CodePages::reread(QStringLiteral("a€"), 852, 1250, &error), std::nullopt);
    EXPECT_TRUE(error.contains(QStringLiteral("852"))) << error.toStdString();
    // CP437's "ÿ" is the byte 0x98, which is no CP1250 character.
    const QString hole = TextCodec(QStringLiteral("CP437")).decode(QByteArray("\x98"));
    EXPECT_EQ(CodePages::reread(hole, 437, 1250, &error), std::nullopt);
    EXPECT_EQ(CodePages::reread(kWord, 852, 99999, &error), std::nullopt);

    EXPECT_EQ(CodePages::numberOf(QStringLiteral("037 - IBM037 - IBM EBCDIC US-Canada")), 37);
    EXPECT_EQ(CodePages::numberOf(QStringLiteral("abc - x")), std::nullopt);
    EXPECT_EQ(CodePages::systemCodePage(), 1250);
}

TEST(CodePages, PanelConvertsInOneUndoStepKeepingTheCaret)
{
    FakeSettings settings;
    FakeMessages messages;
    FakeDocument document;
    DocEditor editor;
    document.documents = 1;
    document.editorWidget = &editor;
    QString stored;
    QList<int> recorded;
    PanelRegistry registry;
    registerCodePagePanel(registry, document, {[&stored] { return stored; }, [&recorded](int page) { recorded << page; }});
    PanelTestHost host;
    host.createFrom(registry);
    auto* panel = qobject_cast<CodePagePanel*>(host.panel(QStringLiteral("pCodepage")));
    ASSERT_NE(panel, nullptr);
    auto* from = host.findChild<QComboBox*>(QStringLiteral("lstcp1"));
    auto* to = host.findChild<QComboBox*>(QStringLiteral("lstcp2"));

    // Nothing stored: the system's page, and its button chooses it as the target.
    panel->prepareToShow();
    EXPECT_EQ(CodePages::numberOf(from->currentText()), 1250);
    EXPECT_EQ(host.findChild<QPushButton*>(QStringLiteral("btn_cp1"))->text(), QStringLiteral("1250"));
    host.findChild<QPushButton*>(QStringLiteral("btn_cp1"))->click();
    EXPECT_EQ(CodePages::numberOf(to->currentText()), 1250);

    editor.setText(misreadAs1250() + QStringLiteral("\nsecond"));
    editor.setCaretXY({3, 2});
    // The same page twice changes nothing.
    EXPECT_FALSE(panel->convert());
    EXPECT_TRUE(recorded.isEmpty());

    to->setCurrentIndex(to->findText(QStringLiteral("852 - "), Qt::MatchStartsWith));
    EXPECT_TRUE(panel->convert());
    EXPECT_EQ(editor.text(), kWord + QStringLiteral("\nsecond"));
    EXPECT_EQ(editor.caretXY(), (BufferCoord{3, 2}));
    EXPECT_EQ(recorded, QList<int>{852});
    editor.undo();
    EXPECT_EQ(editor.text(), misreadAs1250() + QStringLiteral("\nsecond"));

    // A stored page is the starting one next time.
    stored = QStringLiteral("852");
    panel->prepareToShow();
    EXPECT_EQ(CodePages::numberOf(from->currentText()), 852);
}
