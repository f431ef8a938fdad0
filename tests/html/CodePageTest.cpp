// Reading a document's text again in another code page: the conversion through the bytes of
// the first page and what it would lose, and the panel that offers the pages and runs it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "IconvOracle.h"
#include "PanelTestSupport.h"
#include "../editor/WindowHostTestSupport.h"
#include "TestSupport.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "html/convert/CodePagePanel.h"
#include "html/convert/CodePages.h"
#include "platform/TextCodec.h"
#include "utils/CodePageList.h"

namespace {
const QString kWord = QStringLiteral("árvíztűrő fúrógép"); // every CP852 and UTF-8 byte of it stands for a CP1250 character

// The word's bytes in `written` as a reader taking them for `shown` shows them.
QString misread(const QString& written, const QString& shown)
{
    QByteArray bytes;
    EXPECT_TRUE(TextCodec(written).encode(kWord, bytes));
    return TextCodec(shown).decode(bytes);
}

// Where two byte strings part, with the bytes around it.
std::string firstDifference(const QByteArray& ours, const QByteArray& theirs)
{
    qsizetype i = 0;
    while (i < ours.size() && i < theirs.size() && ours[i] == theirs[i])
        ++i;
    const qsizetype from = std::max<qsizetype>(0, i - 8);
    return " at " + std::to_string(i) + ": ours " + ours.mid(from, 24).toHex(' ').toStdString() + ", theirs "
        + theirs.mid(from, 24).toHex(' ').toStdString();
}

// The panel on a document, as the input dialog shows it.
struct CodePagePanelFixture : ActiveCodePage
{
    QString activeCodePage() const override { return stored; }
    Encoding activeEncoding() const override { return encoding; }
    void recordActiveCodePage(int page) override { recorded << page; }
    void editCodePageList() override { ++listEdits; }

    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    FakeDocument document;
    DocEditor editor;
    QString stored;
    Encoding encoding;
    QList<int> recorded;
    int listEdits = 0;
    PanelRegistry registry;
    PanelTestHost host;
    CodePagePanel* panel = nullptr;

    CodePagePanelFixture()
    {
        document.documents = 1;
        document.editorWidget = &editor;
        registerCodePagePanel(registry, document, *this);
        host.createFrom(registry);
        panel = qobject_cast<CodePagePanel*>(host.panel(QStringLiteral("pCodepage")));
    }
    QComboBox* box(const char* name) { return host.findChild<QComboBox*>(QLatin1String(name)); }
    std::optional<int> from() { return CodePages::numberOf(box("lstcp1")->currentText()); }
    std::optional<int> to() { return CodePages::numberOf(box("lstcp2")->currentText()); }
    void choose(const char* name, int page)
    {
        box(name)->setCurrentIndex(box(name)->findText(QString::number(page) + QStringLiteral(" - "), Qt::MatchStartsWith));
    }
    // Shows the panel on a text and runs its default button.
    bool convertOffered(const QString& text)
    {
        editor.buffer().setText(text);
        panel->prepareToShow();
        return panel->convert();
    }
};
} // namespace

TEST(CodePages, RereadRecoversTextAndNamesWhatWouldBeLost)
{
    EXPECT_EQ(CodePages::reread(misread(QStringLiteral("CP852"), QStringLiteral("CP1250")), 1250, 852)->text, kWord);
    EXPECT_EQ(CodePages::reread(misread(QStringLiteral("UTF-8"), QStringLiteral("CP1250")), 1250, 65001)->text, kWord);

    struct Case
    {
        const char* text;
        int from, to;
        const char* lossNames; // what the reason names
    };
    const Case lossy[] = {
        {"tűző", 1250, 65001, "65001"},  // "ő" is the byte 0xF5 in CP1250, no UTF-8 on its own
        {"a ő b", 1252, 65001, "„ő”"},   // CP1252 has no "ő": it would become "?"
        {"a€", 852, 1250, "„€”"},        // nor has CP852 a "€"
        {"\xc3\xbf", 437, 1250, "1250"}, // CP437's "ÿ" is the byte 0x98, which is no CP1250 character
    };
    for (const Case& c : lossy) {
        const auto result = CodePages::reread(QString::fromUtf8(c.text), c.from, c.to);
        ASSERT_TRUE(result) << c.text;
        EXPECT_TRUE(result->loss.contains(QString::fromUtf8(c.lossNames))) << c.text << ": " << result->loss.toStdString();
    }
    EXPECT_EQ(CodePages::reread(QStringLiteral("a ő b"), 1252, 1250)->text, QStringLiteral("a ? b"));
    // EBCDIC's own question mark is 0x6F ("o" in Latin 1); its 0x3F is a control.
    EXPECT_EQ(CodePages::reread(QStringLiteral("a€"), 37, 28591)->text, QStringLiteral("\u0081o"));
    // Read as another page, but the bytes come back: nothing lost.
    EXPECT_TRUE(CodePages::reread(kWord, 65001, 1250)->loss.isEmpty());

    QString error;
    EXPECT_EQ(CodePages::reread(kWord, 852, 99999, &error), std::nullopt);
    EXPECT_TRUE(error.contains(QStringLiteral("99999")));

    EXPECT_EQ(CodePages::numberOf(QStringLiteral("037 - IBM037 - IBM EBCDIC US-Canada")), 37);
    EXPECT_EQ(CodePages::numberOf(QStringLiteral("abc - x")), std::nullopt);
    EXPECT_EQ(CodePages::systemCodePage(), 1250);
}

// Every byte value read in every offered page, against `iconv -c`: each byte the page defines as
// iconv reads it, each it refuses left out (and the loss named).
TEST(CodePages, RereadReadsEveryByteOfEveryPageAsIconvDoes)
{
    if (iconvOracle::program().isEmpty())
        GTEST_SKIP() << "iconv is missing";
    const QByteArray bytes = iconvOracle::everyByte();
    int equal = 0, pages = 0;
    for (const CodePageList::Entry& e : CodePageList::builtin()) {
        const QString name = CodePageList::iconvName(e.number);
        bool refused = false;
        const std::optional<QByteArray> theirs = iconvOracle::convert(bytes, name, QStringLiteral("UTF-8"), &refused);
        ASSERT_TRUE(theirs) << name.toStdString();
        // Latin 1 gives its text back as the very bytes.
        const auto ours = CodePages::reread(QString::fromLatin1(bytes), 28591, e.number);
        ++pages;
        if (!ours)
            continue;
        equal += ours->text == QString::fromUtf8(*theirs);
        EXPECT_EQ(ours->text, QString::fromUtf8(*theirs)) << e.number << " " << name.toStdString();
        EXPECT_EQ(ours->loss.contains(QStringLiteral("kimaradnak")), refused) << e.number << " " << ours->loss.toStdString();
    }
    std::printf("code-page panel, every byte against iconv: %d of %d pages equal\n", equal, pages);
}

// A wide set of characters written in every offered page, against `iconv`: each character the
// page holds as iconv writes it, each it lacks as the page's own question mark; and the bytes
// read back. Each character's bytes are told apart by the line break between them.
TEST(CodePages, RereadWritesCharactersAsIconvDoesAndLackingOnesAsThePagesQuestionMark)
{
    if (iconvOracle::program().isEmpty())
        GTEST_SKIP() << "iconv is missing";
    const QList<char32_t> characters = iconvOracle::sampleCharacters();
    QStringList lines;
    for (char32_t c : characters)
        lines << QString::fromUcs4(&c, 1);
    const QString text = lines.join(QLatin1Char('\n'));
    int equal = 0, pages = 0;
    for (const CodePageList::Entry& e : CodePageList::builtin()) {
        const QString name = CodePageList::iconvName(e.number);
        const auto inPage = [&](const QString& t) { return *iconvOracle::convert(t.toUtf8(), QStringLiteral("UTF-8"), name); };
        // The characters the page lacks are the lines iconv left empty (a page that starts
        // its text with a designation gives it before the line break too).
        const QList<QByteArray> written = inPage(text).split(inPage(QStringLiteral("\n")).back());
        QString held = text;
        if (written.size() == lines.size()) {
            // The page's own question mark: "?", or the Arabic one where only that is there.
            const QString question = inPage(QStringLiteral("?")).isEmpty() ? QStringLiteral("\u061F") : QStringLiteral("?");
            QStringList kept = lines;
            for (qsizetype i = 0; i < kept.size(); ++i)
                if (written[i].isEmpty())
                    kept[i] = question;
            held = kept.join(QLatin1Char('\n'));
        } else {
            // The Unicode pages hold every character.
            EXPECT_TRUE(name.startsWith(QLatin1String("UTF"))) << name.toStdString();
        }
        const QByteArray theirs = inPage(held);
        const auto ours = CodePages::reread(text, e.number, 28591);
        ++pages;
        ASSERT_TRUE(ours) << e.number;
        const bool same = ours->text.toLatin1() == theirs;
        equal += same;
        EXPECT_TRUE(same) << e.number << " " << name.toStdString() << firstDifference(ours->text.toLatin1(), theirs);
        EXPECT_EQ(ours->loss.isEmpty(), held == text) << e.number;
        // Read back from those bytes: the text, with the page's question marks.
        const auto back = CodePages::reread(QString::fromLatin1(theirs), 28591, e.number);
        ASSERT_TRUE(back) << e.number;
        EXPECT_EQ(back->text, QString::fromUtf8(*iconvOracle::convert(theirs, name, QStringLiteral("UTF-8")))) << e.number;
    }
    std::printf("code-page panel, characters against iconv: %d of %d pages equal\n", equal, pages);
}

TEST(CodePages, PanelOffersTheDocumentsPageAndUtf8)
{
    CodePagePanelFixture f;
    ASSERT_NE(f.panel, nullptr);
    struct Case
    {
        QString stored;
        Encoding encoding;
        int from, to;
    };
    const Case cases[] = {
        {{}, Encoding(), 1250, 65001},                        // a file in the system's page
        {{}, Encoding(Encoding::Utf8, false), 65001, 1250},   // UTF-8: the system's page
        {{}, Encoding(Encoding::Utf16Le, true), 65001, 1250}, // other Unicode files as UTF-8
        {QStringLiteral("852"), Encoding(), 852, 65001},      // the page it was last read in
        {QStringLiteral("65001"), Encoding(), 65001, 1250},
    };
    for (const Case& c : cases) {
        f.stored = c.stored;
        f.encoding = c.encoding;
        f.panel->prepareToShow();
        EXPECT_EQ(f.from(), c.from) << c.encoding.name().toStdString() << " " << c.stored.toStdString();
        EXPECT_EQ(f.to(), c.to) << c.encoding.name().toStdString() << " " << c.stored.toStdString();
    }
    // The system page's button chooses it as the target.
    f.choose("lstcp2", 852);
    auto* system = f.host.findChild<QPushButton*>(QStringLiteral("btn_cp1"));
    EXPECT_EQ(system->text(), QStringLiteral("1250"));
    system->click();
    EXPECT_EQ(f.to(), 1250);
}

TEST(CodePages, PanelConvertsTheWholeTextInOneUndoStepKeepingTheCaret)
{
    CodePagePanelFixture f;
    const QString shown = misread(QStringLiteral("UTF-8"), QStringLiteral("CP1250")) + QStringLiteral("\nsecond");
    f.editor.buffer().setText(shown);
    f.editor.setCaretXY({3, 2});
    f.panel->prepareToShow();
    // The same page twice changes nothing.
    f.choose("lstcp2", 1250);
    EXPECT_FALSE(f.panel->convert());

    f.panel->prepareToShow();
    EXPECT_TRUE(f.panel->convert());
    EXPECT_EQ(f.editor.buffer().text(), kWord + QStringLiteral("\nsecond"));
    EXPECT_EQ(f.editor.caretXY(), (BufferCoord{3, 2}));
    EXPECT_EQ(f.recorded, QList<int>{65001});
    EXPECT_TRUE(f.messages.shown.isEmpty());
    f.editor.undo();
    EXPECT_EQ(f.editor.buffer().text(), shown);
}

TEST(CodePages, PanelConvertsOnlyTheSelection)
{
    CodePagePanelFixture f;
    const QString misreadWord = misread(QStringLiteral("UTF-8"), QStringLiteral("CP1250"));
    // The second line is right as it is: read as UTF-8 its "ű" and "ő" would be lost.
    f.editor.buffer().setText(QStringLiteral("<p>") + misreadWord + QStringLiteral("</p>\n<p>tűző</p>"));
    f.editor.selectRange(3, 3 + int(misreadWord.size()));
    f.panel->prepareToShow();
    EXPECT_TRUE(f.panel->convert());
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("<p>") + kWord + QStringLiteral("</p>\n<p>tűző</p>"));
    EXPECT_EQ(f.editor.selText(), kWord);
    EXPECT_TRUE(f.messages.shown.isEmpty());
    // Part of the text was read again: the document keeps its page.
    EXPECT_TRUE(f.recorded.isEmpty());
}

TEST(CodePages, PanelAsksBeforeATextWouldLoseCharacters)
{
    const QString hungarian = QStringLiteral("<p>Tűző ő</p>");
    {
        CodePagePanelFixture f;
        f.messages.answer = Answer::No;
        EXPECT_FALSE(f.convertOffered(hungarian));
        EXPECT_EQ(f.editor.buffer().text(), hungarian);
        EXPECT_TRUE(f.recorded.isEmpty());
        ASSERT_EQ(f.messages.shown.size(), 1);
        EXPECT_EQ(f.messages.shown[0].kind, QStringLiteral("yes-no"));
        EXPECT_TRUE(f.messages.shown[0].text.contains(QStringLiteral("Mégis átalakítod a dokumentumot?")));

        // A character the source page lacks is named, and the selection is asked about.
        f.messages.shown.clear();
        f.stored = QStringLiteral("1252");
        f.editor.buffer().setText(hungarian);
        f.editor.selectRange(3, 7);
        f.panel->prepareToShow();
        EXPECT_FALSE(f.panel->convert());
        EXPECT_EQ(f.editor.buffer().text(), hungarian);
        ASSERT_EQ(f.messages.shown.size(), 1);
        EXPECT_TRUE(f.messages.shown[0].text.contains(QStringLiteral("„ű”"))) << f.messages.shown[0].text.toStdString();
        EXPECT_TRUE(f.messages.shown[0].text.contains(QStringLiteral("a kijelölést?")));
    }
    // Agreed: converted as far as it goes, the bytes that are no UTF-8 left out as iconv leaves
    // them, in one undo step.
    CodePagePanelFixture f;
    f.messages.answer = Answer::Yes;
    EXPECT_TRUE(f.convertOffered(hungarian));
    EXPECT_TRUE(f.messages.shown.value(0).text.contains(QStringLiteral("kimaradnak"))) << f.messages.shown.value(0).text.toStdString();
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("<p>Tz </p>"));
    EXPECT_EQ(f.recorded, QList<int>{65001});
    f.editor.undo();
    EXPECT_EQ(f.editor.buffer().text(), hungarian);
}

// The built-in list: the Windows code pages iconv reads here, each opened by the name it is
// listed under for iconv and carrying digits and a blank there and back.
TEST(CodePages, EveryBuiltInPageIsOneIconvReads)
{
    const QList<CodePageList::Entry>& pages = CodePageList::builtin();
    EXPECT_EQ(pages.size(), 115);
    EXPECT_EQ(CodePageList::line(pages.first()), QStringLiteral("037 |IBM037 |IBM EBCDIC US-Canada"));
    EXPECT_EQ(CodePageList::line(pages.last()), QStringLiteral("65001 |utf-8 |Unicode (UTF-8)"));
    QList<int> numbers;
    for (const CodePageList::Entry& e : pages) {
        EXPECT_FALSE(numbers.contains(e.number)) << e.number;
        numbers << e.number;
        const QString name = CodePageList::iconvName(e.number);
        const TextCodec codec(name);
        ASSERT_TRUE(codec.isValid()) << e.number << " " << name.toStdString();
        QByteArray bytes;
        ASSERT_TRUE(codec.encode(QStringLiteral("1 2"), bytes)) << e.number;
        EXPECT_EQ(codec.decode(bytes), QStringLiteral("1 2")) << e.number;
    }
    // What iconv lacks is not offered: the Mac Arabic page, ISCII, HZ.
    for (int lacking : {10004, 57002, 52936})
        EXPECT_FALSE(numbers.contains(lacking)) << lacking;
    // A page only the list file names is read by its listed name.
    EXPECT_EQ(CodePageList::iconvName(1250, QStringLiteral("whatever")), QStringLiteral("CP1250"));
    EXPECT_EQ(CodePageList::iconvName(99, QStringLiteral(" latin2 ")), QStringLiteral("latin2"));
    EXPECT_EQ(CodePageList::parse({QStringLiteral("852 |ibm852 |OEM Latin 2"), QStringLiteral("no number |x"), QString()}).size(), 1);
}

// The boxes list the file "Kódlapok" edits, read again once it changed; the label opens it.
TEST(CodePages, PanelListsTheEditedListFileAndItsLabelOpensIt)
{
    CodePagePanelFixture f;
    f.panel->prepareToShow();
    EXPECT_EQ(f.box("lstcp1")->count(), 115);
    EXPECT_EQ(f.box("lstcp1")->itemText(0), QStringLiteral("037 - IBM037 - IBM EBCDIC US-Canada"));

    const QString file = f.folder.file(QStringLiteral("Patterns/codepage.lst"));
    writeFileBytes(file, "1250 |windows-1250 |Central European\r\n65001 |utf-8 |Unicode (UTF-8)\r\n");
    f.panel->prepareToShow();
    EXPECT_EQ(f.box("lstcp2")->count(), 2);
    EXPECT_EQ(f.box("lstcp1")->currentText(), QStringLiteral("1250 - windows-1250 - Central European"));
    EXPECT_EQ(f.to(), 65001);

    // A page added by the user is offered and converts by its own name.
    writeFileBytes(file, "1250 |windows-1250 |Central European\r\n28592 |latin2 |Latin 2 by its iconv name\r\n");
    f.panel->prepareToShow();
    ASSERT_EQ(f.box("lstcp2")->count(), 2);
    f.choose("lstcp2", 28592);
    f.editor.buffer().setText(QStringLiteral("\u0151")); // "ő" in CP1250 is 0xF5, which is "ő" in Latin 2 too
    f.editor.selectRange(0, 1);
    f.panel->prepareToShow();
    f.choose("lstcp2", 28592);
    EXPECT_TRUE(f.panel->convert());
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("\u0151"));

    auto* label = f.host.findChild<QLabel*>(QStringLiteral("lbl_codepage3"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isEnabled());
    f.host.dialog()->show();
    emit label->linkActivated(QStringLiteral("edit"));
    EXPECT_EQ(f.listEdits, 1);
    EXPECT_FALSE(f.host.dialog()->isVisible());
}
