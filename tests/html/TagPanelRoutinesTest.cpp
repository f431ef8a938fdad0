// Routines of the HTML tools' panels, kept for them: picture paths, the image map, the link and
// download fields, the download sort, special characters, the picture names of the image list.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTableWidget>

#include "PanelTestSupport.h"
#include "TestSupport.h"
#include "core/panels/OptionsUi.h"
#include "html/panels/TagPanelRoutines.h"

namespace {
// Checks the panel routines on widgets the tests build themselves. The routines receive a root
// widget or a panel host, so a test gives its widgets the object names a routine works with, calls
// the routine, and then reads the return value, the widgets or the host's error label. Settings,
// message boxes and the picture dialog are stood in for by local objects, which have to exist
// before the routine that uses them is called. The answers they give can be changed between calls,
// so one test can follow several outcomes in turn.
template <typename T> T* add(QWidget* parent, const char* name)
{
    auto w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The picture dialog answers what the test says.
struct PictureAnswer
{
    explicit PictureAnswer(QString* picture)
    {
        // The lambda keeps the pointer, not the text, so a test can change its string between
        // calls. That string has to outlive this object.
        userInput::setPicturePicker([picture](const QString&, const QString&) { return *picture; });
    }
    // Without this reset the picker would go on holding a pointer to a local string that is gone.
    ~PictureAnswer() { userInput::setPicturePicker({}); }
};
} // namespace

TEST(TagPanelRoutines, PathsCoordinatesAndSpecialCharacters)
{
    struct PathCase
    {
        const char* in;
        const char* out;
    };
    // The separator itself is kept, "/" and "\" both count, and a bare file name gives an empty
    // path.
    for (const PathCase c :
         {PathCase{"/home/a/b.html", "/home/a/"}, PathCase{"C:\\web\\x.htm", "C:\\web\\"}, PathCase{"index.html", ""}, PathCase{"", ""}})
        EXPECT_EQ(pathUpToLastSeparator(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;

    // The first point is the centre and the second lies on the rim: offsets 3 and 4 give the
    // radius sqrt(9 + 16) = 5.
    EXPECT_EQ(imageMapCoordsText({ImageMapArea::Circle, {{10, 10}, {13, 14}}}), QStringLiteral("10,10,5"));
    EXPECT_EQ(imageMapCoordsText({ImageMapArea::Circle, {{0, 0}, {2, 1}}}), QStringLiteral("0,0,2")); // 2.236
    EXPECT_EQ(imageMapCoordsText({ImageMapArea::Rect, {{1, 2}, {30, 40}}}), QStringLiteral("1,2,30,40"));

    // 196 and 197 are the two sides of the limit: the warning begins at 197.
    EXPECT_TRUE(specialCharWarns(197));
    EXPECT_TRUE(specialCharWarns(255));
    EXPECT_FALSE(specialCharWarns(196));
}

TEST(TagPanelRoutines, ArrowsMoveTheSelectedImageMapArea)
{
    QWidget root;
    auto coords = add<QComboBox>(&root, "lstim4");
    EXPECT_FALSE(moveImageMapAreaByKey(nullptr, &root, Qt::Key_Left)); // no area: nothing to move
    EXPECT_EQ(coords->count(), 0);

    ImageMapArea poly{ImageMapArea::Poly, {{5, 5}, {10, 5}, {7, 9}}};
    // Up takes 1 from the y of every point, so (7,9) becomes (7,8), and the combo box gets the
    // same points as one flat x,y list.
    EXPECT_TRUE(moveImageMapAreaByKey(&poly, &root, Qt::Key_Up));
    EXPECT_EQ(poly.points, (QVector<QPoint>{{5, 4}, {10, 4}, {7, 8}}));
    EXPECT_EQ(coords->currentText(), QStringLiteral("5,4,10,4,7,8"));
    // A key that is no arrow returns false and must leave the points as the last move put them.
    EXPECT_FALSE(moveImageMapAreaByKey(&poly, &root, Qt::Key_A));
    EXPECT_EQ(poly.points[0], QPoint(5, 4));
}

TEST(TagPanelRoutines, PictureChoiceIsRelativeOrDefault)
{
    FakeSettings settings;
    FakeMessages messages;
    TempProgramFolder folder;
    QString picture;
    PictureAnswer answer(&picture);
    const QString docs = folder.file(QStringLiteral("site"));
    // The img folder is made but a.png is not, so the relative path does not depend on the picture
    // being there.
    QDir().mkpath(docs + QStringLiteral("/img"));
    // The picture string is still empty, as after a cancelled dialog, so the present value comes
    // back.
    EXPECT_EQ(askPicturePath(docs, QStringLiteral("régi.png"), QStringLiteral("Kép")), QStringLiteral("régi.png"));
    picture = docs + QStringLiteral("/img/a.png");
    EXPECT_EQ(askPicturePath(docs, QStringLiteral("régi.png"), QStringLiteral("Kép")), QStringLiteral("img/a.png"));
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST(TagPanelRoutines, PictureOnAnotherFileSystemKeepsItsPathAndAsksOnlyWithWarnings)
{
    FakeSettings settings;
    FakeMessages messages;
    TempProgramFolder folder;
    QString picture = QStringLiteral("/proc/kep.png"); // /proc is always a mount of its own
    PictureAnswer answer(&picture);
    // With the alerts off the foreign path is taken without a question.
    settings.values[Setting::ProgramAlert] = QStringLiteral("0");
    EXPECT_EQ(askPicturePath(folder.path(), QStringLiteral("régi.png"), QStringLiteral("Kép")), picture);
    EXPECT_TRUE(messages.shown.isEmpty());
    settings.values[Setting::ProgramAlert] = QStringLiteral("1");
    messages.answer = Answer::No;
    // No gives back the old value, not an empty one.
    EXPECT_EQ(askPicturePath(folder.path(), QStringLiteral("régi.png"), QStringLiteral("Kép")), QStringLiteral("régi.png"));
    messages.answer = Answer::Yes;
    EXPECT_EQ(askPicturePath(folder.path(), QStringLiteral("régi.png"), QStringLiteral("Kép")), picture);
    // An ASSERT, because the next lines index the list. Two messages mean one question for each
    // call made with alerts on.
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[0].kind, QStringLiteral("yes-no"));
    EXPECT_TRUE(messages.shown[0].text.contains(QLatin1Char('\n')));
}

TEST(TagPanelRoutines, NoSortingDisablesTheAscendingBox)
{
    QWidget root;
    auto sort = add<QComboBox>(&root, "lstdwn3");
    sort->addItems({"név", "méret", "dátum", "nincs"});
    auto asc = add<QCheckBox>(&root, "chk_dwn4");
    // Ticked beforehand, so that the routine's unticking can be seen.
    asc->setChecked(true);
    // Index 3 is "nincs", the choice without sorting.
    sort->setCurrentIndex(3);
    updateDownloadSortOrder(&root);
    EXPECT_FALSE(asc->isEnabled());
    EXPECT_FALSE(asc->isChecked());
    sort->setCurrentIndex(1);
    updateDownloadSortOrder(&root);
    EXPECT_TRUE(asc->isEnabled());
}

TEST(TagPanelRoutines, LinkTargetWarningNamesTheMissingTarget)
{
    FakeSettings settings;
    PanelTestHost host;
    InputPanel* p = host.add(QStringLiteral("pHivatkozas"), new InputPanel(host), QSize(282, 198));
    // The tag holds the panel's height without a warning: the panel starts at 198, goes to 150
    // when nothing is wrong and is higher while the error label shows.
    controls::setTag(p, 150);
    auto edit = add<QLineEdit>(p, "edtlnk1");
    settings.values[Setting::EditorHyperLinkBrowserPrefixes] = QStringLiteral("http:// https:// mailto:");
    struct Case
    {
        const char* text;
        bool warns;
    };
    // The order matters: the https address follows a warning, so it also proves that the label is
    // hidden again and the height returns to 150.
    for (const Case c :
         {Case{"nincs-ilyen.html", true}, Case{"https://example.org", false}, Case{"", false}, Case{"másik-hiányzó.htm", true}}) {
        edit->setText(QString::fromUtf8(c.text));
        checkLinkTarget(host);
        // isHidden() reads the label's own state, while isVisible() would also need its parents to
        // be on screen.
        EXPECT_EQ(!host.errorLabel()->isHidden(), c.warns) << c.text;
        if (c.warns) {
            EXPECT_EQ(host.errorLabel()->text(),
                      QStringLiteral("A hivatkozás célpontja nem található. (\"") + QString::fromUtf8(c.text) + QStringLiteral("\")"));
            EXPECT_GT(p->height(), 150);
        } else {
            EXPECT_EQ(p->height(), 150);
        }
    }
}

TEST(TagPanelRoutines, EmptyDownloadFieldWarnsWithEmptyQuotes)
{
    PanelTestHost host;
    InputPanel* p = host.add(QStringLiteral("pLetoltes"), new InputPanel(host), QSize(230, 158));
    controls::setTag(p, 120);
    add<QLineEdit>(p, "edtdwn1");
    checkDownloadTarget(host);
    // An empty download field does warn, unlike the empty link field in the test before.
    EXPECT_TRUE(host.errorLabel()->text().endsWith(QStringLiteral("(\"\")")));
}

TEST(TagPanelRoutines, PictureNamesFillTheTickedAttributeColumn)
{
    PanelTestHost host;
    InputPanel* panel = host.add(QStringLiteral("pInsertHTML"), new InputPanel(host));
    registerTagPanelCommands(host);
    auto grid = new QTableWidget(2, 3, panel);
    grid->setObjectName(QStringLiteral("sgimg"));
    grid->setHorizontalHeaderLabels({QStringLiteral("src"), QStringLiteral("alt"), QStringLiteral("title")});
    grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("img/logo.big.png")));
    grid->setItem(1, 0, new QTableWidgetItem(QStringLiteral("img\\kep.jpg")));
    auto alt = new QCheckBox(panel);
    alt->setObjectName(QStringLiteral("chk_inserthtml3"));
    alt->setChecked(true);
    // The second argument names the box that was ticked. The command's own name carries another
    // box's number, so the column has to come from the argument.
    host.runCommand(QStringLiteral("chk_inserthtml1Change"), QStringLiteral("chk_inserthtml3"));
    // The folder and the last extension are cut off, so "logo.big.png" keeps its inner dot.
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("logo.big"));
    EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("kep"));
    // The title column was not asked for, so not even an empty item is made there.
    EXPECT_EQ(grid->item(0, 2), nullptr);
}
