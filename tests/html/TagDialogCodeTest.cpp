// The code the tag dialogs build from the built-in templates, and the re-editing of a selected
// tag: the values it gives its dialog and the attributes the new start tag keeps.
#include <gtest/gtest.h>

#include <QUrl>
#include <QUrlQuery>

#include "core/settings/CodeTemplates.h"
#include "html/CodeTemplateFill.h"
#include "html/insertion/MarkupText.h"
#include "html/tagdialogs/TagCode.h"
#include "html/tagdialogs/TagReEdit.h"
#include "utils/TextSearch.h"

namespace {

// The built-in templates with the default quoting (setting 147 on, 148 "'").
tagCode::Templates builtinTemplates()
{
    // The list is static so that the two lambdas below can use it without capturing it: they live
    // on inside the returned Templates, after this function has ended.
    static const QStringList builtin = CodeTemplates::builtinTemplates();
    const ValueQuoting quoting{true, QStringLiteral("'")};
    tagCode::Templates t;
    // The quoting is captured by value because it is a local of this function. Entry n is looked
    // up by number in the built-in list, so the expected texts in these tests depend on the order
    // of that list.
    t.fill = [quoting](int n, const QString& params) { return codeTemplate::fill(CodeTemplates::entryBody(builtin, n), params, quoting); };
    t.body = [](int n) { return CodeTemplates::entryBody(builtin, n); };
    // This uses the same quoting as fill, so a value quoted on its own gets the same quote
    // character as one quoted while a template is filled.
    t.quote = [quoting](const QString& v) { return quoteValue(v, QStringLiteral(" "), quoting); };
    return t;
}

} // namespace

// One state object per tag is filled and then changed step by step, so each expectation also
// depends on the fields set before it. A new step has to reset what it does not want to inherit.
TEST(TagDialogCode, BuildersGiveTheDocumentedCode)
{
    const tagCode::Templates t = builtinTemplates();

    tagCode::FontState font;
    font.face = QStringLiteral("Arial");
    font.size = QStringLiteral("3");
    // The colour is given as bare hex digits and the builder adds the "#": FF0000 becomes
    // color='#FF0000'.
    font.colour = QStringLiteral("FF0000");
    font.text = QStringLiteral("Hi");
    font.bold = true;
    EXPECT_EQ(tagCode::fontCode(font, t).text, QStringLiteral("<b><font face='Arial' size='3' color='#FF0000'>Hi</font></b>"));
    font.bold = false;
    // Bold is off by now, and the expected text fixes the nesting for the other two: strike
    // outside italic, italic outside the font tag.
    font.strike = font.italic = true;
    EXPECT_EQ(tagCode::fontCode(font, t).text, QStringLiteral("<s><i><font face='Arial' size='3' color='#FF0000'>Hi</font></i></s>"));
    font.colour = QStringLiteral("Red"); // a colour name goes in without "#"
    // With modify set only the start tag is built. Strike and italic are still on from the step
    // above, yet no <s> or <i> may appear, because the text and the end tag already stand in the
    // document.
    font.modify = true;
    EXPECT_EQ(tagCode::fontCode(font, t).text, QStringLiteral("<font face='Arial' size='3' color='Red'>"));
    // A fresh state also clears modify, which brings the end tag back. Attributes with empty
    // values are left out altogether.
    font = {};
    const tagCode::Code empty = tagCode::fontCode(font, t);
    EXPECT_EQ(empty.text, QStringLiteral("<font></font>"));
    // The value -1 is a marker and not a distance, since "</font>" alone is seven characters long.
    // A positive caretBack, as anchorCode gives, is a real count of characters.
    EXPECT_EQ(empty.caretBack, -1); // the caret lands between the tags

    tagCode::MarqueeState marquee;
    marquee.parameters = true;
    marquee.direction = QStringLiteral("left");
    marquee.behaviour = QStringLiteral("alternate");
    marquee.text = QStringLiteral("Hi");
    EXPECT_EQ(tagCode::marqueeCode(marquee, t).text, QStringLiteral("<marquee direction='left' behavior='alternate'>Hi</marquee>"));
    // The width is written only when widthOn is set, which is why the text expected above has
    // none. The test does not set widthPercent, so the "%" in width=50% comes from the state's
    // default.
    marquee.widthOn = true;
    marquee.width = QStringLiteral("50");
    marquee.modify = true;
    EXPECT_EQ(tagCode::marqueeCode(marquee, t).text, QStringLiteral("<marquee direction='left' behavior='alternate' width=50%>"));
    marquee.parameters = false; // "Nincs" while re-editing: the tag stays as it is
    EXPECT_TRUE(tagCode::marqueeCode(marquee, t).text.isEmpty());

    tagCode::EmailState mail;
    // The address is already entity-encoded and goes in unchanged, while subject and message are
    // percent-encoded: "x y" becomes x%20y. The "&" between the two fields is written as &amp;
    // because it stands inside an attribute.
    mail.address = QStringLiteral("info&#64;example.hu");
    mail.subject = QStringLiteral("Hi");
    mail.message = QStringLiteral("x y");
    mail.text = QStringLiteral("Írj!");
    EXPECT_EQ(tagCode::emailCode(mail, t).text,
              QStringLiteral("<a href=\"mailto:info&#64;example.hu?subject=Hi&amp;body=x%20y\">Írj!</a>"));
    mail.status = QStringLiteral("Levél");
    // Without the text only the start tag is built, even though mail.text still holds a value. The
    // status text adds a pair of handlers, the second of which empties the status line again.
    mail.textEnabled = false;
    EXPECT_EQ(tagCode::emailCode(mail, t).text,
              QStringLiteral("<a href=\"mailto:info&#64;example.hu?subject=Hi&amp;body=x%20y\" "
                             "onmouseover=\"window.status='Levél';return true\" "
                             "onmouseout=\"window.status='';return true\">"));

    tagCode::ImageRow picture;
    picture.src = QStringLiteral("img/a.png");
    picture.width = QStringLiteral("10");
    picture.height = QStringLiteral("20");
    // The second, empty row adds neither a tag nor a line break. In the filled row the unset
    // border, title and alt leave no attributes behind.
    EXPECT_EQ(tagCode::imageCode({picture, {}}, t).text, QStringLiteral("<img src='img/a.png' width='10' height='20' />"));
    EXPECT_TRUE(tagCode::imageCode({{}}, t).text.isEmpty()); // an empty grid inserts nothing

    tagCode::RuleState rule;
    rule.width = QStringLiteral("50");
    // The percent flag puts the sign inside the quotes, '50%', unlike the unquoted width of the
    // marquee. The colour already has its "#" here and must not get a second one.
    rule.percent = true;
    rule.height = QStringLiteral("3");
    rule.colour = QStringLiteral("#ff0000");
    rule.noshade = true;
    EXPECT_EQ(tagCode::ruleCode(rule, t).text, QStringLiteral("<hr size='3' width='50%' color='#ff0000' noshade=\"noshade\" />"));

    EXPECT_EQ(tagCode::blinkCode(QStringLiteral("Hi"), t).text, QStringLiteral("<blink>Hi</blink>"));
    EXPECT_EQ(tagCode::blinkCode(QString(), t).caretBack, -1);
    // Backslashes of a Windows path become slashes in the href, while the space in the file name
    // stays as it is.
    const tagCode::Code download = tagCode::downloadCode(QStringLiteral("files\\a b.zip"), QString(), t);
    EXPECT_EQ(download.text, QStringLiteral("<a href='files/a b.zip'></a>"));
    EXPECT_EQ(download.caretBack, -1);
}

TEST(TagDialogCode, LinksAnchorsAndJumps)
{
    const tagCode::Templates t = builtinTemplates();
    tagCode::LinkState link;
    link.address = QStringLiteral("pages\\a.htm");
    link.text = QStringLiteral("A");
    link.target = QStringLiteral("_blank");
    EXPECT_EQ(tagCode::linkCode(link, t).text, QStringLiteral("<a href='pages/a.htm' target='_blank'>A</a>"));
    link.status = QStringLiteral("Súgó");
    // Clearing the target must drop the whole attribute and not leave an empty target='' behind.
    link.target.clear();
    EXPECT_EQ(tagCode::linkCode(link, t).text,
              QStringLiteral("<a href='pages/a.htm' onmouseover=\"window.status='Súgó';return true\" "
                             "onmouseout=\"window.status='';return true\">A</a>"));
    // Relative paths (what the browse button gives) are links too; scripts are not.
    for (const char* address : {"pages/a.htm", "http://example.hu/", "#top", "../b.html"})
        EXPECT_TRUE(tagCode::linkAddressAccepted(QString::fromLatin1(address))) << address;
    // An address of spaces alone counts as empty, and the script schemes are recognised in any
    // letter case.
    for (const char* address : {"", "  ", "javascript:alert(1)", "JavaScript:x", "vbscript:y"})
        EXPECT_FALSE(tagCode::linkAddressAccepted(QString::fromLatin1(address))) << address;

    // A re-edited jump opens in jump mode with the anchor's name, and gives its start tag back.
    const tagReEdit::LinkValues jump = tagReEdit::readLink(QStringLiteral("<a href=\"#top\">"));
    // The second argument is a space-separated list of web prefixes. An href that starts with "#"
    // and has no other attribute beside it is taken as a jump.
    EXPECT_EQ(tagReEdit::linkMode(jump, QStringLiteral("http:// https://")), tagCode::LinkMode::AnchorJump);
    // The bare name "top" goes in and the builder adds the "#". In AnchorName mode the same kind
    // of state gives name='fent' without one. Both results are start tags only.
    EXPECT_EQ(tagCode::linkCode({tagCode::LinkMode::AnchorJump, QStringLiteral("top"), {}, false, {}, {}}, t).text,
              QStringLiteral("<a href='#top'>"));
    EXPECT_EQ(tagCode::linkCode({tagCode::LinkMode::AnchorName, QStringLiteral("fent"), {}, false, {}, {}}, t).text,
              QStringLiteral("<a name='fent'>"));

    // A name may come with or without its "#": "a" and "#b" give '#a' and '#b', never '##b', and
    // the visible text is the bare name. Several jumps are separated by CR LF.
    const tagCode::Code two = tagCode::jumpCode({QStringLiteral("a"), QStringLiteral("#b")}, QString(), true, t);
    EXPECT_EQ(two.text, QStringLiteral("<a href='#a'>a</a>\r\n<a href='#b'>b</a>"));
    // With the flag off and no text given, the jump stays empty and the caret goes between its
    // tags.
    const tagCode::Code one = tagCode::jumpCode({QStringLiteral("a")}, QString(), false, t);
    EXPECT_EQ(one.text, QStringLiteral("<a href='#a'></a>"));
    EXPECT_EQ(one.caretBack, -1);

    const tagCode::Code anchor = tagCode::anchorCode(QStringLiteral("x"), true, QStringLiteral("Ide"), t);
    EXPECT_EQ(anchor.text, QStringLiteral("<a name='x'></a><a href='#x'>Ide</a>"));
    // The count covers the jump alone: <a href='#x'> has 13 characters, Ide 3 and </a> 4, which
    // makes 20. Changing the name or the text changes this number.
    EXPECT_EQ(anchor.caretBack, 20); // the caret between the anchor and its jump, which is selected
    EXPECT_TRUE(anchor.selectTail);
}

TEST(TagDialogCode, ReEditedLinksOpenInTheirMode)
{
    const QString prefixes = QStringLiteral("http:// https:// ftp://");
    struct ModeCase
    {
        const char* tag;
        tagCode::LinkMode mode;
    };
    // The third row is the subtle one: the same "#top" with a target beside it opens as LocalFile,
    // not as a jump. An href that matches no prefix, such as docs/a.htm, ends up in LocalFile too.
    const ModeCase cases[] = {
        {"<a name='top'>", tagCode::LinkMode::AnchorName},
        {"<a href='#top'>", tagCode::LinkMode::AnchorJump},
        {"<a href='#top' target='_blank'>", tagCode::LinkMode::LocalFile},
        {"<a href='https://example.hu'>", tagCode::LinkMode::WebAddress},
        {"<a href='mailto:a@b.hu?subject=x'>", tagCode::LinkMode::Email},
        {"<a href='docs/a.htm'>", tagCode::LinkMode::LocalFile},
    };
    for (const ModeCase& c : cases)
        EXPECT_EQ(tagReEdit::linkMode(tagReEdit::readLink(QString::fromLatin1(c.tag)), prefixes), c.mode) << c.tag;

    // The href is unquoted and the status texts sit in single quotes inside a double-quoted
    // attribute. The second handler lacks "return true", and its text must still be read.
    const tagReEdit::LinkValues status = tagReEdit::readLink(
        QStringLiteral("<a href=x.htm onmouseover=\"window.status='Fent';return true\" onmouseout=\"window.status='';\">"));
    EXPECT_EQ(status.overStatus, QStringLiteral("Fent"));
    // In Qt a null QString equals an empty one, so this accepts either.
    EXPECT_EQ(status.outStatus, QString());

    // The fields are separated by a bare "&" here, whereas emailCode writes &amp;. The lone %0A
    // comes back as CR LF, the line end used for messages read from a link.
    const tagCode::EmailState mail = tagCode::emailFromHref(QStringLiteral("mailto:a@b.hu?subject=Szia&body=x%20y%0Az"));
    EXPECT_EQ(mail.address, QStringLiteral("a@b.hu"));
    EXPECT_EQ(mail.subject, QStringLiteral("Szia"));
    EXPECT_EQ(mail.message, QStringLiteral("x y\r\nz"));
}

TEST(TagDialogCode, ReEditingReadsTheSelectedTagAndKeepsUnknownAttributes)
{
    // Only a selection that is one whole tag of the command's kind is re-edited.
    EXPECT_TRUE(tagReEdit::isSingleTag(QStringLiteral("<hr size='2' noshade>"), QStringLiteral("hr")));
    // The tag name is compared as a whole: "abbr" starts with "a" but is no link. The next two
    // cases fail because a complete element is more than one tag, and a bare word is none.
    EXPECT_FALSE(tagReEdit::isSingleTag(QStringLiteral("<abbr title=x>"), QStringLiteral("a")));
    EXPECT_FALSE(tagReEdit::isSingleTag(QStringLiteral("<b>x</b>"), QStringLiteral("b")));
    EXPECT_FALSE(tagReEdit::isSingleTag(QStringLiteral("hr"), QStringLiteral("hr")));

    // All values are unquoted here. "50%" is split into the number 50 and the percent flag, the
    // form ruleCode takes when it writes the tag again.
    const tagCode::RuleState rule = tagReEdit::readRule(QStringLiteral("<hr width=50% size=3 color=#ff0000>"));
    EXPECT_TRUE(rule.percent);
    EXPECT_EQ(rule.width, QStringLiteral("50"));
    EXPECT_EQ(rule.height, QStringLiteral("3"));
    EXPECT_EQ(rule.colour, QStringLiteral("#ff0000"));
    EXPECT_FALSE(rule.noshade);
    EXPECT_TRUE(tagReEdit::readRule(QStringLiteral("<hr size='2' noshade>")).noshade);
    // The word noshade counts only as an attribute name, not as the value of another attribute.
    EXPECT_FALSE(tagReEdit::readRule(QStringLiteral("<hr class='noshade'>")).noshade);

    // Whole names: "size" is not read out of "fontsize".
    EXPECT_EQ(tagReEdit::readFont(QStringLiteral("<font fontsize=3 size=2 color=#00FF00>")).size, QStringLiteral("2"));
    // A font colour is read without its "#", because fontCode puts it back. readRule keeps the
    // sign, which matches ruleCode.
    EXPECT_EQ(tagReEdit::readFont(QStringLiteral("<font color=#00FF00>")).colour, QStringLiteral("00FF00"));

    struct ExtraCase
    {
        const char* tag;
        const char* extra;
    };
    // What remains keeps its original order and quotes and is joined by single spaces, so
    // title='Cím' and onclick="go()" end up side by side once target is taken out. The closing
    // slash of <hr /> is not an attribute, and a line break separates attributes as a space does.
    const ExtraCase extras[] = {
        {"<font face='Arial' class=x size=2>", "class=x"},
        {"<font fontsize=3 size=2>", "fontsize=3"},
        {"<hr size='2' noshade id=\"r\" />", "id=\"r\""},
        {"<a href=\"x.htm\" title='Cím' target=_top onclick=\"go()\">", "title='Cím' onclick=\"go()\""},
        {"<marquee\r\n direction=up data-x=1>", "data-x=1"},
        {"<font>", ""},
    };
    for (const ExtraCase& c : extras) {
        // The rows are read as UTF-8 because one of them holds an accented letter; fromLatin1
        // would garble it.
        const QString tag = QString::fromUtf8(c.tag);
        EXPECT_EQ(tagReEdit::extraAttributes(tag, tagReEdit::knownAttributes(tagReEdit::tagName(tag))), QString::fromUtf8(c.extra))
            << c.tag;
    }
    // The kept attributes reach the new start tag.
    EXPECT_EQ(markupText::withExtraAttributes(QStringLiteral("<font face='Arial' size='2'>"), QStringLiteral("class=x")),
              QStringLiteral("<font face='Arial' size='2' class=x>"));

    // Unit and sign are taken off the numbers: "6px" gives 6, and "40%" sets widthPercent while a
    // plain 20 leaves heightPercent off. The unknown direction is kept as written and not replaced
    // by a default.
    const tagCode::MarqueeState marquee =
        tagReEdit::readMarquee(QStringLiteral("<marquee direction='sideways' scrollamount=\"6px\" width=40% height=20>"));
    EXPECT_TRUE(marquee.parameters);
    EXPECT_EQ(marquee.direction, QStringLiteral("sideways"));
    EXPECT_TRUE(marquee.amountOn);
    EXPECT_EQ(marquee.amount, QStringLiteral("6"));
    EXPECT_TRUE(marquee.widthPercent);
    EXPECT_FALSE(marquee.heightPercent);
    // A tag without attributes has no parameters to offer, so the flag stays off.
    EXPECT_FALSE(tagReEdit::readMarquee(QStringLiteral("<marquee>")).parameters);
}

TEST(TagDialogCode, FontTextLineEnds)
{
    // With the flag on, multi-line text gets a leading CR LF, and each inner CR LF becomes the
    // break tag followed by a bare LF: "a\r\nb" turns into "\r\na<br>\nb". With the flag off only
    // the CR goes, and text of a single line is left alone even with the flag on.
    EXPECT_EQ(tagCode::fontText(QStringLiteral("a\r\nb"), true, QStringLiteral("<br>")), QStringLiteral("\r\na<br>\nb"));
    EXPECT_EQ(tagCode::fontText(QStringLiteral("a\r\nb"), false, QStringLiteral("<br>")), QStringLiteral("a\nb"));
    EXPECT_EQ(tagCode::fontText(QStringLiteral("ab"), true, QStringLiteral("<br>")), QStringLiteral("ab"));
    EXPECT_TRUE(tagCode::isColourName(QStringLiteral("red")));
    // Hex digits without "#" are no colour name, which is the difference seen in fontCode: FF0000
    // gets a "#", Red does not.
    EXPECT_FALSE(tagCode::isColourName(QStringLiteral("ff0000")));
    EXPECT_FALSE(tagCode::isColourName(QStringLiteral("#ff0000")));
}

TEST(TagDialogCode, PictureRowsAndDataUrls)
{
    // The columns follow the attributes of template entry 19, with name put first. Their order
    // matters elsewhere, since the grid addresses cells by column number and border is column 4.
    EXPECT_EQ(tagCode::imageColumns(CodeTemplates::entryBody(CodeTemplates::builtinTemplates(), 19)),
              (QStringList{QStringLiteral("name"), QStringLiteral("src"), QStringLiteral("width"), QStringLiteral("height"),
                           QStringLiteral("border"), QStringLiteral("title"), QStringLiteral("alt")}));
    // The name is cut at the first dot, so a.b.png gives "a" and not "a.b". With the middle flag
    // off the title stays empty while name and alt are filled.
    const tagCode::ImageRow row =
        tagCode::pictureRow(QStringLiteral("img/a.b.png"), 10, 20, QStringLiteral("/x/img/a.b.png"), {true, false, true});
    EXPECT_EQ(row.name, QStringLiteral("a"));
    EXPECT_EQ(row.title, QString());
    EXPECT_EQ(row.alt, QStringLiteral("a"));
    EXPECT_EQ(row.width, QStringLiteral("10"));
    // The image type comes from the file name, as the bytes "abc" are no picture. Three bytes make
    // four base64 characters without padding.
    EXPECT_EQ(tagCode::imageDataUrl(QStringLiteral("data:image/%s;base64,"), QStringLiteral("a.png"), QByteArray("abc")),
              QStringLiteral("data:image/png;base64,YWJj"));
}

// A subject or message with the characters that end a field, the query, the address or the
// attribute (" & # ? % = ' < line breaks, accents) stays whole: the link reads back as written,
// by a mail program's parser and by the dialog's re-edit alike.
TEST(TagDialogCode, EmailFieldsAreEncodedSoThatTheLinkStaysWhole)
{
    const tagCode::Templates t = builtinTemplates();
    // The rows include a subject that imitates further query fields, all three kinds of line
    // break, a literal "%41" that must not be decoded into "A", and two empty fields.
    const struct
    {
        const char* subject;
        const char* message;
    } cases[] = {
        {"Ajánlat \"A\" & B #1?", "x & y\r\nz=1; 100%"},
        {"?subject=evil&body=x", "a\nb\rc\td"},
        {"'q' <b> %41 + ~", "árvíztűrő tükörfúrógép"},
        {"", ""},
    };
    for (const auto& c : cases) {
        tagCode::EmailState mail;
        mail.address = QStringLiteral("info&#64;example.hu");
        mail.subject = QString::fromUtf8(c.subject);
        mail.message = QString::fromUtf8(c.message);
        mail.text = QStringLiteral("Írj!");
        const QString code = tagCode::emailCode(mail, t).text;
        // The attribute ends where the template ends it.
        const QString start = QStringLiteral("<a href=\"");
        ASSERT_TRUE(code.startsWith(start)) << c.subject;
        // The first double quote after the href's start has to be the template's own. A raw quote
        // from the subject would end the attribute early, and the comparison of the rest would
        // fail.
        const qsizetype close = code.indexOf(u'"', start.size());
        EXPECT_EQ(code.mid(close), QStringLiteral("\">Írj!</a>")) << c.subject;
        const QString attribute = code.mid(start.size(), close - start.size());

        // Read as a browser hands it to the mail program: entities decoded, then the URL.
        QString href = attribute;
        href.replace(QStringLiteral("&amp;"), QStringLiteral("&")).replace(QStringLiteral("&#64;"), QStringLiteral("@"));
        // StrictMode refuses characters that are not allowed in a URL, where the default tolerant
        // mode would repair them and hide missing encoding.
        const QUrl url(href, QUrl::StrictMode);
        ASSERT_TRUE(url.isValid()) << href.toStdString();
        EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
        EXPECT_EQ(url.path(), QStringLiteral("info@example.hu"));
        const QUrlQuery query(url);
        // Exactly two items are expected in every row: an "&" leaking out of a text would add a
        // third, and the empty row must still carry both fields.
        EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).size(), 2) << href.toStdString();
        // CR LF is reduced to LF first, so that the step for a lone CR does not turn one break
        // into two. Then every break becomes CR LF: "a\nb\rc" ends as "a\r\nb\r\nc".
        QString body = mail.message;
        body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(u'\r', u'\n')
            .replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), mail.subject) << href.toStdString();
        EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), body) << href.toStdString();

        // The undecoded attribute is passed, as the re-edit finds it in the document, and the
        // address therefore keeps its &#64;. The message is compared with the normalised body, not
        // with what was typed.
        const tagCode::EmailState back = tagCode::emailFromHref(attribute);
        EXPECT_EQ(back.address, mail.address);
        EXPECT_EQ(back.subject, mail.subject);
        EXPECT_EQ(back.message, body);
    }
    // A link of another program: a bare "&", a byte of a legacy code page, a lone "%".
    const tagCode::EmailState legacy = tagCode::emailFromHref(QStringLiteral("mailto:a@b.hu?subject=%E1rv%EDz&body=50%%20off%0Ax"));
    EXPECT_EQ(legacy.subject, QStringLiteral("árvíz"));
    EXPECT_EQ(legacy.message, QStringLiteral("50% off\r\nx"));
}
