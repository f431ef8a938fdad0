// The shared context menu as data, the used-actions history and the template variants.
#include <gtest/gtest.h>

#include "core/TextTables.h"
#include "editor/contextmenu/UniversalMenuModel.h"
#include "editor/contextmenu/UsedActionsHistory.h"
#include "editor/templates/TemplateVariants.h"

namespace {

using Item = UniversalMenuItem;

// The providers the features register, in one fake.
struct Sources : MenuClock, ClipLibrarySource, TabSource, TextSetSource, TidySource, LanguageBlockSource
{
    // A fixed moment makes the date captions predictable. With 45 seconds, cutting gives 09:07
    // where rounding would give 09:08.
    QDateTime at{QDate(2026, 3, 5), QTime(9, 7, 45)};
    QStringList libraries, history, sets, tidy;
    QString loaded, chosenTidy;
    QDateTime now() const override { return at; }
    QString timeText(const QTime& time) const override { return time.toString(QStringLiteral("HH:mm:ss")); }
    QStringList clipLibraries() const override { return libraries; }
    QString loadedClipLibrary() const override { return loaded; }
    // The "&" is there to be removed: the menu is expected to say "tab2.html bezárása" without it.
    QString tabCaption(int index) const override { return QStringLiteral("&tab%1.html").arg(index); }
    QStringList tabHistory() const override { return history; }
    QStringList textOperationSets() const override { return sets; }
    QString textOperationsCaption() const override { return QStringLiteral("Szöveg"); }
    QStringList tidyConfigurations() const override { return tidy; }
    QString chosenTidyConfiguration() const override { return chosenTidy; }
    // The second "html" is deliberate: it must be left out of the menu while "css" behind it keeps
    // its place number 3.
    QStringList languageBlockValues() const override { return {"html", "php", "html", "css"}; }
    // Lets a Sources object be passed straight to build(). The result holds pointers to this
    // object, not copies, so the object must outlive the call; a temporary Sources() does, as it
    // lives to the end of the full expression. It also means that lists changed between two calls
    // are seen by the second.
    operator UniversalMenuSources() const
    {
        UniversalMenuSources registered;
        registered.clock = this;
        registered.clipLibraries = this;
        registered.tabs = this;
        registered.textSets = this;
        registered.tidy = this;
        registered.languageBlocks = this;
        return registered;
    }
};

// Flattens a menu into comparable strings: "-" for a separator, "@" with prefix and action name
// for an action item, the caption for the rest. An action with the prefix "&1: " and the name
// mi_compare9 reads "@&1: mi_compare9".
QStringList captions(const QVector<Item>& items)
{
    QStringList out;
    for (const Item& i : items)
        out << (i.type == Item::Type::Separator    ? QStringLiteral("-")
                    : i.type == Item::Type::Action ? QStringLiteral("@") + i.prefix + i.action
                                                   : i.caption);
    return out;
}

} // namespace

TEST(UniversalMenu, FontSizesAreTwelveNamedStepsAroundOneSeparator)
{
    const auto items = UniversalMenuModel::build(5, {}, {}, {}, Sources());
    ASSERT_EQ(items.size(), 13);
    EXPECT_EQ(captions(items), QStringList({"-6", "-5", "-4", "-3", "-2", "-1", "-", "+1", "+2", "+3", "+4", "+5", "+6"}));
    // Counts the steps without the separator, so the names run on without a gap: "-6" is number 1,
    // "-1" is 6 and "+1" is 7.
    int named = 0;
    for (const Item& i : items) {
        if (i.type == Item::Type::Separator)
            continue;
        EXPECT_EQ(i.name, QStringLiteral("_mifontsizeauto%1").arg(++named));
        EXPECT_EQ(i.command, UniversalCommand::FontSize);
    }
    EXPECT_EQ(named, 12);
}

TEST(UniversalMenu, DateItemsUseTheMonthNameAndCutTheSeconds)
{
    const auto items = UniversalMenuModel::build(7, {}, {}, {}, Sources());
    EXPECT_EQ(captions(items), QStringList({"2026.03.05.", "2026. Március 5.", "09:07:45", "09:07"}));
    Sources december;
    // December is the last month, so a month name looked up one place off would show here.
    december.at = QDateTime(QDate(2025, 12, 24), QTime(23, 0, 1));
    EXPECT_EQ(UniversalMenuModel::build(7, {}, {}, {}, december)[1].caption, QStringLiteral("2025. December 24."));
}

TEST(UniversalMenu, NumberingStopsAfterTheTenthEntry)
{
    Sources s;
    // Twelve names cover the three cases: 1 to 9 get their digit, the tenth gets "&0", and the
    // eleventh and twelfth get no number. With the separator and the closing action that makes 14
    // items.
    for (int i = 1; i <= 12; ++i)
        s.libraries << QStringLiteral("lib%1").arg(i);
    // "lib1" is the beginning of "lib10", so the check that item 0 stays unmarked also shows that
    // whole names are compared.
    s.loaded = QStringLiteral("lib10");
    const auto items = UniversalMenuModel::build(22, {}, {}, {}, s);
    ASSERT_EQ(items.size(), 14);
    EXPECT_EQ(items[0].caption, "&1: lib1");
    EXPECT_EQ(items[8].caption, "&9: lib9");
    EXPECT_EQ(items[9].caption, "&0: lib10");
    EXPECT_TRUE(items[9].checked);
    EXPECT_FALSE(items[0].checked);
    EXPECT_EQ(items[10].caption, "lib11");
    EXPECT_EQ(items[11].caption, "lib12");
    EXPECT_EQ(items[11].hint, "lib12");
    EXPECT_EQ(captions(items.mid(12)), QStringList({"-", "@mi_clip"}));

    // Paste special numbers its text-operation sets from 5 to 9 only.
    s.sets = QStringList{"a", "b", "c", "d", "e", "f"};
    // Five items come before the sets, so the set at index 5 is numbered 5. The fifth set, "e",
    // takes "&9", and "f" goes without a number: there is no "&0" in this menu. The hint carries
    // the bare set name, without the added caption.
    const auto paste = UniversalMenuModel::build(25, {}, {}, {}, s);
    ASSERT_EQ(paste.size(), 11);
    EXPECT_EQ(paste[5].caption, "&5: a (Szöveg)");
    EXPECT_EQ(paste[9].caption, "&9: e (Szöveg)");
    EXPECT_EQ(paste[10].caption, "f (Szöveg)");
    EXPECT_EQ(paste[10].hint, "f");
}

TEST(UniversalMenu, TabMenuSkipsTheNewestHistoryEntryOnlyWhenThereAreMore)
{
    Sources s;
    s.history = QStringList{"a.html|/x/a.html"};
    // The third argument is the tab's index, which returns as the hint of the closing item. A
    // history entry shows the part before the bar as its caption and keeps the whole entry as its
    // hint. A single entry is listed even though it is the newest.
    auto items = UniversalMenuModel::build(24, {}, QStringLiteral("2"), {}, s);
    EXPECT_EQ(captions(items), QStringList({"tab2.html bezárása", "-", "a.html"}));
    EXPECT_EQ(items[0].hint, "2");
    EXPECT_EQ(items[2].hint, "a.html|/x/a.html");
    // With three entries the first, newest one is dropped, so "b" and "c" remain.
    s.history = QStringList{"a", "b|1", "c"};
    items = UniversalMenuModel::build(24, {}, QStringLiteral("0"), {}, s);
    EXPECT_EQ(captions(items), QStringList({"tab0.html bezárása", "-", "b", "c"}));
}

TEST(UniversalMenu, FixedKinds)
{
    const Sources s;
    const auto drop = UniversalMenuModel::build(26, {}, {}, {}, s);
    // Nine items whose hints count from 1, so the last one, at index 8, carries "9".
    ASSERT_EQ(drop.size(), 9);
    EXPECT_EQ(drop[8].hint, "9");
    EXPECT_EQ(drop[0].caption, "&1. Megnyitás");

    // The five items share one command and one hint, the address; subCommand, from 1 to 5, is what
    // tells them apart.
    const auto address = UniversalMenuModel::build(39, {}, QStringLiteral("https://x.org/a.zip"), {}, s);
    ASSERT_EQ(address.size(), 5);
    QList<int> subs;
    for (const Item& i : address) {
        subs << i.subCommand;
        EXPECT_EQ(i.hint, "https://x.org/a.zip");
        EXPECT_EQ(i.command, UniversalCommand::Address);
    }
    EXPECT_EQ(subs, QList<int>({1, 2, 3, 4, 5}));
    EXPECT_EQ(address[2].caption, "&3: Futtatás");

    EXPECT_EQ(captions(UniversalMenuModel::build(37, {}, {}, {}, s)),
              QStringList(
                  {"@mi_goto1", "@mi_goto2", "-", "@mi_goto3", "@mi_goto4", "-", "@mi_goto7", "@mi_goto8", "-", "@mi_goto5", "@mi_goto6"}));
    EXPECT_EQ(captions(UniversalMenuModel::build(41, {}, {}, {}, s)).mid(0, 3),
              QStringList({"@&1: mi_compare9", "@&2: mi_compare11", "-"}));
    // Links with several actions: one item each, the target in every hint.
    const auto links = UniversalMenuModel::build(29, {}, QStringLiteral("open|edit"), QStringLiteral("t.html"), s);
    EXPECT_EQ(captions(links), QStringList({"open", "edit"}));
    EXPECT_EQ(links[1].hint, "t.html");
    // Duplicated language values appear once, numbered by their place in the table.
    EXPECT_EQ(captions(UniversalMenuModel::build(17, {}, {}, {}, s)), QStringList({"&0: html", "&1: php", "&3: css", "-", "Forrássablon"}));
    EXPECT_TRUE(UniversalMenuModel::automaticAccelerators(17));
    EXPECT_FALSE(UniversalMenuModel::automaticAccelerators(22));
}

TEST(UniversalMenu, KindsWithoutItemsAreEmpty)
{
    Sources s;
    // An unknown kind such as 200 has to give an empty list like the others, not a failure.
    for (int kind : {1, 3, 4, 8, 9, 12, 19, 28, 43, 200})
        EXPECT_TRUE(UniversalMenuModel::build(kind, {}, {}, {}, s).isEmpty()) << kind;
    // The upload menu needs a name, the remote-tab menu a page other than the first.
    EXPECT_TRUE(UniversalMenuModel::build(32, {}, {}, {}, s).isEmpty());
    EXPECT_TRUE(UniversalMenuModel::build(27, {}, QStringLiteral("ftp"), {}, s).isEmpty());
}

TEST(UniversalMenu, TidyItemsAreNumberedOnlyBelowTenNames)
{
    Sources s;
    s.tidy = QStringList{"strict", "loose"};
    s.chosenTidy = QStringLiteral("loose");
    // With two names the list has five items: the names at 0 and 1, the edit and settings items at
    // 3 and 4. The check mark follows the chosen name.
    auto items = UniversalMenuModel::build(40, {}, {}, {}, s);
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[0].caption, "&1: strict");
    EXPECT_TRUE(items[1].checked);
    EXPECT_EQ(items[3].caption, UniversalMenuModel::tidyEditCaption());
    EXPECT_EQ(items[4].caption, "< Beállítások >");
    s.tidy.clear();
    // At ten names the numbering is dropped altogether, so even the first one is plain "c0". The
    // clip library menu differs: there the tenth still gets "&0".
    for (int i = 0; i < 10; ++i)
        s.tidy << QStringLiteral("c%1").arg(i);
    EXPECT_EQ(UniversalMenuModel::build(40, {}, {}, {}, s)[0].caption, "c0");
}

namespace {

// Knows one user operation, one group and the commands listed in known. Names outside these lists
// stand for things that no longer exist.
struct Resolver : UsedActionsHistory::Resolver
{
    QStringList known;
    QString userOperationsCaption() const override { return QStringLiteral("Rögzített műveletek"); }
    QString operationGroupsCaption() const override { return QStringLiteral("Eseménycsoportok"); }
    QStringList userOperationTitles() const override { return {"Clean up"}; }
    QStringList operationGroups() const override { return {"Group A"}; }
    // Returning nullopt, not an empty caption, is how a command is reported as gone; its history
    // entry then gets no menu item.
    std::optional<QString> commandCaption(const QString& name) const override
    {
        if (!known.contains(name))
            return std::nullopt;
        return QStringLiteral("Caption of ") + name;
    }
};

} // namespace

TEST(UsedActionsHistory, KeepsThirtyDistinctEntriesNewestFirst)
{
    UsedActionsHistory h;
    // One more than the list holds: cmd0, the oldest, falls out and cmd1 becomes the last.
    for (int i = 0; i < 31; ++i)
        h.record(QStringLiteral("cmd%1").arg(i));
    ASSERT_EQ(h.entries().size(), 30);
    EXPECT_EQ(h.entries().first(), "cmd30");
    EXPECT_EQ(h.entries().last(), "cmd1");
    // A name already in the list moves to the front instead of being added again, so the size
    // stays at 30 and nothing else is lost.
    h.record(QStringLiteral("cmd5"));
    EXPECT_EQ(h.entries().size(), 30);
    EXPECT_EQ(h.entries().first(), "cmd5");
    EXPECT_EQ(h.entries().count("cmd5"), 1);
    EXPECT_FALSE(h.record(QString()));
}

TEST(UsedActionsHistory, FreezeSwitchAndOverrideName)
{
    UsedActionsHistory h;
    h.record("a");
    h.record("b");
    h.setFrozen(true);
    EXPECT_FALSE(h.record("a")); // not even moved to the front
    EXPECT_FALSE(h.record("c"));
    EXPECT_EQ(h.entries(), QStringList({"b", "a"}));
    h.setFrozen(false);
    // With recording off, "c" leaves no trace in the list, just as when frozen.
    h.setRecording(false);
    h.record("c");
    EXPECT_EQ(h.entries().size(), 2);
    h.setRecording(true);
    // While this name is set it is stored in place of the command's own, so mi_bold does not
    // appear. The second record, with no name, leaves the list as it is, with the override name in
    // it once.
    h.setOverrideName("Set 1 (Csoportos műveletek)");
    h.record("mi_bold");
    h.record({});
    EXPECT_EQ(h.entries(), QStringList({"Set 1 (Csoportos műveletek)", "b", "a"}));
    h.setRecall(true);
    // Reading the recall request also clears it, so it is answered once.
    EXPECT_TRUE(h.takeRecall());
    EXPECT_FALSE(h.takeRecall());
}

TEST(UsedActionsHistory, MenuResolvesEntriesAndNumbersTheFirstTen)
{
    UsedActionsHistory h;
    Resolver r;
    // Recorded from 11 down to 0, so that mi_0 is the newest command and the menu lists them in
    // rising order.
    for (int i = 11; i >= 0; --i)
        h.record(QStringLiteral("mi_%1").arg(i));
    for (int i = 0; i < 12; ++i)
        r.known << QStringLiteral("mi_%1").arg(i);
    r.known.removeAll("mi_3"); // an item that no longer exists gets no menu entry
    h.record("Group A (Eseménycsoportok)");
    h.record("Gone (Rögzített műveletek)");
    h.record("Clean up (Rögzített műveletek)");
    const auto items = h.menuEntries(r);
    // Fifteen entries less two that cannot be resolved, "Gone" at place 2 and mi_3 at place 7.
    // Numbers follow the place in the history, not in the menu: Group A is second in the menu but
    // keeps "&3", and mi_6, at index 7, is the tenth entry and gets "&0".
    ASSERT_EQ(items.size(), 13);
    EXPECT_EQ(items[0].caption, "&1: Clean up (Rögzített műveletek)");
    // The hint is the bare title without the group name in brackets, and the tag tells the kinds
    // apart: 1 for a user operation, 2 for an operation group.
    EXPECT_EQ(items[0].hint, "Clean up");
    EXPECT_EQ(items[0].tag, 1);
    EXPECT_EQ(items[1].caption, "&3: Group A (Eseménycsoportok)");
    EXPECT_EQ(items[1].hint, "Group A");
    EXPECT_EQ(items[1].tag, 2);
    EXPECT_EQ(items[2].caption, "&4: Caption of mi_0");
    EXPECT_EQ(items[7].caption, "&0: Caption of mi_6"); // the tenth entry
    EXPECT_EQ(items[8].caption, "Caption of mi_7");
    EXPECT_EQ(items[8].hint, "mi_7");

    EXPECT_TRUE(UsedActionsHistory::runsAtOnce(1, 1, false));
    EXPECT_FALSE(UsedActionsHistory::runsAtOnce(2, 2, false));
    EXPECT_TRUE(UsedActionsHistory::runsAtOnce(2, 2, true));
    EXPECT_FALSE(UsedActionsHistory::runsAtOnce(0, 1, true));
}

TEST(UsedActionsHistory, RunTimeItemsAreFoundByTheirPrefix)
{
    EXPECT_EQ(autoMenuOwner("_mihuncharauto12"), AutoMenuOwner::SpecialCharacters);
    EXPECT_EQ(autoMenuOwner("_mitext1auto3"), AutoMenuOwner::TextReplacements);
    EXPECT_EQ(autoMenuOwner("_mifontsizeauto1"), AutoMenuOwner::FontSizes);
    EXPECT_EQ(autoMenuOwner("_miheadingauto2"), AutoMenuOwner::Headings);
    // The prefix counts at the start of the name, not somewhere inside it.
    EXPECT_EQ(autoMenuOwner("x_mifontsizeauto1"), AutoMenuOwner::None);
    EXPECT_EQ(autoMenuOwner(""), AutoMenuOwner::None);
}

TEST(UsedActionsHistory, RunTimeItemsTellWhichTheyAreByTheNumberAfterThePrefix)
{
    // -1 means no number, because 0 is a valid one. The 1 inside "_mitext1auto" belongs to the
    // prefix and is not taken for the number.
    const QList<QPair<QString, int>> cases = {
        {"_mihuncharauto12", 12}, {"acttxt20", 0},           {"_miheadingauto6", 6}, {"_mitext1auto", -1},
        {"_miheadingautox", -1},  {"x_mifontsizeauto1", -1}, {"mi_save", -1},
    };
    for (const auto& [name, number] : cases)
        EXPECT_EQ(autoMenuNumber(name), number) << name.toStdString();
}

TEST(TemplateVariants, GroupMembersAreListedWithTheTemplateSelected)
{
    const QStringList memo = {
        "[17 - Font |]", "<font>", "[18 - Font end tag |17]", "</font>", "[19 - Bold]", "<b>", "[20 - Font colour |17]",
        "<font color>",  "",       "[21 - Other |x]",         "body"};
    // Template 18 is marked "|17", so its group is 17: that template itself, though its own mark
    // is empty, and those marked with its number. 19 has no mark and stays out. selected is an
    // index into these lists, so 18 is at 1.
    const TemplateVariants v = templateVariants(memo, 18);
    EXPECT_EQ(v.group, 17);
    EXPECT_EQ(v.numbers, QList<int>({17, 18, 20}));
    EXPECT_EQ(v.descriptions, QStringList({"Font", "Font end tag", "Font colour"}));
    EXPECT_EQ(v.selected, 1);
    EXPECT_EQ(v.description, "Font end tag");
    EXPECT_EQ(v.headers[1], "[18 - Font end tag |17]");

    // An unmarked template is its own group; a mark that is no number counts as none.
    EXPECT_EQ(templateVariants(memo, 19).numbers, QList<int>({19}));
    const TemplateVariants other = templateVariants(memo, 21);
    EXPECT_EQ(other.group, 21);
    EXPECT_EQ(other.descriptions, QStringList({"Other"}));
    // A header without its closing bracket still counts.
    EXPECT_EQ(parseTemplateHeader("[5 - Open").description, "Open");
    EXPECT_EQ(parseTemplateHeader("<b>").number, -1);
    // An unknown number selects nothing, which is reported as -1 and not as index 0.
    EXPECT_EQ(templateVariants(memo, 99).selected, -1);
}

#include "editor/contextmenu/TextContext.h"

TEST(TextContext, LinksColoursTagsAndPlainText)
{
    // What counts as an address is decided by the caller through this function; textContextAt()
    // has no need to know the rule.
    const auto isAddress = [](const QString& t) {
        return t.startsWith(QLatin1String("http://")) || t.startsWith(QLatin1String("https://")) || t.startsWith(QLatin1String("www."));
    };
    const QString line = QStringLiteral(R"(<a href="https://x.org/a.zip">see www.y.hu, color: #12aBcD; rgb(1, 2,3)</a> text)");
    struct Case
    {
        int column;
        TextContext::Kind kind;
        const char* text;
    };
    const Case cases[] = {
        {1, TextContext::Kind::Tag, "a"},
        {12, TextContext::Kind::Link, "https://x.org/a.zip"},
        {36, TextContext::Kind::Link, "www.y.hu"}, // the comma after it is no part of it
        {int(line.indexOf('#')) + 3, TextContext::Kind::Color, "#12aBcD"},
        {int(line.indexOf("rgb")) + 6, TextContext::Kind::Color, "1, 2,3"},
        {int(line.indexOf("</a>")) + 2, TextContext::Kind::Tag, "a"},
        {int(line.size()) - 2, TextContext::Kind::Plain, ""},
    };
    for (const Case& c : cases) {
        const TextContext got = textContextAt(line, c.column, isAddress);
        // Compared as int so that a failure prints readable numbers.
        EXPECT_EQ(int(got.kind), int(c.kind)) << c.column;
        EXPECT_EQ(got.text, QString::fromLatin1(c.text)) << c.column;
    }
    // A position right on the "#" already belongs to the colour, and start and length include that
    // sign.
    const TextContext colour = textContextAt(line, int(line.indexOf('#')), isAddress);
    EXPECT_EQ(line.mid(colour.start, colour.length), "#12aBcD");
    // Seven hex digits are no colour.
    EXPECT_EQ(int(textContextAt("x #1234567 y", 4, isAddress).kind), int(TextContext::Kind::Plain));
}
