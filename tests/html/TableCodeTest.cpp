// The table editor's model and code: cell attribute texts written from and read into the cell
// settings, the table code built from the grid with its checks, the row and column resizes and
// the editor's own copy buffer.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "QtPrinters.h"
#include "TestSupport.h"
#include "core/TextTables.h"
#include "core/settings/CodeTemplates.h"
#include "html/CodeTemplateFill.h"
#include "html/table/CellAttributes.h"
#include "html/table/TableCodeBuilder.h"
#include "html/table/TableCopyBuffer.h"
#include "html/table/TableModel.h"

#include <QAbstractProxyModel>

namespace {
// The templates the table code is described with.
TableTemplates describedTemplates(bool quoting = true)
{
    TableTemplates t;
    // Gives the template text for a number; numbers not listed give an empty text.
    t.body = [](int n) -> QString {
        switch (n) {
        case 7:
            return QStringLiteral("<br />");
        case 8:
            return QStringLiteral("&nbsp;");
        case 30:
            // The names between bars are places to fill, and one without a value disappears. The
            // order here is the order of attributes in the expected tags; summary='' brings its
            // own value and so stays in every table tag.
            return QStringLiteral("<table|align|width|border|cellspacing|cellpadding|height|bordercolor|bgcolor|background|summary=''|>");
        case 50:
            return QStringLiteral("<tr></tr>");
        case 51:
            return QStringLiteral("<td></td>");
        case 52:
            return QStringLiteral("<table></table>");
        case 74:
            return QStringLiteral("|align|valign|bgcolor|background|width|height|");
        default:
            return {};
        }
    };
    // Entry 9 holds the vertical names; any other number gives the horizontal ones. An alignment
    // index picks a name from such a line.
    t.valuesLine = [](int n) { return n == 9 ? QStringLiteral("top|middle|bottom") : QStringLiteral("left|center|right"); };
    // Turns quoting on or off for filled values and names the quote character; width comes out as
    // '100%' or as 100%.
    t.quoting = {quoting, QStringLiteral("'")};
    return t;
}

// A new table: 100 % by 100 %, margin and distance 0, no border, both filler boxes ticked.
TableSettings newTable(int columns, int rows)
{
    TableSettings s;
    s.columns = QString::number(columns);
    s.rows = QString::number(rows);
    // An empty border means that no border attribute is written, which differs from a border of 0.
    s.border.clear();
    s.fillEmpty = s.breakLines = true;
    return s;
}

// Takes the texts alone, so a failed comparison prints the messages themselves.
QStringList problemTexts(const TableCode& code)
{
    QStringList out;
    for (const auto& p : code.problems)
        out << p.text;
    return out;
}
} // namespace

TEST(TableCode, NewTableGivesItsFourLines)
{
    TableModel model;
    // The column comes first and the row second, so the next text, at (0, 1), lands in the second
    // table row.
    model.setText(0, 0, QStringLiteral("a"));
    model.setText(0, 1, QStringLiteral("b\r\nc"));
    // The last two arguments are the preview switch and the folder where a background image is
    // looked for; neither matters without an image.
    const TableCode code = tableCode::build(model, newTable(2, 2), describedTemplates(), false, QString());
    ASSERT_TRUE(code.ok);
    // One line for the start tag, one for each row and one for the end tag. A CR LF pair counts as
    // one break, and the untouched second column gets the filler.
    EXPECT_EQ(code.lines,
              QStringList({QStringLiteral("<table width='100%' cellspacing='0' cellpadding='0' height='100%' summary=''>"),
                           QStringLiteral("<tr><td>a</td><td>&nbsp;</td></tr>"),
                           QStringLiteral("<tr><td>b<br />c</td><td>&nbsp;</td></tr>"), QStringLiteral("</table>")}));
}

TEST(TableCode, FillersBreaksAlignmentAndQuoting)
{
    const struct
    {
        const char* name;
        QStringList texts; // one row
        // The two switches stand for the filler and line-break boxes. With breaks on, b, two line
        // ends and c give one break tag; with breaks off the line ends vanish and leave bc.
        bool fill, breaks;
        QString expectedRow;
    } rows[] = {
        {"empty cell with filler", {QString()}, true, false, QStringLiteral("<tr><td>&nbsp;</td></tr>")},
        {"empty cell without filler", {QString()}, false, false, QStringLiteral("<tr><td></td></tr>")},
        {"run of breaks gives one", {QStringLiteral("b\n\nc")}, false, true, QStringLiteral("<tr><td>b<br />c</td></tr>")},
        {"breaks dropped without the box", {QStringLiteral("b\n\nc")}, false, false, QStringLiteral("<tr><td>bc</td></tr>")},
        {"a run across two cells gives one",
         {QStringLiteral("x\n"), QStringLiteral("\ny")},
         false,
         true,
         QStringLiteral("<tr><td>x<br /></td><td>y</td></tr>")},
        {"leading break of a row gives one", {QStringLiteral("\r\nz")}, false, true, QStringLiteral("<tr><td><br />z</td></tr>")},
    };
    for (const auto& r : rows) {
        // Each case gets a new model of its own width, so no text is carried over from the case
        // before.
        TableModel model;
        model.resize(int(r.texts.size()), 1);
        for (int c = 0; c < r.texts.size(); ++c)
            model.setText(c, 0, r.texts[c]);
        TableSettings s = newTable(int(r.texts.size()), 1);
        s.fillEmpty = r.fill;
        s.breakLines = r.breaks;
        const TableCode code = tableCode::build(model, s, describedTemplates(), false, QString());
        ASSERT_TRUE(code.ok) << r.name;
        EXPECT_EQ(code.lines.value(1), r.expectedRow) << r.name;
    }

    TableModel model;
    model.resize(1, 1);
    // Attribute text goes into the cell tag as it stands, trailing space included, which is why a
    // space comes before the bracket in the expected cell.
    model.setAttributes(0, 0, QStringLiteral("align='right' "));
    TableSettings s = newTable(1, 1);
    s.alignOn = true; // ticked with no button: left
    TableCode code = tableCode::build(model, s, describedTemplates(), false, QString());
    EXPECT_TRUE(code.lines.value(0).startsWith(QStringLiteral("<table align='left' width='100%'"))) << code.lines.value(0).toStdString();
    EXPECT_EQ(code.lines.value(1), QStringLiteral("<tr><td align='right' >&nbsp;</td></tr>"));
    s.alignOn = false;
    s.borderColour = QStringLiteral("red");
    s.colourOn = true;
    // Six hex digits get a number sign in front, so 00FF00 becomes #00FF00, while the name red is
    // written unchanged.
    s.colour = QStringLiteral("00FF00");
    // With quoting off the filled values stand bare, but summary='' keeps its quotes because they
    // belong to the template.
    code = tableCode::build(model, s, describedTemplates(false), false, QString());
    EXPECT_EQ(code.lines.value(0),
              QStringLiteral("<table width=100% cellspacing=0 cellpadding=0 height=100% bordercolor=red bgcolor=#00FF00 summary=''>"));
}

TEST(TableCode, ChecksStopTheBuildAndSayWhy)
{
    FakeMessages messages;
    TableModel model;
    // Each message about a bad number is followed by a space and text 53.
    const QString fix = QLatin1Char(' ') + nrv::texts().message(53);
    const struct
    {
        const char* rows;
        const char* columns;
        const char* border;
        const char* width;
        // The number of the text expected as the problem. A row count of 0 and one that is no
        // number give the same text, 52; an empty border passes, but abc gives 55.
        int message;
    } cases[] = {{"0", "2", "", "100", 52},
                 {"x", "2", "", "100", 52},
                 {"2", "", "", "100", 54},
                 {"2", "2", "abc", "100", 55},
                 {"2", "2", "", "1a", 58}};
    for (const auto& c : cases) {
        // Starts from settings that build, and each case spoils one field, so exactly one problem
        // is expected.
        TableSettings s = newTable(2, 2);
        s.rows = QString::fromLatin1(c.rows);
        s.columns = QString::fromLatin1(c.columns);
        s.border = QString::fromLatin1(c.border);
        s.width = QString::fromLatin1(c.width);
        const TableCode code = tableCode::build(model, s, describedTemplates(), false, QString());
        EXPECT_FALSE(code.ok) << c.rows << c.columns << c.border;
        // A refused table gives no lines at all, not a partly built one.
        EXPECT_TRUE(code.lines.isEmpty());
        EXPECT_EQ(problemTexts(code), QStringList{nrv::texts().message(c.message) + fix});
    }
    // Ties the number 52 to its wording, since the loop above compares texts by number and would
    // not notice a shifted text table.
    EXPECT_TRUE(nrv::texts().message(52).startsWith(QStringLiteral("A megadott sor szám")));

    // A missing background image is said even when a number failed before it, at error level.
    QTemporaryDir folder;
    TableSettings s = newTable(2, 2);
    s.rows = QStringLiteral("x");
    s.imageOn = true;
    s.image = QStringLiteral("hatter.png");
    TableCode code = tableCode::build(model, s, describedTemplates(), false, folder.path());
    // The bad row count comes first and the image second. The size is asserted because the next
    // lines index into the list.
    ASSERT_EQ(code.problems.size(), 2);
    EXPECT_EQ(code.problems[1].level, MessageLevel::Error);
    EXPECT_TRUE(code.problems[1].text.contains(folder.filePath(QStringLiteral("hatter.png"))));

    // Found, the image is written as typed, or with its full path for the preview.
    writeFileBytes(folder.filePath(QStringLiteral("hatter.png")), QByteArray("png"));
    // With the row count valid again, the image is the one thing left that could stop the build.
    s.rows = QStringLiteral("2");
    code = tableCode::build(model, s, describedTemplates(), false, folder.path());
    ASSERT_TRUE(code.ok);
    EXPECT_TRUE(code.lines[0].contains(QStringLiteral("background='hatter.png'"))) << code.lines[0].toStdString();
    // The switch for the preview is on here, so the same settings give the full path in place of
    // the typed name.
    code = tableCode::build(model, s, describedTemplates(), true, folder.path());
    EXPECT_TRUE(code.lines[0].contains(QStringLiteral("background='") + folder.filePath(QStringLiteral("hatter.png")) + QLatin1Char('\'')));
    // The preview wraps the table lines in a small page of their own, with CR LF line ends.
    EXPECT_TRUE(tableCode::previewPage(code).startsWith(QStringLiteral("<html><body>\r\n<table")));
}

TEST(TableCode, ProgramTemplatesGiveCleanTags)
{
    FakeSettings settings;
    const QStringList builtin = CodeTemplates::builtinTemplates();
    TableTemplates t;
    // The lambda refers to the list above, so that list has to outlive the templates.
    t.body = [&](int n) { return CodeTemplates::entryBody(builtin, n); };
    t.valuesLine = [](int) { return QString(); };
    t.quoting = {true, QStringLiteral("'")};
    TableModel model;
    model.resize(1, 1);
    model.setText(0, 0, QStringLiteral("x"));
    const TableCode code = tableCode::build(model, newTable(1, 1), t, false, QString());
    ASSERT_TRUE(code.ok);
    // Start tag, one row and end tag; the checks below index into these lines.
    ASSERT_EQ(code.lines.size(), 3);
    // A start template that carries its end tag gives its start tag only; unfilled row markers vanish.
    EXPECT_TRUE(code.lines[0].startsWith(QStringLiteral("<table"))) << code.lines[0].toStdString();
    EXPECT_FALSE(code.lines[0].contains(QStringLiteral("</table>")));
    // A bar left in the tag would mean a marker that was neither filled nor removed.
    EXPECT_FALSE(code.lines[0].contains(QLatin1Char('|')));
    EXPECT_EQ(code.lines[1], QStringLiteral("<tr><td>x</td></tr>"));
    EXPECT_EQ(code.lines[2], QStringLiteral("</table>"));
}

TEST(CellAttributes, SettingsWrittenIntoTheAttributeText)
{
    const TableTemplates t = describedTemplates();
    const auto right = [] {
        CellSettings s;
        s.horizontal = true;
        // Column 2 is right and row 1 is middle. The vertical box is not ticked, so the row has no
        // effect and no valign is written.
        s.alignment = {2, 1};
        return s;
    }();
    QString added;
    // A written attribute ends with a space, so the next one can follow it directly.
    EXPECT_EQ(cellAttributes::write(right, QString(), t, &added), QStringLiteral("align='right' "));
    // The optional last argument receives just the newly written part, without the text that was
    // there before.
    EXPECT_EQ(added, QStringLiteral("align='right' "));
    // The old align is taken out and the new one added at the end, so the attribute does not
    // appear twice.
    EXPECT_EQ(cellAttributes::write(right, QStringLiteral("align='left'"), t), QStringLiteral("align='right' "));
    // What the panel does not set stays; "valign" is not taken for "align".
    EXPECT_EQ(cellAttributes::write(right, QStringLiteral("valign=top class=x"), t), QStringLiteral("valign=top class=x align='right' "));

    CellSettings width;
    width.widthOn = true;
    width.width = QStringLiteral("50");
    // Of two widths in the text the first is removed and the second stays; the new value goes to
    // the end. The percent sign comes without being asked for, since percent is the default unit.
    const QString twice = cellAttributes::write(width, QStringLiteral("width='10' width='20'"), t);
    EXPECT_FALSE(twice.contains(QStringLiteral("width='10'"))) << twice.toStdString();
    EXPECT_TRUE(twice.contains(QStringLiteral("width='20'"))) << twice.toStdString();
    EXPECT_TRUE(twice.endsWith(QStringLiteral("width='50%' "))) << twice.toStdString();

    CellSettings colour;
    colour.colourOn = true;
    colour.colour = QStringLiteral("red");
    EXPECT_EQ(cellAttributes::write(colour, QString(), t), QStringLiteral("bgcolor='red' "));
    colour.colour = QStringLiteral("FF0000");
    colour.heightOn = true;
    colour.height = QStringLiteral("20");
    // With percent off the height is written as the bare number, 20 and not 20%.
    colour.heightPercent = false;
    EXPECT_EQ(cellAttributes::write(colour, QStringLiteral("bgcolor=#000000"), t), QStringLiteral("bgcolor='#FF0000' height='20' "));
    // Nothing ticked: nothing added, nothing removed.
    EXPECT_EQ(cellAttributes::write(CellSettings(), QStringLiteral("id=a"), t, &added), QStringLiteral("id=a "));
    EXPECT_TRUE(added.isEmpty());
}

TEST(CellAttributes, AttributeTextReadIntoTheSettings)
{
    const struct
    {
        const char* text;
        bool horizontal, vertical;
        // Column first, then row. A lone valign=top gives {1, 0}: the direction that is not named
        // falls back to the middle.
        AlignmentCell alignment;
    } aligns[] = {
        {"valign=top", false, true, {1, 0}}, {"align='right' valign='bottom'", true, true, {2, 2}}, {"align=center", true, false, {1, 1}},
        {"align=justify", false, false, {}}, {"align=left valign=baseline", true, true, {}},        {"", false, false, {}}};
    for (const auto& a : aligns) {
        // A value of align outside left, center and right, such as justify, leaves the box
        // unticked; valign=baseline still ticks the vertical one.
        const CellSettings s = cellAttributes::read(QString::fromLatin1(a.text));
        EXPECT_EQ(s.horizontal, a.horizontal) << a.text;
        EXPECT_EQ(s.vertical, a.vertical) << a.text;
        EXPECT_EQ(s.alignment, a.alignment) << a.text;
    }
    // Double quotes, single quotes and no quotes are all accepted. The colour loses its number
    // sign and turns to capitals, and a percent sign becomes a flag beside the number.
    const CellSettings s = cellAttributes::read(QStringLiteral("bgcolor=\"#ff00aa\" background='kep.png' width='50%' height=20"));
    EXPECT_TRUE(s.colourOn);
    EXPECT_EQ(s.colour, QStringLiteral("FF00AA"));
    EXPECT_TRUE(s.imageOn);
    EXPECT_EQ(s.image, QStringLiteral("kep.png"));
    EXPECT_TRUE(s.widthOn);
    EXPECT_EQ(s.width, QStringLiteral("50"));
    EXPECT_TRUE(s.widthPercent);
    EXPECT_TRUE(s.heightOn);
    EXPECT_EQ(s.height, QStringLiteral("20"));
    EXPECT_FALSE(s.heightPercent);
    // Round trip: what the settings write, they read back.
    const TableTemplates t = describedTemplates();
    // Compares the whole settings, so a field that is written but not read back, or the other way
    // round, fails here.
    EXPECT_EQ(cellAttributes::read(cellAttributes::write(s, QString(), t)), s);

    // The leading space in the name is part of the search and keeps align from being found inside
    // valign.
    EXPECT_EQ(cellAttributes::value(QStringLiteral(" align"), QStringLiteral(" valign='top'")), QString());
    // A whole tag may be given as well; an unquoted value ends at the closing bracket.
    EXPECT_EQ(cellAttributes::value(QStringLiteral("href"), QStringLiteral("<a href=x.html>")), QStringLiteral("x.html"));
    // The spaces around the equals sign and inside the quotes go with the attribute. Those before
    // and after it stay, which leaves two in a row.
    EXPECT_EQ(cellAttributes::removed(QStringLiteral("align"), QStringLiteral("valign=top align = 'a b' x")),
              QStringLiteral("valign=top  x"));
}

TEST(CellAttributes, TableStartTagReadAndWrittenBack)
{
    // The start tag of a table read from a document, rebuilt: what the panel edits comes back in
    // the template's order, every other attribute as it was written.
    const struct
    {
        const char* attributes;
        // What must remain in the other attributes, with its original quotes and order; line ends
        // and a closing slash around it are dropped.
        const char* others;
        const char* rebuilt;
    } cases[] = {
        {"", "", "<table summary=''>"},
        {"border=\"1\" cellpadding=\"4\" width=\"80%\" class=\"adat\" id=t1", "class=\"adat\" id=t1",
         "<table width='80%' border='1' cellpadding='4' summary='' class=\"adat\" id=t1>"},
        {"align=CENTER bgcolor=\"#ffcc00\" height=40 style=\"width: 5em\"", "style=\"width: 5em\"",
         "<table align='center' height='40' bgcolor='#ffcc00' summary='' style=\"width: 5em\">"},
        // Values the panel would refuse or change stay as written.
        {"width=auto border bgcolor=\"rgb(1,2,3)\" align=justify", "width=auto border bgcolor=\"rgb(1,2,3)\" align=justify",
         "<table summary='' width=auto border bgcolor=\"rgb(1,2,3)\" align=justify>"},
        {"cellspacing=2\r\n   data-x='a b' /", "data-x='a b'", "<table cellspacing='2' summary='' data-x='a b'>"},
        {"bordercolor=red background=\"hatter.png\" width=300", "", "<table width='300' bordercolor='red' summary=''>"},
    };
    // The model keeps its starting size while the settings say one column. The expected row has
    // two cells, so the cells follow the grid and not the settings.
    TableModel model;
    model.setText(0, 0, QStringLiteral("a\r\nb"));
    for (const auto& c : cases) {
        // The base settings carry sizes of 100 %, yet an empty attribute text gives a bare table
        // tag: what the tag lacks is cleared, not taken from the base.
        TableSettings s = cellAttributes::readTable(QString::fromLatin1(c.attributes), newTable(1, 1));
        EXPECT_EQ(s.otherAttributes, QString::fromLatin1(c.others)) << c.attributes;
        s.imageOn = false; // the image is checked against the disk
        // Overrides the filler and line-break boxes, which newTable() has ticked.
        s.keepCellTexts = true;
        const TableCode code = tableCode::build(model, s, describedTemplates(), false, QString());
        ASSERT_TRUE(code.ok) << c.attributes << problemTexts(code).join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(code.lines.value(0), QString::fromLatin1(c.rebuilt)) << c.attributes;
        // A read table's cells go back as they are, no filler and no line-break tags.
        EXPECT_EQ(code.lines.value(1), QStringLiteral("<tr><td>a\nb</td><td></td></tr>"));
    }
    const TableSettings s = cellAttributes::readTable(QStringLiteral("bordercolor=red background=\"hatter.png\" width=300"));
    EXPECT_EQ(s.borderColour, QStringLiteral("red"));
    EXPECT_TRUE(s.imageOn);
    EXPECT_EQ(s.image, QStringLiteral("hatter.png"));
    // A width of 300 has no percent sign, so the flag must be switched off and not left at its
    // default.
    EXPECT_FALSE(s.widthPercent);
    EXPECT_FALSE(s.alignOn);
}

TEST(TableModel, ResizeKeepsTextsAndNewRowsAreEmpty)
{
    TableModel model;
    model.setText(0, 0, QStringLiteral("a"));
    model.setText(1, 1, QStringLiteral("d"));
    model.setAttributes(1, 1, QStringLiteral("id=d"));
    // Growing keeps both texts and attributes at their column and row.
    model.resize(3, 3);
    EXPECT_EQ(model.text(0, 0), QStringLiteral("a"));
    EXPECT_EQ(model.text(1, 1), QStringLiteral("d"));
    EXPECT_EQ(model.attributes(1, 1), QStringLiteral("id=d"));
    EXPECT_TRUE(model.text(2, 2).isEmpty());
    // A shrunk table does not bring back old cells when it grows again.
    model.resize(1, 1);
    model.resize(2, 2);
    EXPECT_TRUE(model.text(1, 1).isEmpty());
    EXPECT_EQ(model.text(0, 0), QStringLiteral("a"));
    // Texts go into every cell of a selection; a cell that holds the text already counts as unchanged.
    EXPECT_TRUE(model.setTextIn(QRect(QPoint(0, 0), QPoint(1, 1)), QStringLiteral("x")));
    EXPECT_FALSE(model.setTextIn(QRect(QPoint(0, 0), QPoint(1, 1)), QStringLiteral("x")));
    // Empties the second row, which is why column 0 of row 1 is checked while row 0 keeps its
    // text.
    model.clearRow(1);
    EXPECT_EQ(model.text(0, 0), QStringLiteral("x"));
    EXPECT_TRUE(model.text(0, 1).isEmpty());
    // The index has to come from the view itself, as a Qt model accepts its own indexes only. The
    // cell holds the text x but no attributes, so the view gives an empty text.
    EXPECT_EQ(model.attributeView()->data(model.attributeView()->index(0, 0)).toString(), QString());
    model.setAttributes(0, 0, QStringLiteral("id=a"));
    // The view shows the new attributes with no refresh between.
    EXPECT_EQ(model.attributeView()->data(model.attributeView()->index(0, 0)).toString(), QStringLiteral("id=a"));
}

TEST(TableCopyBuffer, TextFormatOrBoth)
{
    TableModel model;
    model.setText(0, 0, QStringLiteral("szöveg"));
    model.setAttributes(0, 0, QStringLiteral("align=right"));
    TableCopyBuffer buffer;
    // Here the numbers are column, row, width and height: one column wide and two rows high.
    const QRect second(1, 0, 1, 2);            // the second column
    EXPECT_FALSE(buffer.paste(model, second)); // empty buffer: nothing

    buffer.copy(model, 0, 0, TableCopyBuffer::Part::Attributes);
    // The first letter tells what was copied: F for attributes, S for text, M for both. The
    // content follows it directly.
    EXPECT_EQ(buffer.buffer(), QStringLiteral("Falign=right"));
    EXPECT_TRUE(buffer.paste(model, second));
    EXPECT_EQ(model.attributes(1, 1), QStringLiteral("align=right"));
    EXPECT_TRUE(model.text(1, 1).isEmpty()); // "F" leaves the texts

    buffer.copy(model, 0, 0, TableCopyBuffer::Part::Text);
    EXPECT_EQ(buffer.buffer(), QStringLiteral("Sszöveg"));
    // Removes what the attribute paste left in this cell; otherwise the check after the text paste
    // could not tell old attributes from newly pasted ones.
    model.setAttributes(1, 0, QString());
    buffer.paste(model, second);
    EXPECT_EQ(model.text(1, 0), QStringLiteral("szöveg"));
    EXPECT_TRUE(model.attributes(1, 0).isEmpty()); // "S" leaves the attributes

    model.setAttributes(0, 1, QStringLiteral("id=m"));
    model.setText(0, 1, QStringLiteral("m"));
    // The last argument asks for a cut: the cell is emptied once its content is in the buffer.
    buffer.copy(model, 0, 1, TableCopyBuffer::Part::Both, true);
    // For both parts the buffer text holds just the cell text; the attributes are kept apart, in
    // bothAttributes().
    EXPECT_EQ(buffer.buffer(), QStringLiteral("Mm"));
    EXPECT_EQ(buffer.bothAttributes(), QStringLiteral("id=m"));
    EXPECT_TRUE(model.text(0, 1).isEmpty()); // cut
    EXPECT_TRUE(model.attributes(0, 1).isEmpty());
    // The source cell is already empty, so the content can come only from the buffer. It replaces
    // both the text and the attributes of the target.
    buffer.paste(model, QRect(0, 0, 1, 1));
    EXPECT_EQ(model.text(0, 0), QStringLiteral("m"));
    EXPECT_EQ(model.attributes(0, 0), QStringLiteral("id=m"));
}

TEST(CodeTemplateFill, MarkersQuotedPlainOrGone)
{
    const ValueQuoting q{true, QStringLiteral("'")};
    // The values come as name=value. The quotes around the name in the template mark a value to be
    // quoted, and the space before it is added by the fill.
    EXPECT_EQ(codeTemplate::fill(QStringLiteral("<p|'align'|></p>"), QStringLiteral("align=center"), q),
              QStringLiteral("<p align='center'></p>"));
    // An empty value removes the marker and adds no space, so the tag stays tidy.
    EXPECT_EQ(codeTemplate::fill(QStringLiteral("<p|'align'|></p>"), QStringLiteral("align="), q), QStringLiteral("<p></p>"));
    // Bars separate the values as they do the markers, and neighbouring markers share one bar.
    EXPECT_EQ(codeTemplate::fill(QStringLiteral("<font|'face'|'size'|'color'|>"), QStringLiteral("face=Arial|size=2|color=#FF0000"), q),
              QStringLiteral("<font face='Arial' size='2' color='#FF0000'>"));
    // Drops the markers without any values, whether their names are quoted or not.
    EXPECT_EQ(codeTemplate::bare(QStringLiteral("<tr|'align'|'valign'|bgcolor|></tr>")), QStringLiteral("<tr></tr>"));
    // False takes the start tag and trims the spaces around it.
    EXPECT_EQ(codeTemplate::part(QStringLiteral(" <b></b> "), false), QStringLiteral("<b>"));
    // The first true asks for the end tag, the second leaves off its closing bracket.
    EXPECT_EQ(codeTemplate::part(QStringLiteral("<b></b>"), true, true), QStringLiteral("</b"));
    // Entry 1, counted from 0, is empty between the two bars, so the given default is used.
    EXPECT_EQ(codeTemplate::listValue(QStringLiteral("left||right"), 1, QStringLiteral("center")), QStringLiteral("center"));
}

TEST(CodeTemplateFill, ParameterValueListsAndBuiltInDefaults)
{
    const QStringList values = CodeTemplates::builtinParameterValues();
    EXPECT_EQ(codeTemplate::parameterValues(values, 1, false), QStringLiteral("slide\r\nscroll\r\nalternate\r\n"));
    // The flag puts an empty line before the values, for a choice of no value.
    EXPECT_EQ(codeTemplate::parameterValues(values, 1, true), QStringLiteral("\r\nslide\r\nscroll\r\nalternate\r\n"));
    // An entry is a heading with its number in brackets and a line of values after it. The empty
    // value between the bars is kept as an empty line, but the bar at the end adds none.
    EXPECT_EQ(codeTemplate::parameterValues({QStringLiteral("[5 - x]"), QStringLiteral("a||c|")}, 5, false),
              QStringLiteral("a\r\n\r\nc\r\n"));
    // A line without a bar is given back as it is, with no line end and no empty line even though
    // the flag is set.
    EXPECT_EQ(codeTemplate::parameterValues({QStringLiteral("[5 - x]"), QStringLiteral("_blank")}, 5, true), QStringLiteral("_blank"));
    // An unknown number gives an empty text, again without the empty line the flag asks for.
    EXPECT_EQ(codeTemplate::parameterValues(values, 999, true), QString());
    EXPECT_EQ(CodeTemplates::defaultBody(3), QStringLiteral("<b></b>"));
    EXPECT_EQ(CodeTemplates::defaultBody(999), QString());
}
