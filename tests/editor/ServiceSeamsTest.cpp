/*
 * Checks how the editor and its tools reach the rest of the program through the nrv service
 * accessors, with fakes standing in for the real services. A fake answers from its construction to
 * the end of its scope, so the order of the blocks matters. The other tests cover replacing and
 * pasting through the core, and the rules for bracket partners and delimiters.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>

#include "ServiceFakes.h"
#include "TestSupport.h"
#include "editor/control/DocEditor.h"
#include "editor/control/PlainSearchEngine.h"

TEST(ServiceSeams, FakesRegisterWhileTheyLive)
{
    {
        FakeHtmlTools html;
        FakeCore core;
        nrv::htmlTools().KodBeszur(QStringLiteral("<b></b>"), 4, true);
        EXPECT_EQ(html.calls, (QStringList{"KodBeszur(<b></b>,4,1)"}));
        core.closingFlag = true;
        EXPECT_TRUE(nrv::core().closing());
    }
    // With the fakes gone, the accessors still work and give neutral answers: false, null, an
    // empty string or the text passed in.
    EXPECT_FALSE(nrv::core().closing());
    EXPECT_EQ(nrv::htmlTools().GC(39), QString());
    EXPECT_EQ(nrv::files().remoteActive(true), nullptr);
    EXPECT_EQ(nrv::preview().Teszt(-1), nullptr);
    EXPECT_EQ(nrv::toolWindows().mi_colorpickExecute(), QString());
    EXPECT_EQ(nrv::searchOps().TextChangeRun(-1, QStringLiteral("x")), QStringLiteral("x"));
}

TEST(ServiceSeams, EditorAsksTheCoreFilterAndReadsTheCoreClipboard)
{
    FakeCore core;
    DocEditor ed;
    PlainSearchEngine plain;
    ed.setSearchEngine(&plain);
    ed.setText(QStringLiteral("a a"));
    core.filterResult = false;
    EXPECT_EQ(ed.SearchReplace(QStringLiteral("a"), QStringLiteral("b"), ssoReplaceAll | ssoEntireScope), 0);
    // The refused run must have left "a a" untouched, or this one could not replace two.
    core.filterResult = true;
    EXPECT_EQ(ed.SearchReplace(QStringLiteral("a"), QStringLiteral("b"), ssoReplaceAll | ssoEntireScope), 2);

    // The two clipboards hold different texts, so the result shows which one was pasted.
    core.clipboard = QStringLiteral("ő");
    QApplication::clipboard()->setText(QStringLiteral("system"));
    ed.setSelStart(0);
    ed.paste();
    EXPECT_EQ(ed.text(), QStringLiteral("őb b"));
}

TEST(ServiceSeams, BracketPartnersAndDelimiters)
{
    FakeSettings settings;
    HtmlToolsLeast tools;
    // A setting is read in triples of opening bracket, digit and closing bracket or next pair:
    // "(0)[1]" switches the round pair off and keeps the square one.
    struct { const char* setting; QChar ch; const char* partner; } cases[] = {
        {"", '(', ")"},
        {"", '{', "}"},
        {"(0)[1]", '(', ""},
        {"(0)[1]", '[', "]"},
        {"(1)[", '[', "]"},      // not whole triples: the default pairs
        {"'0'", '\'', "'"},     // quotes always pair
        {"", '"', "\""},
        {"", '<', ""},
    };
    for (const auto& c : cases) {
        settings.values[91] = QString::fromUtf8(c.setting);
        EXPECT_EQ(tools.OKS91IsChecked(c.ch), QString::fromUtf8(c.partner)) << c.setting << " " << c.ch.toLatin1();
    }
    for (const char* d : {" x", "(", "\"", "-a", "\tb", "}"})
        EXPECT_FALSE(tools.Zaro(QString::fromUtf8(d), false)) << d;
    for (const char* w : {"a", "9", "_", "#", ""})
        EXPECT_TRUE(tools.Zaro(QString::fromUtf8(w), false)) << w;
}
