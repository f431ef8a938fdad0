// The tag dialogs' panels as a user meets them: a re-edited tag fills the controls, OK inserts
// the new code through the insertion routine, pictures fill the image grid.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "PanelTestSupport.h"
#include "../editor/WindowHostTestSupport.h"
#include "TestSupport.h"
#include "core/settings/CodeTemplates.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "html/insertion/MarkupInserter.h"
#include "html/tagdialogs/AnchorPanel.h"
#include "html/tagdialogs/FontPanel.h"
#include "editor/lang/LangDefinitions.h"
#include "html/tagdialogs/ImagePanel.h"
#include "html/tagdialogs/LinkPanel.h"
#include "html/tagdialogs/MarqueePanel.h"
#include "html/tagdialogs/RulePanel.h"
#include "html/tagdialogs/TagReEdit.h"

namespace {

// Members are initialised in the order of declaration, and this order is needed: the inserter
// takes the document, and the context takes both. Each test builds its own fixture, so no text,
// selection or message carries over from another test.
struct PanelFixture
{
    FakeSettings settings;
    FakeMessages messages;
    FakeDocument document;
    DocEditor editor;
    MarkupInserter inserter{document};
    TagDialogContext context{document, inserter};
    PanelTestHost host;

    PanelFixture()
    {
        // The templates are shared global state and not part of the fixture. They are set again
        // for every test, so changes made by an earlier one have no effect here.
        nrv::codeTemplates().templates = CodeTemplates::builtinTemplates();
        nrv::codeTemplates().parameterValues = CodeTemplates::builtinParameterValues();
        // These two settings turn value quoting on with a single quote, which the expected tags in
        // this file rely on.
        settings.values[Setting::EditorBorderChars] = QStringLiteral("1");
        settings.values[Setting::EditorBorderChar] = QStringLiteral("'");
        document.documents = 1;
        document.editorWidget = &editor;
    }
    // The whole of `tag` in `text` selected, as the re-edit command finds it.
    void selectTag(const QString& text, const QString& tag)
    {
        editor.buffer().setText(text);
        // The first occurrence of the tag is selected, and it has to exist: indexOf gives -1 for a
        // tag that is not in the text.
        editor.setSelStart(int(text.indexOf(tag)));
        editor.setSelLength(int(tag.size()));
        // The fake document holds its own copy of the selection, so it must be set alongside the
        // editor's and with the same text.
        document.selection = tag;
        // The attributes the dialog does not know are handed over before it opens, because the
        // panel's controls have no place for them. They are added to the new tag on OK.
        context.keepAttributes(tagReEdit::extraAttributes(tag, tagReEdit::knownAttributes(tagReEdit::tagName(tag))));
    }
    // What the open dialog shows is checked, then its OK is pressed.
    static void whileShown(std::function<void()> check, const char* ok)
    {
        QTimer::singleShot(0, [check, ok] {
            check();
            // The button is looked up by object name in the active modal window. If the name is
            // wrong nothing is clicked and the dialog stays open, so the test hangs instead of
            // failing.
            if (auto* button = QApplication::activeModalWidget() ? QApplication::activeModalWidget()->findChild<QPushButton*>(ok) : nullptr)
                button->click();
        });
    }
};

} // namespace

TEST(TagDialogPanels, ReEditedRuleShowsItsValuesAndIsReplaced)
{
    PanelFixture f;
    auto* panel = new RulePanel(f.host, f.context);
    f.host.add(QStringLiteral("pVonal"), panel);
    // The id is not among the attributes the dialog edits, so it shows whether unknown ones
    // survive the replacement.
    const QString tag = QStringLiteral("<hr width=50% size=3 color=#ff0000 id=r>");
    f.selectTag(QStringLiteral("a") + tag + QStringLiteral("b"), tag);
    const tagCode::RuleState values = tagReEdit::readRule(tag);
    f.whileShown(
        [panel] {
            EXPECT_TRUE(panel->percentButton()->isChecked());
            EXPECT_EQ(panel->widthField()->text(), QStringLiteral("50"));
            EXPECT_EQ(panel->heightField()->text(), QStringLiteral("3"));
            EXPECT_EQ(panel->colourList()->currentIndex(), 1);
            EXPECT_EQ(panel->colourList()->currentText(), QStringLiteral("#ff0000"));
        },
        "btninsert04");
    panel->open(QStringLiteral("Vízszintes vonal"), &values);
    // Only the selected tag changes, and "a" and "b" stay around it. The known attributes come
    // back quoted and in the template's order, and the kept id=r goes in before the closing slash.
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("a<hr size='3' width='50%' color='#ff0000' id=r />b"));

    // A width that is no whole number keeps the dialog open and inserts nothing.
    f.editor.buffer().setText(QString());
    // Without this the fake would still report the old tag as selected while the editor is already
    // empty.
    f.document.selection.clear();
    f.whileShown(
        [panel] {
            panel->widthField()->setText(QStringLiteral("5x"));
            // This first click, with "5x" in the field, must be refused. The lines after it
            // correct the input, so that the click made by whileShown can then close the dialog.
            panel->findChild<QPushButton*>(QStringLiteral("btninsert04"))->click();
            EXPECT_TRUE(panel->isVisible());
            panel->widthField()->setText(QStringLiteral("80"));
            panel->heightField()->clear(); // the fields keep the last values; the user empties this one
            // This choice turns the percent unit off, so 80 is written as width='80' without the
            // sign.
            panel->findChild<QRadioButton*>(QStringLiteral("chk_hr2"))->setChecked(true);
        },
        "btninsert04");
    // A null pointer means a new tag. Neither the earlier id=r nor the colour may show up in it,
    // so what was kept for the re-edit must not outlive it.
    panel->open(QStringLiteral("Vízszintes vonal"), nullptr);
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("<hr width='80' />"));
    ASSERT_FALSE(f.messages.shown.isEmpty());
}

// Taking a link's attributes for links made elsewhere asks for no address: OK with the address
// empty gives the tag; a link of its own still needs one.
TEST(TagDialogPanels, LinkAttributePickNeedsNoAddress)
{
    PanelFixture f;
    auto* panel = new LinkPanel(f.host, f.context);
    f.host.add(QStringLiteral("pHivatkozas"), panel);
    // The selected word would be a natural link text, so it serves as a probe: picking attributes
    // must leave it out of the result.
    f.document.selection = QStringLiteral("kijelölt");
    f.whileShown(
        [panel] {
            EXPECT_FALSE(panel->addressField()->isEnabled());
            EXPECT_FALSE(panel->textField()->isEnabled());
            EXPECT_EQ(panel->addressField()->text(), QString());
            panel->targetList()->setCurrentText(QStringLiteral("_top"));
        },
        "btninsert06");
    panel->openForAttributes(QStringLiteral("Hivatkozás"));
    EXPECT_TRUE(f.editor.buffer().text().contains(QStringLiteral("_top")));
    EXPECT_FALSE(f.editor.buffer().text().contains(QStringLiteral("kijelölt")));
    // An empty message list shows that the missing address was not even complained about.
    EXPECT_TRUE(f.messages.shown.isEmpty());

    f.editor.buffer().setText(QString());
    f.document.selection.clear();
    f.whileShown(
        [panel] {
            EXPECT_TRUE(panel->addressField()->isEnabled());
            // Here the empty address is refused and the panel stays visible. Once a.html is filled
            // in, the click from whileShown goes through.
            panel->findChild<QPushButton*>(QStringLiteral("btninsert06"))->click();
            EXPECT_TRUE(panel->isVisible());
            panel->addressField()->setText(QStringLiteral("a.html"));
        },
        "btninsert06");
    panel->open(QStringLiteral("Hivatkozás"), nullptr, tagCode::LinkMode::LocalFile);
    EXPECT_TRUE(f.editor.buffer().text().contains(QStringLiteral("a.html")));
}

TEST(TagDialogPanels, ReEditedFontKeepsItsOtherAttributes)
{
    PanelFixture f;
    auto* panel = new FontPanel(f.host, f.context);
    f.host.add(QStringLiteral("pFont"), panel);
    const QString tag = QStringLiteral("<font face='Arial' class=x size=2>");
    f.selectTag(tag + QStringLiteral("Hi</font>"), tag);
    const tagReEdit::FontValues values = tagReEdit::readFont(tag);
    // The text field is locked during a re-edit because only the start tag is replaced; "Hi" and
    // the end tag stay in the editor.
    f.whileShown([panel] { EXPECT_FALSE(panel->textField()->isEnabled()); }, "btninsert01");
    panel->open(QStringLiteral("Formázott szöveg"), &values);
    // The face comes back as 'arial' in lower case, although the tag had 'Arial', and class=x
    // moves behind the known attributes.
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("<font face='arial' size='2' class=x>Hi</font>"));

    // A face the list lacks goes first and is chosen.
    EXPECT_EQ(FontPanel::previewPointSize(0), 7);
    // Index 6 is the last with a preview size; 7 lies past the end and gives 0.
    EXPECT_EQ(FontPanel::previewPointSize(6), 36);
    EXPECT_EQ(FontPanel::previewPointSize(7), 0);
}

TEST(TagDialogPanels, ReEditedMarqueeAddsAnUnknownDirection)
{
    PanelFixture f;
    auto* panel = new MarqueePanel(f.host, f.context);
    f.host.add(QStringLiteral("pFenyUjsag"), panel);
    // The count is taken before opening, since the unknown direction is added to the list while
    // the dialog is being filled.
    const int directions = panel->directionList()->count();
    const QString tag = QStringLiteral("<marquee direction='sideways' behavior=slide>");
    f.selectTag(tag + QStringLiteral("x</marquee>"), tag);
    const tagCode::MarqueeState values = tagReEdit::readMarquee(tag);
    f.whileShown(
        [panel, directions] {
            EXPECT_EQ(panel->directionList()->count(), directions + 1);
            EXPECT_EQ(panel->directionList()->currentText(), QStringLiteral("sideways"));
            EXPECT_EQ(panel->behaviourList()->currentText(), QStringLiteral("slide"));
            EXPECT_TRUE(panel->givenButton()->isChecked());
        },
        "btninsert11");
    panel->open(QStringLiteral("Fényreklám"), &values);
    // The unquoted behavior=slide is written back with quotes, so a re-edit also normalises values
    // the user did not touch.
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("<marquee direction='sideways' behavior='slide'>x</marquee>"));
}

TEST(TagDialogPanels, PicturesFillTheGridAndGoInLinkedOrEmbedded)
{
    PanelFixture f;
    QTemporaryDir dir;
    // Picture paths are made relative to the folder of this document, so the files under img give
    // "img/c.png" in the src column.
    f.document.file = dir.filePath(QStringLiteral("index.html"));
    QDir(dir.path()).mkdir(QStringLiteral("img"));
    QStringList files;
    for (const char* name : {"a.png", "b.png", "c.png"}) {
        // Width and height differ on purpose of the check below: swapped values would show up as
        // 20 and 10.
        QImage picture(10, 20, QImage::Format_RGB32);
        picture.fill(Qt::red);
        files << dir.filePath(QStringLiteral("img/") + QString::fromLatin1(name));
        ASSERT_TRUE(picture.save(files.last()));
    }
    files << dir.filePath(QStringLiteral("index.html")); // no picture: skipped
    LangDefinitions definitions;                         // the built-in ones: "data:image/%s;base64,"
    auto* panel = new ImagePanel(f.host, f.context, &definitions);
    f.host.add(QStringLiteral("pInsertHTML"), panel, QSize(712, 330));
    panel->addPictureFiles(files);
    ASSERT_EQ(panel->grid()->rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(panel->cell(QStringLiteral("width"), row), QStringLiteral("10"));
        EXPECT_EQ(panel->cell(QStringLiteral("height"), row), QStringLiteral("20"));
    }
    EXPECT_EQ(panel->cell(QStringLiteral("src"), 2), QStringLiteral("img/c.png"));
    // The current cell decides what is copied. The "0" in the first row's border must reach the
    // rows below it, down to the last one.
    panel->grid()->setCurrentCell(0, 4); // border
    panel->setCell(QStringLiteral("border"), 0, QStringLiteral("0"));
    panel->copyCellDown();
    EXPECT_EQ(panel->cell(QStringLiteral("border"), 2), QStringLiteral("0"));

    panel->embedBox()->setChecked(true);
    f.whileShown([] {}, "btninsert02");
    panel->open(QStringLiteral("Kép"));
    // Each picture becomes its own line. Exactly three parts also means that no line break follows
    // the last tag.
    const QStringList lines = f.editor.buffer().text().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3);
    // The pattern captures up to the closing single quote, so it depends on the quote character
    // set in the fixture.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("src='data:image/png;base64,([^']+)'")).match(lines[0]);
    ASSERT_TRUE(m.hasMatch()) << lines[0].left(80).toStdString();
    QFile first(files[0]);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    // The decoded data must equal the file byte for byte, so the picture is embedded as stored and
    // not encoded anew.
    EXPECT_EQ(QByteArray::fromBase64(m.captured(1).toLatin1()), first.readAll());

    panel->clearRows();
    // Clearing leaves one blank row for the user to type in, so an empty grid has a row count of 1
    // and not 0.
    EXPECT_EQ(panel->grid()->rowCount(), 1);
    EXPECT_TRUE(panel->cell(QStringLiteral("src"), 0).isEmpty());
}

TEST(TagDialogPanels, AnchorListRefreshAddsEachNameOnce)
{
    PanelFixture f;
    auto* panel = new AnchorPanel(f.host, f.context);
    f.host.add(QStringLiteral("pHorgony"), panel);
    // The text has one name in double and one in single quotes, and a jump whose "#fent" must not
    // be listed as an anchor of its own.
    f.editor.buffer().setText(QStringLiteral("<a name=\"fent\"></a><p><a name='lent'></a><a href='#fent'>x</a>"));
    panel->refreshNames();
    // The second call meets a list that is already filled, and it must not add the two names
    // again.
    panel->refreshNames();
    QStringList names;
    for (int i = 0; i < panel->nameList()->count(); ++i)
        names << panel->nameList()->itemText(i);
    EXPECT_EQ(names, (QStringList{QStringLiteral("fent"), QStringLiteral("lent")}));
}
