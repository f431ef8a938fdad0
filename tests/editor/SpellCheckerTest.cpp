// The spell checker: dictionary packages and plain dictionary files, the two sorted lists,
// loading and freeing, checks against the Hunspell and libhyphen command-line tools, and the
// user's own words.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "OxtFixture.h"
#include "SpellSampleText.h"
#include "TestFiles.h"
#include "TestSupport.h"
#include "core/settings/Settings.h"
#include "editor/spelling/DictionaryFiles.h"
#include "editor/spelling/DictionaryPackage.h"
#include "editor/spelling/LanguageIds.h"
#include "editor/spelling/SpellChecker.h"
#include "editor/spelling/SpellScanner.h"
#include "editor/spelling/SpellService.h"
#include "editor/spelling/WordSplitter.h"

namespace {

// The last folder of this path becomes the first part of the names of the dictionaries found in
// it, as in "hunspell::hu_HU.aff::hu_HU.dic". Another folder here would change the names that the
// tests look up.
const QString HunspellDir = QStringLiteral("/usr/share/hunspell");
const QString HyphenDir = QStringLiteral("/usr/share/hyphen");

// All six files must be there; one missing file is enough for the tests that need the system's
// dictionaries to be skipped.
bool haveSystemDictionaries()
{
    for (const QString& f : {QStringLiteral("/usr/share/hunspell/hu_HU.aff"), QStringLiteral("/usr/share/hunspell/hu_HU.dic"),
                             QStringLiteral("/usr/share/hunspell/en_US.aff"), QStringLiteral("/usr/share/hunspell/en_US.dic"),
                             QStringLiteral("/usr/share/hyphen/hyph_hu_HU.dic"), QStringLiteral("/usr/share/hyphen/hyph_en_US.dic")}) {
        if (!QFile::exists(f))
            return false;
    }
    return true;
}

// A macro and not a function, because GTEST_SKIP returns from the function it stands in, which has
// to be the test body. Put it first in the test, as a statement of its own; the caller's semicolon
// ends it.
#define REQUIRE_SYSTEM_DICTIONARIES()                                                                                                      \
    if (!haveSystemDictionaries())                                                                                                         \
    GTEST_SKIP() << "hunspell-hu, hunspell-en-us, hyphen-hu and hyphen-en-us are needed"

// Builds a package's description.xml with the names in the order given, which matters since the
// reader's choice depends on which language comes first. The texts go in without escaping, so they
// must not hold "&" or "<".
QByteArray description(const QList<QPair<QString, QString>>& names)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<description xmlns=\"http://openoffice.org/extensions/description/2006\" "
                     "xmlns:d=\"http://openoffice.org/extensions/description/2006\">\n"
                     "  <version value=\"2023.01\"/>\n  <identifier value=\"org.example.dict.hu\"/>\n"
                     "  <display-name>\n";
    for (const auto& [lang, text] : names)
        xml += "    <name lang=\"" + lang.toUtf8() + "\">" + text.toUtf8() + "</name>\n";
    xml += "  </display-name>\n  <publisher><name xlink:href=\"https://example.org\">Example Team</name></publisher>\n"
           "</description>\n";
    return xml;
}

// One dictionary node of a package's configuration. Locations is a list of file paths parted by
// spaces, for spelling the affix file and then the word list; an empty field leaves the whole
// property out instead of writing an empty one.
struct Fuse
{
    QString name;
    QString locations; // empty: no Locations property
    QString format;
    QString locales; // empty: no Locales property
};

// Builds the configuration file, one "fuse" node for each item, in list order. The order is part
// of the test data: a node without a locale takes the language of the node before it. The texts
// are not escaped here either.
QByteArray configuration(const QList<Fuse>& fuses)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<oor:component-data xmlns:oor=\"http://openoffice.org/2001/registry\" "
                     "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" oor:name=\"Linguistic\" oor:package=\"org.openoffice.Office\">\n"
                     " <node oor:name=\"ServiceManager\">\n  <node oor:name=\"Dictionaries\">\n";
    for (const Fuse& f : fuses) {
        xml += "   <node oor:name=\"" + f.name.toUtf8() + "\" oor:op=\"fuse\">\n";
        if (!f.locations.isEmpty())
            xml += "    <prop oor:name=\"Locations\" oor:type=\"oor:string-list\"><value>" + f.locations.toUtf8() + "</value></prop>\n";
        xml += "    <prop oor:name=\"Format\" oor:type=\"xs:string\"><value>" + f.format.toUtf8() + "</value></prop>\n";
        if (!f.locales.isEmpty())
            xml += "    <prop oor:name=\"Locales\" oor:type=\"oor:string-list\"><value>" + f.locales.toUtf8() + "</value></prop>\n";
        xml += "   </node>\n";
    }
    xml += "  </node>\n </node>\n</oor:component-data>\n";
    return xml;
}

// The Hungarian package of the system's files: spelling and hyphenation, English and
// Hungarian names.
QString writeHungarianPackage(const QString& folder, const QString& fileName = QStringLiteral("hu_HU.oxt"))
{
    const QString path = QDir(folder).filePath(fileName);
    // The thesaurus node names two files that are not packed. That must not matter, because
    // entries of the DICT_THES format are passed over, and the package is expected to give one
    // spelling and one hyphenation dictionary.
    writeZip(path,
             {
                 {QStringLiteral("description.xml"),
                  description({{QStringLiteral("en"), QStringLiteral("Hungarian spelling")},
                               {QStringLiteral("hu"), QStringLiteral("Magyar helyesírás")}})},
                 {QStringLiteral("META-INF/manifest.xml"), manifest(QStringLiteral("dictionaries.xcu"))},
                 {QStringLiteral("dictionaries.xcu"),
                  configuration({{QStringLiteral("HunSpellDic_hu"), QStringLiteral("%origin%/hu_HU.aff %origin%/hu_HU.dic"),
                                  QStringLiteral("DICT_SPELL"), QStringLiteral("hu-HU")},
                                 {QStringLiteral("HyphDic_hu"), QStringLiteral("%origin%/hyph_hu_HU.dic"), QStringLiteral("DICT_HYPH"),
                                  QStringLiteral("hu-HU")},
                                 {QStringLiteral("Thes_hu"), QStringLiteral("%origin%/th_hu.dat %origin%/th_hu.idx"),
                                  QStringLiteral("DICT_THES"), QStringLiteral("hu-HU")}})},
                 {QStringLiteral("hu_HU.aff"), readFileBytes(HunspellDir + QStringLiteral("/hu_HU.aff"))},
                 {QStringLiteral("hu_HU.dic"), readFileBytes(HunspellDir + QStringLiteral("/hu_HU.dic"))},
                 {QStringLiteral("hyph_hu_HU.dic"), readFileBytes(HyphenDir + QStringLiteral("/hyph_hu_HU.dic"))},
             });
    return path;
}

// Runs a program with `input` on its standard input; its standard output as UTF-8 text.
QString run(const QString& program, const QStringList& args, const QByteArray& input = QByteArray())
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Fixes the child's locale, so that its reading and writing of UTF-8 does not depend on how
    // the machine running the tests is set up.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(env);
    p.start(program, args);
    // A program that cannot start gives a null string. The callers split that into an empty list,
    // which their checks on the list's size then catch.
    if (!p.waitForStarted())
        return QString();
    p.write(input);
    // Closing the channel tells the program that its input is over. Without it a program that
    // reads to the end, as the Python script below does, would wait until the two-minute limit.
    p.closeWriteChannel();
    p.waitForFinished(120000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Every file below `root` whose name contains `part`.
QStringList filesNamed(const QString& root, const QString& part)
{
    // An empty `part` is contained in every name, so filesNamed(folder, QString()) lists all files
    // below the folder; the tests use that to show that nothing was left behind. Hidden files
    // count too, folders do not.
    QStringList found;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (QFileInfo(f).fileName().contains(part))
            found << f;
    }
    return found;
}

// Keeps the private extraction folders of one test inside a folder of its own.
class SpellTest : public ::testing::Test
{
protected:
    // Points TMPDIR at a folder inside the test's own root, so that temporary files made during
    // the test can be found and counted. The old value is read before it is overwritten. If the
    // root could not be made, the assertion ends SetUp and the test body does not run.
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_oldTemp = qgetenv("TMPDIR");
        QDir().mkpath(tempDir());
        qputenv("TMPDIR", QFile::encodeName(tempDir()));
    }
    // TMPDIR belongs to the whole process, so it has to be put back before the root folder is
    // deleted with the fixture; otherwise later tests would be sent to a folder that is gone. An
    // empty old value counts as not set.
    void TearDown() override
    {
        if (m_oldTemp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_oldTemp);
    }
    QString root() const { return m_root.path(); }
    QString tempDir() const { return m_root.filePath(QStringLiteral("tmp")); }
    // Makes the folder with all its missing parents, so a path such as "deep/down/Dict" takes one
    // call, and returns its full path.
    QString folder(const QString& name) const
    {
        const QString path = m_root.filePath(name);
        QDir().mkpath(path);
        return path;
    }

    // Deleted with all its contents when the fixture object is destroyed, which comes after
    // TearDown.
    QTemporaryDir m_root;
    QByteArray m_oldTemp;
};

} // namespace

TEST(LanguageIdsTest, LocalesMapByExactRowThenFirstTwoLettersThenEnglish)
{
    // The rows go through the three steps of the lookup. "de-AT" has a row of its own and gives
    // 3079; "HU-hu" gives 1038 whatever its case; "xx-YY", the single letter "q" and the empty
    // string match nothing and give English, 1033. A list of locales still gives one identifier:
    // "fr-FR fr-BE" is 1036.
    const struct
    {
        const char* code;
        int id;
    } cases[] = {
        {"hu", 1038},          {"HU-hu", 1038},       {"en-US", 1033}, {"en-gb", 2057}, {"en-uk", 2057}, {"de-AT", 3079},
        {"pt-br", 1046},       {"pt", 2070},          {"es", 1034},    {"sr", 1050},    {"zh", 1028},    {"ar", 1025},
        {"en-US en-GB", 1033}, {"fr-FR fr-BE", 1036}, {"xx-YY", 1033}, {"", 1033},      {"q", 1033},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageIds::fromLocale(QString::fromLatin1(c.code)), c.id) << c.code;
}

TEST(LanguageIdsTest, IdentifiersNameTheirLanguage)
{
    EXPECT_EQ(LanguageIds::name(1038), QLocale(QLocale::Hungarian).nativeLanguageName());
    EXPECT_EQ(LanguageIds::name(2057), QLocale(QLocale::English, QLocale::UnitedKingdom).nativeLanguageName());
    EXPECT_EQ(LanguageIds::name(1031), QLocale(QLocale::German, QLocale::Germany).nativeLanguageName());
    // The system's language: English for the bare "C" locale tests run in.
    const QLocale system = QLocale::system();
    // Two outcomes are right here, depending on the machine: under the "C" locale the name for
    // 1033, otherwise the system language's own name, cut to 79 characters.
    EXPECT_EQ(LanguageIds::name(LanguageIds::Unknown),
              system.language() == QLocale::C ? LanguageIds::name(1033) : system.nativeLanguageName().left(79));
    // Zero still gets a name, while an identifier that is not known gives an empty string and no
    // substitute.
    EXPECT_FALSE(LanguageIds::name(0).isEmpty());
    EXPECT_TRUE(LanguageIds::name(12345).isEmpty());
}

TEST(DictionaryPackageTest, DescriptionPrefersALaterNonEnglishName)
{
    const PackageDescription d = DictionaryPackage::readDescription(
        description({{QStringLiteral("en"), QStringLiteral("Hungarian")}, {QStringLiteral("hu"), QStringLiteral("Magyar")}}));
    EXPECT_EQ(d.displayName, QStringLiteral("Magyar"));
    EXPECT_EQ(d.version, QStringLiteral("2023.01"));
    EXPECT_EQ(d.identifier, QStringLiteral("org.example.dict.hu"));
    EXPECT_EQ(d.publisher, QStringLiteral("Example Team"));
    // The first name stands until a non-English one follows; a later English one replaces nothing.
    EXPECT_EQ(DictionaryPackage::readDescription(
                  description({{QStringLiteral("hu"), QStringLiteral("Magyar")}, {QStringLiteral("en"), QStringLiteral("Hungarian")}}))
                  .displayName,
              QStringLiteral("Magyar"));
    EXPECT_EQ(DictionaryPackage::readDescription(description({{QStringLiteral("en"), QStringLiteral("English")}})).displayName,
              QStringLiteral("English"));
    // The text breaks off inside the version tag. The value "1" can already be read there, yet it
    // must not be reported: a broken description gives empty fields, not half of its data.
    const PackageDescription broken = DictionaryPackage::readDescription("<description><version value=\"1\"");
    EXPECT_TRUE(broken.version.isEmpty() && broken.displayName.isEmpty());
}

TEST(DictionaryPackageTest, ManifestNamesTheFirstFullPathWithBackslashes)
{
    // The manifest writes the path with "/", and the reader returns it with backslashes. Code that
    // compares or opens such paths has to expect that form. With no entry in the manifest the
    // result is empty.
    EXPECT_EQ(DictionaryPackage::readManifest(manifest(QStringLiteral("dict/dictionaries.xcu"))), QStringLiteral("dict\\dictionaries.xcu"));
    EXPECT_TRUE(DictionaryPackage::readManifest("<manifest:manifest/>").isEmpty());
}

TEST(DictionaryPackageTest, ConfigurationListsSpellingAndHyphenationFuseNodes)
{
    const QList<PackageEntry> entries = DictionaryPackage::readConfiguration(configuration({
        {QStringLiteral("a"), QStringLiteral("%origin%/dicts/hu_HU.aff  %ORIGIN%/dicts/hu_HU.dic"), QStringLiteral("dict_spell"),
         QStringLiteral("hu-HU")},
        // No locale: the previous node's carries over.
        {QStringLiteral("b"), QStringLiteral("%origin%/hyph_hu_HU.dic"), QStringLiteral("DICT_HYPH"), QString()},
        {QStringLiteral("c"), QStringLiteral("%origin%/th.dat %origin%/th.idx"), QStringLiteral("DICT_THES"), QStringLiteral("en-US")},
        {QStringLiteral("d"), QString(), QStringLiteral("DICT_SPELL"), QStringLiteral("de-DE")},
        {QStringLiteral("e"), QStringLiteral("en_US.aff en_US.dic"), QStringLiteral("DICT_SPELL"), QString()},
        // An affix file without a word list can never load.
        {QStringLiteral("f"), QStringLiteral("%origin%/only.aff"), QStringLiteral("DICT_SPELL"), QStringLiteral("fr-FR")},
    }));
    // Three of the six nodes remain: a, b and e. Node c is a thesaurus, d has no location and f
    // lacks its word list. A dropped node still passes on its locale: e, without one of its own,
    // gets 1031 from d's "de-DE", although its files are called en_US. Node a also shows that the
    // format and %origin% are matched in any case and that a double space between paths does no
    // harm.
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].kind, PackageEntry::Spell);
    EXPECT_EQ(entries[0].affixPath, QStringLiteral("dicts\\hu_HU.aff"));
    EXPECT_EQ(entries[0].dicPath, QStringLiteral("dicts\\hu_HU.dic"));
    EXPECT_EQ(entries[0].languageId, 1038);
    EXPECT_EQ(entries[1].kind, PackageEntry::Hyphen);
    EXPECT_EQ(entries[1].dicPath, QStringLiteral("hyph_hu_HU.dic"));
    EXPECT_EQ(entries[1].languageId, 1038);
    EXPECT_EQ(entries[2].affixPath, QStringLiteral("en_US.aff"));
    EXPECT_EQ(entries[2].languageId, 1031); // from the node without a location
}

TEST(DictionaryFilesTest, EntryNamesMayNotLeaveThePackage)
{
    // Both slashes count as separators, and ".." is refused as a whole path part: "dicts/../../x"
    // goes down one folder and up two, so it would end outside. "..dic" merely begins with two
    // dots and is an ordinary name. Absolute paths, drive letters and the empty name are refused
    // as well.
    const struct
    {
        const char* name;
        bool safe;
    } cases[] = {
        {"hu_HU.aff", true},      {"dicts\\hu_HU.aff", true}, {"a/b/c.dic", true},   {"..\\..\\evil.aff", false}, {"../../evil.aff", false},
        {"dicts/../../x", false}, {"/etc/passwd", false},     {"\\evil.dic", false}, {"C:\\evil.dic", false},     {"", false},
        {"..dic", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DictionaryFiles::isSafeEntryName(QString::fromLatin1(c.name)), c.safe) << c.name;
}

TEST(WordSplitterTest, SplitsAsHunspellsTextChecker)
{
    // The first column holds the dictionary's extra word characters. Without them digits and
    // apostrophes part words, so "don't" becomes "don" and "t". The typographic apostrophe in the
    // list also lets the straight one join, as the second row shows, but quotes at the edges are
    // still dropped. With "." in the list "szó." keeps its dot, whereas a colon at the end goes
    // even when ":" is listed. Web addresses, mail addresses and paths disappear as a whole.
    const struct
    {
        const char* wordChars;
        const char* text;
        const char* words; // joined by "|"
    } cases[] = {
        {"", "Hello, world! 42 times", "Hello|world|times"},
        {"0123456789’", "don't stop 42nd 'quoted'", "don't|stop|42nd|quoted"},
        {"", "don't", "don|t"},
        {"-.%0123456789'’", "A szó. Vége-e? 5%-os", "A|szó.|Vége-e|5%-os"},
        {"", "see http://example.org/page and mail me@example.org now", "see|and|mail|now"},
        {"", "path /usr/share/hunspell here C:\\dir\\file", "path|here"},
        {":", "word: next", "word|next"},
        {"", "árvíztűrő\ntükörfúrógép", "árvíztűrő|tükörfúrógép"},
    };
    for (const auto& c : cases) {
        const WordSplitter splitter(QString::fromUtf8(c.wordChars));
        EXPECT_EQ(splitter.words(QString::fromUtf8(c.text)).join(u'|'), QString::fromUtf8(c.words)) << c.text;
    }
}

TEST_F(SpellTest, HungarianPackageGivesOneSpellingAndOneHyphenationDictionary)
{
    REQUIRE_SYSTEM_DICTIONARIES();
    const QString dicts = folder(QStringLiteral("Dict"));
    writeHungarianPackage(dicts);
    SpellChecker checker;
    ASSERT_TRUE(checker.loadFolder(dicts));
    ASSERT_EQ(checker.spellDictionaryCount(), 1);
    ASSERT_EQ(checker.hyphenDictionaryCount(), 1);
    SpellDictionary* spell = checker.spellDictionary(0);
    // The name is made of the package's file name, the affix file and the word list, joined by
    // "::". It identifies a dictionary in the lists, so these three parts decide what counts as a
    // duplicate.
    EXPECT_EQ(spell->name(), QStringLiteral("hu_HU.oxt::hu_HU.aff::hu_HU.dic"));
    EXPECT_EQ(spell->description().displayName, QStringLiteral("Magyar helyesírás"));
    EXPECT_EQ(spell->description().version, QStringLiteral("2023.01"));
    EXPECT_EQ(spell->languageId(), 1038);
    EXPECT_EQ(spell->key(), LanguageIds::name(1038) + QStringLiteral(" hu_HU.oxt::hu_HU.aff::hu_HU.dic"));
    EXPECT_EQ(checker.hyphenDictionary(0)->name(), QStringLiteral("hu_HU.oxt::hyph_hu_HU.dic"));
    // Reading a package also sets the file for the user's words: it lies beside the package and
    // has its base name with the ending ".usr".
    EXPECT_EQ(checker.userWordFile(), QDir(dicts).filePath(QStringLiteral("hu_HU.usr")));
    EXPECT_FALSE(spell->isLoaded());
    EXPECT_FALSE(spell->spell(QStringLiteral("alma"))); // nothing loaded until switched on

    // Switched on: loaded from the package, answering; nothing of it stays on disk.
    spell->setActive(true);
    checker.hyphenDictionary(0)->setActive(true);
    // The loaded state is checked after this call and not after setActive alone, so keep the pair
    // together: first say which dictionaries are wanted, then let the checker load and free to
    // match.
    checker.updateDictionaries();
    ASSERT_TRUE(spell->isLoaded()) << spell->loadError().toStdString();
    ASSERT_TRUE(checker.hyphenDictionary(0)->isLoaded());
    EXPECT_TRUE(spell->spell(QStringLiteral("alma")));
    EXPECT_TRUE(spell->spell(QStringLiteral("Árvíztűrő")));
    EXPECT_FALSE(spell->spell(QStringLiteral("almma")));
    EXPECT_TRUE(spell->suggest(QStringLiteral("almma")).contains(QStringLiteral("alma")));
    EXPECT_TRUE(spell->stem(QStringLiteral("almákat")).contains(QStringLiteral("alma")));
    // Hungarian writes a doubled "sz" as "ssz" and spells it out when the word is divided there.
    // The seven letters of "Asszony" therefore come back as eight and a "=", and taking the "="
    // out does not give the word back.
    EXPECT_EQ(checker.hyphenDictionary(0)->hyphenate(QStringLiteral("Asszony")), QStringLiteral("Asz=szony"));
    EXPECT_TRUE(filesNamed(tempDir(), QString()).isEmpty());

    // Switched off: freed; the next answers are those of an unloaded dictionary.
    spell->setActive(false);
    checker.updateDictionaries();
    // An unloaded dictionary answers false for a right word too, so a false from spell() means
    // "misspelt" only while isLoaded() is true. Suggestions are empty then.
    EXPECT_FALSE(spell->isLoaded());
    EXPECT_FALSE(spell->spell(QStringLiteral("alma")));
    EXPECT_TRUE(spell->suggest(QStringLiteral("almma")).isEmpty());
    EXPECT_TRUE(checker.hyphenDictionary(0)->isLoaded());
    // Calling unload() directly frees the dictionary and also switches it off, so a later
    // updateDictionaries has no reason to load it again. Without patterns hyphenate() hands the
    // word back unchanged.
    checker.hyphenDictionary(0)->unload();
    EXPECT_FALSE(checker.hyphenDictionary(0)->isActive());
    EXPECT_EQ(checker.hyphenDictionary(0)->hyphenate(QStringLiteral("asszony")), QStringLiteral("asszony"));
}

TEST_F(SpellTest, ListsSortByLanguageAndDropARepeatedName)
{
    REQUIRE_SYSTEM_DICTIONARIES();
    SpellChecker checker;
    // Debian's plain files: a linked name ("hyph_hu.dic") is not listed twice.
    ASSERT_TRUE(checker.loadFolder(HunspellDir));
    ASSERT_TRUE(checker.loadFolder(HyphenDir));
    ASSERT_GE(checker.spellDictionaryCount(), 2);
    // It is enough to compare neighbours to show that the whole list is sorted. The key starts
    // with the language's name and the dictionary's name follows, so dictionaries of one language
    // stand together; case does not count.
    for (int i = 1; i < checker.spellDictionaryCount(); ++i)
        EXPECT_LE(QString::compare(checker.spellDictionary(i - 1)->key(), checker.spellDictionary(i)->key(), Qt::CaseInsensitive), 0);
    SpellDictionary* hu = checker.findSpellDictionary(QStringLiteral("hunspell::hu_HU.aff::hu_HU.dic"));
    ASSERT_NE(hu, nullptr);
    EXPECT_EQ(hu->languageId(), 1038);
    EXPECT_EQ(checker.findSpellDictionary(QStringLiteral("hunspell::en_US.aff::en_US.dic"))->languageId(), 1033);
    EXPECT_NE(checker.findHyphenDictionary(QStringLiteral("hyphen::hyph_hu_HU.dic")), nullptr);
    EXPECT_EQ(checker.findHyphenDictionary(QStringLiteral("hyphen::hyph_hu.dic")), nullptr);
    // Reading a folder again adds nothing.
    const int spells = checker.spellDictionaryCount();
    const int hyphens = checker.hyphenDictionaryCount();
    EXPECT_TRUE(checker.loadFolder(HunspellDir));
    EXPECT_EQ(checker.spellDictionaryCount(), spells);
    EXPECT_EQ(checker.hyphenDictionaryCount(), hyphens);
    // This pointer was fetched before the folder was read a second time. Using it here shows that
    // reading again keeps the dictionary objects that are already listed.
    hu->setActive(true);
    checker.updateDictionaries();
    EXPECT_TRUE(hu->spell(QStringLiteral("körte")));

    // The same package file name and paths in another folder: the same name, so dropped.
    writeHungarianPackage(folder(QStringLiteral("one")));
    writeHungarianPackage(folder(QStringLiteral("two")));
    EXPECT_TRUE(checker.loadPackage(root() + QStringLiteral("/one/hu_HU.oxt")));
    EXPECT_TRUE(checker.loadPackage(root() + QStringLiteral("/two/hu_HU.oxt")));
    // Two packages were read but the count grows by one. The folder is no part of the name, so the
    // second package repeats the first one's name, and the one read first stays, as its package
    // file shows.
    EXPECT_EQ(checker.spellDictionaryCount(), spells + 1);
    EXPECT_EQ(checker.findSpellDictionary(QStringLiteral("hu_HU.oxt::hu_HU.aff::hu_HU.dic"))->packageFile(),
              root() + QStringLiteral("/one/hu_HU.oxt"));
    // The user words follow the package read last.
    EXPECT_EQ(checker.userWordFile(), root() + QStringLiteral("/two/hu_HU.usr"));

    checker.clearDictionaries();
    EXPECT_EQ(checker.spellDictionaryCount(), 0);
    EXPECT_EQ(checker.hyphenDictionaryCount(), 0);
}

TEST_F(SpellTest, BrokenPackagesGiveNoDictionary)
{
    const QString dicts = folder(QStringLiteral("Dict"));
    // Three packages fail in different ways: one is no archive, one has no manifest, and one has a
    // manifest that names a configuration file which is not in the archive.
    writeFileBytes(dicts + QStringLiteral("/notzip.oxt"), "this is not a zip archive");
    writeZip(dicts + QStringLiteral("/nomanifest.oxt"),
             {{QStringLiteral("dictionaries.xcu"),
               configuration({{QStringLiteral("a"), QStringLiteral("a.aff a.dic"), QStringLiteral("DICT_SPELL"), QStringLiteral("hu")}})}});
    writeZip(dicts + QStringLiteral("/noconfig.oxt"), {{QStringLiteral("META-INF/manifest.xml"), manifest(QStringLiteral("gone.xcu"))}});
    // Listed, but its files are not in it: switching it on loads nothing, and says why.
    writeZip(dicts + QStringLiteral("/empty.oxt"),
             {{QStringLiteral("META-INF/manifest.xml"), manifest(QStringLiteral("dictionaries.xcu"))},
              {QStringLiteral("dictionaries.xcu"),
               configuration({{QStringLiteral("a"), QStringLiteral("%origin%/a.aff %origin%/a.dic"), QStringLiteral("DICT_SPELL"),
                               QStringLiteral("hu")}})}});
    SpellChecker checker;
    EXPECT_FALSE(checker.loadFolder(root() + QStringLiteral("/missing")));
    EXPECT_FALSE(checker.loadPackage(dicts + QStringLiteral("/notzip.oxt")));
    EXPECT_FALSE(checker.loadPackage(dicts + QStringLiteral("/nomanifest.oxt")));
    EXPECT_FALSE(checker.loadPackage(dicts + QStringLiteral("/noconfig.oxt")));
    // The folder counts as read because one of its four packages, empty.oxt, can be listed; the
    // three broken ones do not spoil the result.
    EXPECT_TRUE(checker.loadFolder(dicts));
    // Each broken package has now been read twice, once directly and once with the folder, and the
    // missing folder was tried as well. Three errors are expected all the same, so the list must
    // not add up over the calls.
    EXPECT_EQ(checker.readErrors().size(), 3);
    ASSERT_EQ(checker.spellDictionaryCount(), 1);
    SpellDictionary* d = checker.spellDictionary(0);
    d->setActive(true);
    checker.updateDictionaries();
    EXPECT_FALSE(d->isLoaded());
    EXPECT_FALSE(d->loadError().isEmpty());
    EXPECT_FALSE(d->spell(QStringLiteral("alma")));
}

TEST_F(SpellTest, PackageEntriesThatClimbOutAreRefusedAndNothingIsWrittenOutside)
{
    // The folder lies three levels down on purpose. A path that climbs two levels from here ends
    // in "deep", still below the root, where the search for "evil" further down would find the
    // file.
    const QString dicts = folder(QStringLiteral("deep/down/Dict"));
    const QByteArray aff = "SET UTF-8\n";
    const QByteArray dic = "1\nevil\n";
    writeZip(dicts + QStringLiteral("/evil.oxt"),
             {{QStringLiteral("META-INF/manifest.xml"), manifest(QStringLiteral("dictionaries.xcu"))},
              {QStringLiteral("dictionaries.xcu"),
               configuration({{QStringLiteral("a"), QStringLiteral("../../evil.aff ../../evil.dic"), QStringLiteral("DICT_SPELL"),
                               QStringLiteral("en-US")},
                              {QStringLiteral("b"), QStringLiteral("%origin%/../../evil_h.dic"), QStringLiteral("DICT_HYPH"),
                               QStringLiteral("en-US")},
                              {QStringLiteral("c"), QStringLiteral("/tmp/evil_abs.aff /tmp/evil_abs.dic"), QStringLiteral("DICT_SPELL"),
                               QStringLiteral("en-US")}})},
              {QStringLiteral("../../evil.aff"), aff},
              {QStringLiteral("../../evil.dic"), dic},
              {QStringLiteral("../../evil_h.dic"), "UTF-8\n1a1\n"}});
    SpellChecker checker;
    EXPECT_FALSE(checker.loadFolder(dicts));
    EXPECT_EQ(checker.spellDictionaryCount(), 0);
    EXPECT_EQ(checker.hyphenDictionaryCount(), 0);
    // One error for each refused entry, not one for the package: a and b climb out with "..", and
    // c names an absolute path.
    EXPECT_EQ(checker.readErrors().size(), 3);
    // Even handed such a dictionary directly, loading writes only the fixed names, and only
    // for as long as the library reads them.
    SpellDictionary direct(dicts + QStringLiteral("/evil.oxt"), {}, 1033, QStringLiteral("..\\..\\evil.aff"),
                           QStringLiteral("..\\..\\evil.dic"));
    direct.setActive(true);
    EXPECT_FALSE(direct.load());
    // The search covers the whole root, the temporary folder included, and matches every file name
    // used in the attempt. The single hit is evil.oxt; a second one would mean that an entry had
    // been written out.
    EXPECT_TRUE(filesNamed(root(), QStringLiteral("evil")).size() == 1); // the package itself
    EXPECT_TRUE(filesNamed(tempDir(), QString()).isEmpty());
    // The absolute path lies outside the root, so the search above cannot see it and it needs a
    // check of its own.
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/evil_abs.aff")));
}

TEST_F(SpellTest, UserWordsAreSavedOnceInAnyCaseAndKeptAcrossRuns)
{
    const QString file = folder(QStringLiteral("Dict")) + QStringLiteral("/hu_HU.usr");
    {
        SpellChecker checker;
        checker.setUserWordFile(file);
        EXPECT_EQ(checker.addUserWord(QStringLiteral("Norvane")), UserWordList::AddResult::Added);
        // A word that is already there in another case is not added, and the spelling entered
        // first stays. The empty word is turned down the same way, as NotAdded and not as Failed.
        EXPECT_EQ(checker.addUserWord(QStringLiteral("norVANE")), UserWordList::AddResult::NotAdded);
        EXPECT_EQ(checker.addUserWord(QString()), UserWordList::AddResult::NotAdded);
        EXPECT_TRUE(checker.isUserWord(QStringLiteral("NORVANE")));
        EXPECT_FALSE(checker.isUserWord(QStringLiteral("Norvan")));
        // Saving runs in the background, so the file may be read only after this wait; before it,
        // the file could be missing or old.
        checker.userWords().waitForSaves();
        const QByteArray bytes = readFileBytes(file);
        EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
        // The file is UTF-16 with a two-byte mark in front. "Norvane" and the line end are 9
        // characters, so the file has 2 + 18 = 20 bytes, and (20 - 2) / 2 gives the 9 back.
        EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2),
                  QStringLiteral("Norvane\r\n"));
    }
    {
        // A later run: a word added before the list was read keeps the file's words.
        SpellChecker checker;
        checker.setUserWordFile(file);
        EXPECT_EQ(checker.addUserWord(QStringLiteral("Qscintilla")), UserWordList::AddResult::Added);
        EXPECT_EQ(checker.addUserWord(QStringLiteral("NORVANE")), UserWordList::AddResult::NotAdded);
        // Many quick additions: the saves run in order, the last one holds every word.
        for (int i = 0; i < 50; ++i)
            checker.addUserWord(QStringLiteral("szo%1").arg(i));
    }
    // The checker of the block above was destroyed without waitForSaves. Finding its last word
    // here shows that saves still waiting are finished when a checker goes away.
    SpellChecker checker;
    checker.setUserWordFile(file);
    checker.loadUserWords();
    // One word from the first run, "Qscintilla" and the fifty of the loop make 52; the refused
    // "NORVANE" adds nothing. The first and last words show that the list keeps the order in which
    // words were added.
    EXPECT_EQ(checker.userWords().words().size(), 52);
    EXPECT_EQ(checker.userWords().words().first(), QStringLiteral("Norvane"));
    EXPECT_EQ(checker.userWords().words().last(), QStringLiteral("szo49"));
}

namespace {
// Decodes a whole list file. Without the byte-order mark the result is a null string, so a missing
// file or one in another encoding fails the comparison instead of being read as odd text.
QString utf16Text(const QByteArray& bytes)
{
    return bytes.startsWith("\xFF\xFE")
        ? QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2)
        : QString();
}
} // namespace

// The chosen dictionary's custom list holds the user's words under a header line; an older
// ".usr" list is read until the custom list exists, and a custom list the user saved is read again.
TEST(CustomWordList, TakesOverTheOlderListKeepsItsHeaderAndIsReadAgainAfterAnEdit)
{
    TempProgramFolder program;
    FakeSettings settings;
    settings.setText(Setting::SpellDictonaryName, QStringLiteral("hu_HU"));
    QTemporaryDir packages;
    const QString older = packages.filePath(QStringLiteral("hu_HU.usr"));
    // The length is given because the data holds zero bytes, at the first of which a plain C
    // string would end. It is the two-byte mark and six characters of two bytes: 2 + 6 * 2 = 14.
    writeFileBytes(older, QByteArray("\xFF\xFER\0\xE9\0g\0i\0\r\0\n\0", 14)); // "Régi"
    SpellChecker checker;
    checker.setUserWordFile(older);
    SpellService service(checker, {});
    EXPECT_EQ(service.userWord(SpellService::UserWordOperation::Contains, QStringLiteral("r\u00e9gi")), 1);

    const QString custom = SpellService::customWordFile(QStringLiteral("hu_HU"));
    EXPECT_EQ(custom, QDir(SpellService::dictionaryFolder()).filePath(QStringLiteral("hu_HU.cus")));
    EXPECT_EQ(service.userWord(SpellService::UserWordOperation::Add, QStringLiteral("\u00daj")), 1);
    checker.userWords().waitForSaves();
    // The first addition creates the custom list and carries the older words over: a header line
    // of "0" and the file's own path, then the old word, then the new one.
    EXPECT_EQ(utf16Text(readFileBytes(custom)), QLatin1Char('0') + custom + QStringLiteral("\r\nR\u00e9gi\r\n\u00daj\r\n"));
    EXPECT_EQ(utf16Text(readFileBytes(older)), QStringLiteral("R\u00e9gi\r\n")); // the older list stays as it was

    // The user saves the list as a document: its words count from then on, its header is no word.
    const QString edited = QLatin1Char('1') + custom + QStringLiteral("\r\nM\u00e1s\r\n");
    QByteArray bytes("\xFF\xFE", 2);
    // The size is given in bytes, two for each character. utf16() delivers the machine's own byte
    // order, which agrees with the FF FE mark on a little-endian machine.
    bytes.append(reinterpret_cast<const char*>(edited.utf16()), edited.size() * 2);
    writeFileBytes(custom, bytes);
    // Reading again replaces the list and does not merge it: "Új" was in memory but not in the
    // edited file, so it is gone afterwards. The header now starts with "1" and not "0", and is
    // still not taken for a word.
    service.reloadCustomWords();
    EXPECT_EQ(checker.userWords().words(), QStringList{QStringLiteral("M\u00e1s")});
    EXPECT_EQ(service.userWord(SpellService::UserWordOperation::Contains, QStringLiteral("\u00daj")), 0);

    // Without a chosen dictionary nothing is read again.
    settings.setText(Setting::SpellDictonaryName, QStringLiteral("-1"));
    // The file is emptied so that a reload would show: had it been read in spite of the missing
    // choice, "Más" would be lost.
    writeFileBytes(custom, QByteArray());
    service.reloadCustomWords();
    EXPECT_EQ(checker.userWords().words(), QStringList{QStringLiteral("M\u00e1s")});
}

TEST_F(SpellTest, UserWordsWithoutAFileOrWithAFailedSaveSaySo)
{
    SpellChecker checker;
    // With no file set there is nowhere to keep the word, and the call says so at once. A file
    // that cannot be written is reported differently, by the signal checked below.
    EXPECT_EQ(checker.addUserWord(QStringLiteral("szó")), UserWordList::AddResult::Failed);
    // A folder in the way of the file: the save fails in the background and reports it.
    const QString blocked = folder(QStringLiteral("blocked.usr"));
    checker.setUserWordFile(blocked);
    // The spy has to be in place before the word is added, because the background save may fail at
    // any moment after that.
    QSignalSpy failed(&checker.userWords(), &UserWordList::saveFailed);
    // Added speaks for the list in memory; the outcome of the save is not known yet. The word
    // stays usable for this run even after the save has failed.
    EXPECT_EQ(checker.addUserWord(QStringLiteral("szó")), UserWordList::AddResult::Added);
    ASSERT_TRUE(failed.wait(10000));
    EXPECT_EQ(failed.first().first().toString(), blocked);
    EXPECT_TRUE(checker.isUserWord(QStringLiteral("szó")));
}

namespace {

// Lists the system's spelling dictionaries and loads the one for `language`, a file base name such
// as "hu_HU"; arg() fills both places of %1. Gives null when it is not listed or did not load. It
// may be called repeatedly with one checker, since a folder read again adds nothing. The checker
// keeps the dictionary, so the caller must not delete it.
SpellDictionary* loadSystem(SpellChecker& checker, const QString& language)
{
    checker.loadFolder(HunspellDir);
    SpellDictionary* d = checker.findSpellDictionary(QStringLiteral("hunspell::%1.aff::%1.dic").arg(language));
    if (!d)
        return nullptr;
    d->setActive(true);
    checker.updateDictionaries();
    return d->isLoaded() ? d : nullptr;
}

bool haveProgram(const QString& name)
{
    return !QStandardPaths::findExecutable(name).isEmpty();
}

} // namespace

// Adds a parameter to the fixture: the base name of a dictionary's files, used both for our own
// checker and for the hunspell program.
class SpellAgainstHunspell : public SpellTest, public ::testing::WithParamInterface<const char*>
{};

// The words our checker finds wrong are those Hunspell's own checker finds wrong, and the
// first suggestion for each is its first suggestion.
TEST_P(SpellAgainstHunspell, MisspelledWordsAndFirstSuggestionsMatch)
{
    REQUIRE_SYSTEM_DICTIONARIES();
    if (!haveProgram(QStringLiteral("hunspell")))
        GTEST_SKIP() << "the hunspell program is needed";
    const QString language = QString::fromLatin1(GetParam());
    SpellChecker checker;
    SpellDictionary* d = loadSystem(checker, language);
    ASSERT_NE(d, nullptr);
    const QString dicBase = HunspellDir + QLatin1Char('/') + language;

    const QString text = SpellSample::text(SpellSample::stems(dicBase + QStringLiteral(".dic")), 6000, 29);
    // The splitter gets the dictionary's own word characters. With others, the text would be cut
    // into different words and the two lists could not match.
    const WordSplitter splitter(d->wordCharacters());
    QStringList ours;
    // Repeated words are kept and the order is that of the text, because the hunspell program also
    // lists its findings as it meets them and the lists are compared item by item.
    for (const QString& w : splitter.words(text)) {
        if (!d->spell(w))
            ours << w;
    }
    const QStringList theirs =
        run(QStringLiteral("hunspell"),
            {QStringLiteral("-d"), dicBase, QStringLiteral("-i"), QStringLiteral("UTF-8"), QStringLiteral("-l")}, text.toUtf8())
            .split(u'\n', Qt::SkipEmptyParts);
    // Keeps the comparison from passing on nothing: a program that failed to start gives an empty
    // list.
    ASSERT_GT(theirs.size(), 50);
    EXPECT_EQ(ours, theirs);

    // Suggestions for the first few misspellings, one word a line through the pipe interface
    // ("^": the line is text, never a command).
    const QStringList sample = ours.mid(0, 12);
    // In this mode the program prints a version line first, then one line for a misspelt word and
    // an empty line after it. mid(1) takes off the version line and the empty lines are skipped in
    // the split, so answer i belongs to word i.
    const QStringList answers = run(QStringLiteral("hunspell"),
                                    {QStringLiteral("-d"), dicBase, QStringLiteral("-i"), QStringLiteral("UTF-8"), QStringLiteral("-a")},
                                    (QStringLiteral("^") + sample.join(QStringLiteral("\n^"))).toUtf8() + "\n")
                                    .split(u'\n', Qt::SkipEmptyParts)
                                    .mid(1);
    ASSERT_EQ(answers.size(), sample.size());
    for (int i = 0; i < sample.size(); ++i) {
        const QStringList suggestions = d->suggest(sample[i]);
        // "#" marks a word without suggestions and "&" one that has some. No other mark should
        // turn up, since all the words sent were found misspelt.
        if (answers[i].startsWith(u'#')) {
            EXPECT_TRUE(suggestions.isEmpty()) << sample[i].toStdString();
            continue;
        }
        ASSERT_TRUE(answers[i].startsWith(u'&')) << answers[i].toStdString();
        // Takes the first suggestion out of the answer: from "& almma 2 1: alma, halma" the first
        // section leaves "alma, halma", and the second leaves "alma".
        const QString first = answers[i].section(QStringLiteral(": "), 1).section(QStringLiteral(", "), 0, 0);
        ASSERT_FALSE(suggestions.isEmpty()) << sample[i].toStdString();
        EXPECT_EQ(suggestions.first(), first) << sample[i].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, SpellAgainstHunspell, ::testing::Values("hu_HU", "en_US"));

// Decomposed text is checked as its composed form, and a misspelt word is marked over the
// document's own characters, accents included. An apostrophe alone or at a word's edge is no
// part of a word; inside one it stays, as the dictionary's word characters say.
TEST_F(SpellTest, DecomposedWordsAreCheckedComposedAndEdgeApostrophesAreNoWords)
{
    REQUIRE_SYSTEM_DICTIONARIES();
    // Splits accented letters into base letter and combining mark, so "café" becomes five
    // characters instead of four. The expected words are made the same way, since the found word
    // must be the document's own text and not its composed form.
    const auto nfd = [](const char* text) { return QString::fromUtf8(text).normalized(QString::NormalizationForm_D); };
    const struct
    {
        const char* language;
        QString text;
        QString misspelt; // the document's words, joined by "|"
    } cases[] = {
        {"hu_HU", nfd("tükör és fúró"), QString()},
        {"hu_HU", QString::fromUtf8("a ’ és ' b"), QString()},
        {"en_US", nfd("a café"), nfd("café")},
        {"en_US", QString::fromUtf8("a ’ b ' c ’dogs’ don’t"), QString()},
        {"en_US", QString::fromUtf8("rock’n’roll"), QString::fromUtf8("rock’n’roll")},
    };
    SpellChecker checker;
    for (const auto& c : cases) {
        SpellDictionary* d = loadSystem(checker, QString::fromLatin1(c.language));
        ASSERT_NE(d, nullptr) << c.language;
        const WordSplitter splitter(d->wordCharacters());
        QStringList wrong;
        // split() gives positions in the original text, so the word cut out with mid() still has
        // its separate accents; composing it for the lookup is left to spell().
        for (const WordSplitter::Span& w : splitter.split(c.text))
            if (!d->spell(c.text.mid(w.position, w.length)))
                wrong << c.text.mid(w.position, w.length);
        EXPECT_EQ(wrong.join(u'|'), c.misspelt) << c.text.toStdString();

        // The step-by-step check selects exactly the word it found wrong.
        SpellScanner scanner(1, [&](int) { return c.text; });
        // The scanner must treat apostrophes as the splitter does, or "don’t" could be one word in
        // the first check and two in this one.
        scanner.setApostrophesJoin(SpellScanner::apostrophesJoinWith(d->wordCharacters()));
        // Lines and columns count from 1. In the decomposed "a café" the word starts at column 3,
        // so mid(3 - 1, 5) below must give its five characters, the accent included.
        const SpellScanner::Hit hit = scanner.findMisspelt(1, 1, [d](const QString& word) {
            SpellService::WordCheck check;
            check.status = d->spell(word) ? SpellService::WordStatus::Correct : SpellService::WordStatus::Misspelled;
            return check;
        });
        if (c.misspelt.isEmpty()) {
            EXPECT_FALSE(hit.found()) << hit.word.toStdString();
            continue;
        }
        ASSERT_TRUE(hit.found()) << c.text.toStdString();
        EXPECT_EQ(c.text.mid(hit.column - 1, hit.word.size()), c.misspelt);
        EXPECT_EQ(hit.word, c.misspelt);
    }
}

TEST_F(SpellTest, HyphenationMatchesPyphen)
{
    REQUIRE_SYSTEM_DICTIONARIES();
    // Debian's own Python, where python3-pyphen installs.
    const QString python =
        QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
    // execute() returns the program's exit code, or a negative number if it could not run, so zero
    // is the one value that proves the module is there.
    if (QProcess::execute(python, {QStringLiteral("-c"), QStringLiteral("import pyphen")}) != 0)
        GTEST_SKIP() << "python3-pyphen is needed";
    SpellChecker checker;
    ASSERT_TRUE(checker.loadFolder(HyphenDir));
    HyphenDictionary* en = checker.findHyphenDictionary(QStringLiteral("hyphen::hyph_en_US.dic"));
    ASSERT_NE(en, nullptr);
    en->setActive(true);
    checker.updateDictionaries();
    ASSERT_TRUE(en->isLoaded());
    const QStringList words = {QStringLiteral("hyphenation"),   QStringLiteral("dictionary"),  QStringLiteral("Programming"),
                               QStringLiteral("extraordinary"), QStringLiteral("table"),       QStringLiteral("a"),
                               QStringLiteral("liquid"),        QStringLiteral("Hyphenation"), QStringLiteral("computer"),
                               QStringLiteral("beautiful"),     QStringLiteral("information")};
    // The pattern file asks for at least three letters after the last point
    // (RIGHTHYPHENMIN 3), which the library honours and pyphen leaves to its caller.
    const QString script = QStringLiteral("import sys, pyphen\n"
                                          "d = pyphen.Pyphen(filename='/usr/share/hyphen/hyph_en_US.dic', left=2, right=3)\n"
                                          "for w in sys.stdin.read().split():\n    print(d.inserted(w, '='))\n");
    // The script prints one line for each word, also when there is nothing to divide, as with "a".
    // That keeps expected[i] in step with words[i], and the size check catches a script that
    // failed.
    const QStringList expected = run(python, {QStringLiteral("-c"), script}, words.join(u' ').toUtf8()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(expected.size(), words.size());
    // A fixed value that does not depend on pyphen, so a mistake shared by both sides of the
    // comparison below would still show for this word.
    EXPECT_EQ(en->hyphenate(QStringLiteral("hyphenation")), QStringLiteral("hy=phen=ation"));
    for (int i = 0; i < words.size(); ++i)
        EXPECT_EQ(en->hyphenate(words[i]), expected[i]) << words[i].toStdString();
}
