// The highlighter chooser panel: the list with the active document's line selected, copying a
// definition file with inverted colours, refusing built-in lines and taken names.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QListWidget>

#include "PanelTestSupport.h"
#include "WindowHostTestSupport.h"
#include "TestSupport.h"
#include "core/TextTables.h"
#include "core/capabilities/ComponentDownloads.h"
#include "core/commands/ActionRegistry.h"
#include "core/panels/OptionsUi.h"
#include "editor/highlight/HighlighterChoice.h"
#include "editor/highlight/HighlighterChooserPanel.h"
#include "editor/highlight/HighlighterStore.h"

namespace {
// The host creates the registered panels and the fixture keeps a plain pointer to the chooser
// found in it. Members are destroyed in reverse order, so the host goes before the registry,
// document and store declared ahead of it.
class HighlighterChooserPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerEditorPanels(registry, document, opener, highlighters);
        host.createFrom(registry);
        chooser = qobject_cast<HighlighterChooserPanel*>(host.panel(QStringLiteral("pHighs")));
        // A fatal failure here keeps the test body from running, so the tests can use chooser
        // without checking it.
        ASSERT_NE(chooser, nullptr);
    }
    void TearDown() override
    {
        // The handler lives outside the fixture, so one left by answer() would serve the next test
        // too.
        userInput::setInput({});
        // The choices are reached through a static call and outlast the fixture; the "3" stored
        // for this file must not reach another test.
        HighlighterChoice::entries().setEntry(document.file, QString());
    }
    void answer(const QString& text)
    {
        // The handler runs after answer() has returned, so text is captured by value. Setting ok
        // stands for a confirmed prompt.
        userInput::setInput([text](const QString&, const QString&, const QString&, bool& ok) {
            ok = true;
            return text;
        });
    }

    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    HighlighterStore highlighters;
    FakeDocument document;
    FakeOpener opener;
    PanelRegistry registry;
    PanelTestHost host;
    HighlighterChooserPanel* chooser = nullptr;
};
} // namespace

TEST_F(HighlighterChooserPanelTest, SelectsByCodeAndCopiesWithInversion)
{
    const QString dir = folder.file(QStringLiteral("Modules/Highlighters"));
    QDir().mkpath(dir);
    QFile f(dir + QStringLiteral("/html.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The two colours are each other's inverse (16777215 - 0), so an inverted copy swaps them.
    f.write("[Basic]\nFileTypes=htm|html\n[A]\nBackgroundColor=16777215\nForeColor=0\n");
    f.close();
    document.file = QStringLiteral("/tmp/index.htm");
    // A numeric code is the row itself; run() then selects row 3, a built-in line.
    HighlighterChoice::entries().setEntry(document.file, QStringLiteral("3"));
    EXPECT_EQ(chooser->code(), QStringLiteral("3"));
    EXPECT_FALSE(chooser->run(false));
    EXPECT_EQ(host.helpKey, QStringLiteral("highlight"));
    QListWidget* l = chooser->list();
    ASSERT_EQ(l->count(), 9); // eight built-in highlighters and the file
    EXPECT_EQ(l->currentRow(), 3);

    // Edit and copy refuse built-in lines.
    chooser->editSelected(true);
    EXPECT_EQ(messages.shown.last().text, nrv::texts().message(169));

    // Rows 0 to 7 are built in, which makes row 8 the html.ini written above.
    l->setCurrentRow(8);
    answer(QStringLiteral("sotet"));
    messages.answer = Answer::Yes; // invert
    chooser->editSelected(true);
    QFile copy(dir + QStringLiteral("/sotet.ini"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    const QByteArray bytes = copy.readAll();
    EXPECT_TRUE(bytes.contains("BackgroundColor=0\n"));
    EXPECT_TRUE(bytes.contains("ForeColor=16777215\n"));
    EXPECT_EQ(l->currentItem()->text(), QStringLiteral("sotet.ini"));
    EXPECT_EQ(opener.opened.last(), dir + QStringLiteral("/sotet.ini"));

    // A taken name is refused.
    l->setCurrentRow(8);
    answer(QStringLiteral("sotet"));
    chooser->editSelected(true);
    // The message has a %s for the name, so only the part before it is compared.
    EXPECT_TRUE(messages.shown.last().text.startsWith(nrv::texts().message(15).section(QStringLiteral("%s"), 0, 0)));
}

TEST_F(HighlighterChooserPanelTest, WithoutTheHighlightersTheDownloadCentreIsAsked)
{
    // Without a download centre the missing highlighters are said to come later.
    chooser->refresh(controls::findNamed(chooser, QStringLiteral("btn_high2")));
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_TRUE(messages.shown.last().text.endsWith(ActionRegistry::comingLaterText()));
    EXPECT_EQ(chooser->list()->count(), 0);

    // Records each request as one string, so all five arguments are compared together; a true flag
    // is written as 1.
    struct Requests : ComponentDownloads
    {
        QStringList asked;
        void request(int module, const QString& title, bool tell, bool open, const QString& action) override
        {
            asked.append(QStringLiteral("%1|%2|%3|%4|%5").arg(module).arg(title).arg(tell).arg(open).arg(action));
        }
    } requests;
    nrv::setComponentDownloads(&requests);
    chooser->refresh(controls::findNamed(chooser, QStringLiteral("btn_high2")));
    auto* download = controls::findNamedAs<QAbstractButton>(chooser, QStringLiteral("btnhigh6"));
    ASSERT_TRUE(download->isEnabled());
    download->click();
    // requests is a local object, so the shared pointer is cleared before it is destroyed.
    nrv::setComponentDownloads(nullptr);
    const QString expected = QStringLiteral("33|") + nrv::texts().word(129) + QStringLiteral("|1|1|mi_highligtersall");
    // One entry comes from refresh() and one from the button, with the same arguments.
    EXPECT_EQ(requests.asked, (QStringList{expected, expected}));
}
