// The dictionary routines over the spell checker: the two lists, the ticks and settings 95 and
// 97, loading the chosen dictionaries, and the word answers.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "OxtFixture.h"
#include "TestFiles.h"
#include "TestSupport.h"
#include "core/TextTables.h"
#include "editor/spelling/LanguageIds.h"
#include "editor/spelling/SpellChecker.h"
#include "editor/spelling/SpellService.h"

namespace {

QByteArray descriptionXml(const QString& name)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<description xmlns=\"http://openoffice.org/extensions/description/2006\">\n"
           "  <version value=\"1.0\"/>\n  <display-name><name lang=\"hu\">"
        + name.toUtf8()
        + "</name></display-name>\n"
          "</description>\n";
}

// A package of a three-word spelling dictionary for `locale`, with a hyphenation dictionary
// that breaks before "m" when `withHyphenation`.
void writePackage(const QString& path, const QString& locale, const QString& name, bool withHyphenation)
{
    QByteArray xcu = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<oor:component-data xmlns:oor=\"http://openoffice.org/2001/registry\" oor:name=\"Linguistic\" "
                     "oor:package=\"org.openoffice.Office\">\n <node oor:name=\"ServiceManager\">\n"
                     "  <node oor:name=\"Dictionaries\">\n"
                     "   <node oor:name=\"Spell\" oor:op=\"fuse\">\n"
                     "    <prop oor:name=\"Locations\"><value>%origin%/a.aff %origin%/a.dic</value></prop>\n"
                     "    <prop oor:name=\"Format\"><value>DICT_SPELL</value></prop>\n"
                     "    <prop oor:name=\"Locales\"><value>"
        + locale.toUtf8() + "</value></prop>\n   </node>\n";
    if (withHyphenation)
        xcu += "   <node oor:name=\"Hyph\" oor:op=\"fuse\">\n"
               "    <prop oor:name=\"Locations\"><value>%origin%/hyph.dic</value></prop>\n"
               "    <prop oor:name=\"Format\"><value>DICT_HYPH</value></prop>\n"
               "    <prop oor:name=\"Locales\"><value>"
            + locale.toUtf8() + "</value></prop>\n   </node>\n";
    xcu += "  </node>\n </node>\n</oor:component-data>\n";
    QList<QPair<QString, QByteArray>> entries{
        {QStringLiteral("description.xml"), descriptionXml(name)},
        {QStringLiteral("META-INF/manifest.xml"), manifest(QStringLiteral("dictionaries.xcu"))},
        {QStringLiteral("dictionaries.xcu"), xcu},
        {QStringLiteral("a.aff"), "SET UTF-8\nTRY almkörtesziv\nMAXNGRAMSUGS 0\n"},
        {QStringLiteral("a.dic"), "3\nalma\nkörte\nszilva\n"},
    };
    if (withHyphenation)
        entries.append({QStringLiteral("hyph.dic"), "UTF-8\n1m\n"});
    writeZip(path, entries);
}

class SpellServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings.values[Setting::SpellDictonaryName] = QStringLiteral("-1");
        settings.values[Setting::SpellHyphenationName] = QStringLiteral("-1");
        dicts = dir.filePath(QStringLiteral("Dict"));
        writePackage(QDir(dicts).filePath(QStringLiteral("hu_HU.oxt")), QStringLiteral("hu-HU"), QStringLiteral("Próba"), true);
    }
    QTemporaryDir dir;
    TempProgramFolder folder;
    FakeSettings settings;
    QString dicts;
    SpellChecker checker;
    SpellService service{checker, {}};
    const QString huName = QStringLiteral("hu_HU.oxt::a.aff::a.dic");
};

} // namespace

TEST_F(SpellServiceTest, ListsShowThePackagesAndATickChoosesOneDictionary)
{
    writePackage(QDir(dicts).filePath(QStringLiteral("en_US.oxt")), QStringLiteral("en-US"), QStringLiteral("Test"), false);
    service.fillLists(dicts, true);
    const QStringList spell = service.lines(SpellService::Kind::Spelling);
    ASSERT_EQ(spell.size(), 2);
    const int hu = spell.indexOf(LanguageIds::name(1038) + QStringLiteral(" - Próba Verzió: 1.0"));
    ASSERT_GE(hu, 0) << spell.join(u'|').toStdString();
    EXPECT_EQ(service.lines(SpellService::Kind::Hyphenation).size(), 1);
    EXPECT_EQ(service.activeIndex(SpellService::Kind::Spelling), -1);
    EXPECT_EQ(service.checkWord(QStringLiteral("alma")).status, SpellService::WordStatus::Unchecked);

    // Ticking the other one, then this one: only this one stays, and its name is stored.
    service.applyCheck(SpellService::Kind::Spelling, 1 - hu, true);
    service.applyCheck(SpellService::Kind::Spelling, hu, true);
    EXPECT_EQ(service.activeFlags(SpellService::Kind::Spelling), QVector<bool>({hu == 0, hu == 1}));
    EXPECT_EQ(settings.values.value(Setting::SpellDictonaryName), huName);
    EXPECT_EQ(service.activeIndex(SpellService::Kind::Spelling), hu);

    EXPECT_EQ(service.checkWord(QStringLiteral("alma")).status, SpellService::WordStatus::Correct);
    const auto wrong = service.checkWord(QStringLiteral("almma"));
    EXPECT_EQ(wrong.status, SpellService::WordStatus::Misspelled);
    EXPECT_TRUE(wrong.suggestions.contains(QStringLiteral("alma")));
    EXPECT_EQ(service.checkWord(QStringLiteral("xqzwj")).status, SpellService::WordStatus::NoSuggestion);
    EXPECT_EQ(service.stems(QStringLiteral("körte")), QStringLiteral("körte"));
    EXPECT_EQ(service.stems(QStringLiteral("xqzwj")), nrv::texts().general(23));
    // No hyphenation dictionary ticked: no hyphenation, and the stems still come.
    EXPECT_EQ(service.hyphenate(QStringLiteral("alma")), QString());

    // A user word passes; adding it twice adds it once.
    EXPECT_EQ(service.userWord(SpellService::UserWordOperation::Add, QStringLiteral("Norvane")), 1);
    EXPECT_EQ(service.userWord(SpellService::UserWordOperation::Add, QStringLiteral("norvane")), 0);
    EXPECT_EQ(service.userWord(SpellService::UserWordOperation::Contains, QStringLiteral("NORVANE")), 1);
    EXPECT_EQ(service.checkWord(QStringLiteral("Norvane")).status, SpellService::WordStatus::Correct);
    checker.userWords().waitForSaves();

    // Unticking leaves none active and forgets the choice.
    service.applyCheck(SpellService::Kind::Spelling, hu, false);
    EXPECT_EQ(service.activeIndex(SpellService::Kind::Spelling), -1);
    EXPECT_EQ(settings.values.value(Setting::SpellDictonaryName), QStringLiteral("-1"));
}

TEST_F(SpellServiceTest, LoadingTheChosenDictionariesEachKindOnItsOwn)
{
    // Nothing chosen: false, but the lists are filled.
    QString error;
    EXPECT_FALSE(service.loadChosen(dicts, &error));
    EXPECT_EQ(service.lines(SpellService::Kind::Spelling).size(), 1);
    EXPECT_TRUE(error.isEmpty());

    // The spelling dictionary chosen, the hyphenation one gone: spelling still works.
    settings.values[Setting::SpellDictonaryName] = huName;
    settings.values[Setting::SpellHyphenationName] = QStringLiteral("gone.oxt::hyph.dic");
    EXPECT_TRUE(service.loadChosen(dicts, &error)) << error.toStdString();
    EXPECT_EQ(service.checkWord(QStringLiteral("alma")).status, SpellService::WordStatus::Correct);
    EXPECT_EQ(service.activeIndex(SpellService::Kind::Hyphenation), -1);

    // Both chosen: both answer.
    settings.values[Setting::SpellHyphenationName] = QStringLiteral("hu_HU.oxt::hyph.dic");
    EXPECT_TRUE(service.loadChosen(dicts, &error));
    EXPECT_EQ(service.hyphenate(QStringLiteral("alma")), QStringLiteral("al=ma"));

    // Released: nothing answers any more.
    service.release();
    EXPECT_EQ(service.activeIndex(SpellService::Kind::Spelling), -1);
    EXPECT_EQ(service.checkWord(QStringLiteral("alma")).status, SpellService::WordStatus::Unchecked);

    // A missing folder says so with its path.
    const QString missing = dir.filePath(QStringLiteral("nowhere"));
    EXPECT_FALSE(service.loadChosen(missing, &error));
    EXPECT_EQ(error, nrv::texts().message(26) + QLatin1Char('\n') + missing);
}

// Until a dictionary was ticked, Alt+F7 opened a window of Windows paths with "Version:" and
// nothing after it. The system's plain dictionaries are listed by language and name, with no
// empty version, and the interface language's one is taken until the user ticks another.
TEST_F(SpellServiceTest, SystemDictionariesAndTheInterfaceLanguageByDefault)
{
    const QString system = dir.filePath(QStringLiteral("hunspell"));
    QDir().mkpath(system);
    for (const char* locale : {"en_US", "hu_HU"}) {
        writeFileBytes(QDir(system).filePath(QString::fromLatin1(locale) + QStringLiteral(".aff")), "SET UTF-8\n");
        writeFileBytes(QDir(system).filePath(QString::fromLatin1(locale) + QStringLiteral(".dic")), "1\nalma\n");
    }
    SpellChecker systemChecker;
    SpellService withSystem{systemChecker, {system}};
    EXPECT_FALSE(withSystem.loadChosen(dicts));
    const QStringList lines = withSystem.lines(SpellService::Kind::Spelling);
    EXPECT_TRUE(lines.contains(LanguageIds::name(1038) + QStringLiteral(" - hu_HU"))) << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines.contains(LanguageIds::name(1033) + QStringLiteral(" - en_US"))) << lines.join(u'|').toStdString();

    // A Hungarian one is taken (the package's or the system's), stored as the choice.
    ASSERT_TRUE(withSystem.chooseInterfaceLanguage());
    const int active = withSystem.activeIndex(SpellService::Kind::Spelling);
    EXPECT_EQ(systemChecker.spellDictionary(active)->languageId(), 1038);
    EXPECT_EQ(settings.values.value(Setting::SpellDictonaryName), systemChecker.spellDictionary(active)->name());
    EXPECT_EQ(withSystem.checkWord(QStringLiteral("alma")).status, SpellService::WordStatus::Correct);
    // Another one ticked stays: the default never overrides a choice.
    const int english = int(lines.indexOf(LanguageIds::name(1033) + QStringLiteral(" - en_US")));
    withSystem.applyCheck(SpellService::Kind::Spelling, english, true);
    EXPECT_FALSE(withSystem.chooseInterfaceLanguage());
    EXPECT_EQ(withSystem.activeIndex(SpellService::Kind::Spelling), english);
}
