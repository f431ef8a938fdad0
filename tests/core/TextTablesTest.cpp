/*
 * Checks the numbered interface texts: that each stands at its line, that bad numbers give an
 * empty text, and that numbers written in hints and captions are turned into the texts they name.
 * All tests work on the one shared TextTables instance, so a test that changes it, by the number
 * suffix or by extended tips, has to undo that before the next one runs. Lines are counted from 0.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include "core/TextTables.h"
#include "TestDataPath.h"

namespace {

// Developer mode's "indexes beside messages" box, switched back off whatever the test does.
struct IdSuffixOn
{
    // The suffix is a setting of the shared instance; left on, it would change the texts other
    // tests compare.
    IdSuffixOn() { TextTables::instance().setIdSuffix(true); }
    ~IdSuffixOn() { TextTables::instance().setIdSuffix(false); }
};

// Maps the table name in a row of the data file to its accessor. An unknown name gives a marker
// text, so a misspelt table shows up in the failed comparison.
QString lookUp(const QString& table, int n)
{
    if (table == QLatin1String("egy"))
        return nrv::texts().general(n);
    if (table == QLatin1String("mes"))
        return nrv::texts().message(n);
    if (table == QLatin1String("words"))
        return nrv::texts().word(n);
    if (table == QLatin1String("tips"))
        return nrv::texts().tip(n);
    return QStringLiteral("<unknown table %1>").arg(table);
}

} // namespace

// Every text the interface's wording fixes (table, number, text; tab separated) stands at its line.
TEST(TextTables, QuotedTextsStandAtTheirLines)
{
    QFile f(QStringLiteral(NORVANE_TEST_DATA "/quoted_texts.tsv"));
    // Text mode turns CRLF line ends into a plain newline, so the last column carries no stray
    // carriage return.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList rows = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Without this an empty data file would pass, as the loop would check nothing.
    ASSERT_FALSE(rows.isEmpty());
    for (const QString& row : rows) {
        const QStringList cols = row.split(QLatin1Char('\t'));
        // Stops the test here, since the column accesses below need all three columns.
        ASSERT_EQ(cols.size(), 3) << row.toStdString();
        bool ok = false;
        const int n = cols.at(1).toInt(&ok);
        ASSERT_TRUE(ok) << row.toStdString();
        EXPECT_EQ(lookUp(cols.at(0), n), cols.at(2)) << cols.at(0).toStdString() << " line " << n;
    }
}

TEST(TextTables, SizesEndsAndNoEmptyLines)
{
    TextTables& tt = TextTables::instance();
    const struct
    {
        // Sizes are exact, so adding or removing a line means changing them here. Valid numbers
        // run from 0 to size - 1: with 170 words, 169 is the last and 170 already gives the empty
        // text.
        TextTables::Table table;
        int size;
    } sizes[] = {{TextTables::General, 329}, {TextTables::Messages, 193}, {TextTables::Words, 170}, {TextTables::Tips, 39}};
    for (const auto& s : sizes) {
        EXPECT_EQ(tt.lineCount(s.table), s.size);
        for (int n = 0; n < tt.lineCount(s.table); ++n)
            EXPECT_FALSE(tt.line(s.table, n).trimmed().isEmpty()) << "table " << s.table << " line " << n;
    }

    EXPECT_EQ(nrv::texts().word(0), QStringLiteral("Igen"));
    EXPECT_EQ(nrv::texts().word(169), QStringLiteral("Forrás"));
    EXPECT_EQ(nrv::texts().general(325), QStringLiteral("Helyi állomány másolatok törlése a kapcsolat lezárásakor"));
    EXPECT_EQ(nrv::texts().tip(38), QStringLiteral("[CTRL] lenyomva tartása + dupla kattintás = Html/XML tag kijelölése"));
    // At or past the end, and below 0: the empty text, never a failure.
    EXPECT_EQ(nrv::texts().word(170), QString());
    EXPECT_EQ(nrv::texts().general(329), QString());
    EXPECT_EQ(nrv::texts().message(193), QString());
    EXPECT_EQ(nrv::texts().tip(39), QString());
    EXPECT_EQ(nrv::texts().message(-1), QString());
}

TEST(TextTables, DeveloperModeAppendsTheNumberDirectly)
{
    EXPECT_EQ(nrv::texts().message(2), QStringLiteral("A művelet nem sikerült!"));
    {
        // Lives just for this block; its destructor switches the suffix off before the last check.
        IdSuffixOn on;
        EXPECT_EQ(nrv::texts().message(2), QStringLiteral("A művelet nem sikerült!(m[2])"));
        EXPECT_EQ(nrv::texts().general(67), QStringLiteral("Szöveg keresése(e[67])"));
        EXPECT_EQ(nrv::texts().word(117), QStringLiteral("Kész(w[117])"));
        // The suffix is added even past the end, where the text itself is empty.
        EXPECT_EQ(nrv::texts().word(170), QStringLiteral("(w[170])"));
        // Tips get no suffix.
        EXPECT_EQ(nrv::texts().tip(3), QStringLiteral("Aktuális ablak leírásának megjelenítése: [F1]"));
    }
    // The box is read at each call: switched off, the texts are plain again.
    EXPECT_EQ(nrv::texts().message(2), QStringLiteral("A művelet nem sikerült!"));
}

TEST(TextTables, TipsTwoAndFiveCarryTheShortcuts)
{
    TextTables& tt = TextTables::instance();
    // The stored lines are kept so that the shared table can be restored below.
    const QString tip2 = tt.line(TextTables::Tips, 2);
    const QString tip5 = tt.line(TextTables::Tips, 5);
    const QString tip4 = tt.line(TextTables::Tips, 4);

    tt.extendTips(QStringLiteral("Ctrl+Return"), QStringLiteral("Alt+Left"), QStringLiteral("Alt+Right"));
    // Repeated on purpose: the shortcuts must appear once, so a second call may not append to an
    // already extended tip.
    tt.extendTips(QStringLiteral("Ctrl+Return"), QStringLiteral("Alt+Left"), QStringLiteral("Alt+Right"));
    EXPECT_EQ(nrv::texts().tip(2), QStringLiteral("Utolsó szerkesztőműveletek listájának megjelenítése: Ctrl+Return"));
    EXPECT_EQ(nrv::texts().tip(5),
              QStringLiteral("Az aktuálisan érvényes html elem nyitó tag-jának keresése, illetve a hozzá "
                             "tartozó lezáró tag beszúrása: Alt+Left, Alt+Right"));
    EXPECT_EQ(nrv::texts().tip(4), tip4);

    // Nothing above uses an ASSERT, so a failed comparison still reaches this restoring step.
    tt.setLine(TextTables::Tips, 2, tip2);
    tt.setLine(TextTables::Tips, 5, tip5);
}

TEST(TextTables, DesignNumbersBecomeTexts)
{
    struct HintCase
    {
        const char* hint;
        bool replaced;
        QString result;
    };
    // A hint is replaced when the whole text is a small "e" followed by digits. A sign, a trailing
    // letter, a capital "E" or a caption before the number leaves it as it was.
    const HintCase hints[] = {
        {"e0", true, QStringLiteral("Munkakörnyezet beállításainak elmentése...")},
        {"e38", true, QStringLiteral("Bal egérgomb: Szín kikeverése I Jobb egérgomb: Színlopás a monitorról")},
        {"e", false, QStringLiteral("e")},
        {"e12x", false, QStringLiteral("e12x")},
        {"e-1", false, QStringLiteral("e-1")},
        {"E5", false, QStringLiteral("E5")},
        {"Megnyitás|e3", false, QStringLiteral("Megnyitás|e3")},
    };
    for (const HintCase& c : hints) {
        QString hint = QString::fromUtf8(c.hint);
        // The text is rewritten in place, so the return value and the string are both checked.
        EXPECT_EQ(TextTables::rewriteHintNumber(hint), c.replaced) << c.hint;
        EXPECT_EQ(hint, c.result) << c.hint;
    }

    using R = TextTables::CaptionNumber;
    struct CaptionCase
    {
        const char* caption;
        R result;
        QString text;
    };
    // A caption must be digits alone; even a leading space rules it out. 169 is the last word and
    // is replaced, 170 is a number without a word and stays, and 99999999999 does not fit a 32-bit
    // int, so it counts as no number at all.
    const CaptionCase captions[] = {
        {"31", R::Replaced, QStringLiteral("Betöltés")},       {"9", R::Replaced, QStringLiteral("Mentés")},
        {"65", R::Replaced, QStringLiteral("Tulajdonságok")},  {"169", R::Replaced, QStringLiteral("Forrás")},
        {"170", R::BeyondWords, QStringLiteral("170")},        {"99999999999", R::NotANumber, QStringLiteral("99999999999")},
        {"&Mentés", R::NotANumber, QStringLiteral("&Mentés")}, {"", R::NotANumber, QString()},
        {" 9", R::NotANumber, QStringLiteral(" 9")},
    };
    for (const CaptionCase& c : captions) {
        QString caption = QString::fromUtf8(c.caption);
        EXPECT_EQ(TextTables::rewriteCaptionNumber(caption), c.result) << c.caption;
        EXPECT_EQ(caption, c.text) << c.caption;
    }
    // The message ends with the name passed in, on a line of its own after CRLF.
    EXPECT_EQ(
        TextTables::captionNumberTooBigMessage(QStringLiteral("mi_x")),
        QStringLiteral("Túl nagy index a következőnél (a szavak táblájában nincs ennyi sor, amennyi a feliratában szerepel):\r\nmi_x"));
}
