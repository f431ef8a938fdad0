// The image-map editor: areas drawn and edited by synthetic mouse events, the map code written
// and read back, the picture types taken from the web, painting, and the panel's picture
// loading and insertion.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "LocalHttpServer.h"
#include "PanelTestSupport.h"
#include "../editor/WindowHostTestSupport.h"
#include "TestSupport.h"
#include "TricklingHttpServer.h"
#include "core/PendingDeletions.h"
#include "core/capabilities/MarkupInsertion.h"
#include "core/capabilities/RemoteSites.h"
#include "core/settings/CodeTemplates.h"
#include "html/imagemap/ImageMapCode.h"
#include "html/imagemap/ImageMapEditor.h"
#include "html/imagemap/ImageMapPanel.h"
#include "html/panels/TagPanelRoutines.h"

namespace {
using Shape = ImageMapArea::Shape;

// Press and release at one point, with no move between, so a click places or picks a point and
// never drags one.
void click(ImageMapEditor& e, QPoint p, Qt::MouseButton button = Qt::LeftButton)
{
    e.mouseDown(p, button);
    e.mouseUp();
}

// A rectangle or circle: a click, a move, a second click.
void drawTwoPoint(ImageMapEditor& e, Shape shape, QPoint from, QPoint to)
{
    // A failed ASSERT leaves only this helper, not the test that called it; the test then goes on
    // and fails again at its own checks.
    ASSERT_TRUE(e.newArea(shape));
    click(e, from);
    // The move comes with no button held, as between two clicks of a real mouse, and it must not
    // fix the second corner by itself.
    e.mouseMove(to, Qt::NoButton, Qt::NoModifier);
    click(e, to);
}

void drawPolygon(ImageMapEditor& e, const QList<QPoint>& vertices)
{
    ASSERT_TRUE(e.newArea(Shape::Poly));
    for (QPoint p : vertices) {
        click(e, p);
        e.mouseMove(p + QPoint(20, 20), Qt::NoButton, Qt::NoModifier); // moving between clicks adds nothing
    }
    // The right click ends the polygon. It lands 40 pixels away from the last vertex, so a vertex
    // added by mistake would show up in the coordinates.
    click(e, vertices.last() + QPoint(40, 40), Qt::RightButton);
}

// Drags from `from` to `to` one pixel at a time, as a real mouse reports it.
void drag(ImageMapEditor& e, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers)
{
    e.mouseDown(from, Qt::LeftButton);
    QPoint p = from;
    while (p != to) {
        // Each step adds the sign of the distance left on each axis, so the path runs diagonally
        // until one axis is done, then straight. From 50,10 to 56,14 that is four diagonal steps
        // and two to the right, and the loop ends exactly on the target.
        p += QPoint((to.x() > p.x()) - (to.x() < p.x()), (to.y() > p.y()) - (to.y() < p.y()));
        e.mouseMove(p, Qt::LeftButton, modifiers);
    }
    e.mouseUp();
}

// Uses the program's own text form of the coordinates, so the checks compare whole areas as one
// string: corners for a rectangle, centre and radius for a circle, all vertices for a polygon.
QString coordsOf(const ImageMapArea& a)
{
    return imageMapCoordsText(a);
}

// Stands in for the document's insertion: it keeps the code of each request, so a test can tell
// that nothing was inserted from what was inserted.
class RecordingMarkup : public MarkupInsertion
{
public:
    void insertMarkup(const MarkupRequest& request) override { inserted << request.code; }
    QStringList inserted;
};
} // namespace

TEST(ImageMapEditor, DrawsEachShapeWithTheMouse)
{
    ImageMapEditor e;
    drawTwoPoint(e, Shape::Rect, {10, 10}, {60, 40});
    // The second click is 3 to the right and 4 down from the centre, which gives the whole radius
    // 5 expected below.
    drawTwoPoint(e, Shape::Circle, {150, 50}, {153, 54});
    drawPolygon(e, {{200, 10}, {260, 15}, {230, 80}});
    ASSERT_EQ(e.count(), 3);
    EXPECT_EQ(coordsOf(e.areas()[0]), QStringLiteral("10,10,60,40"));
    EXPECT_EQ(coordsOf(e.areas()[1]), QStringLiteral("150,50,5"));
    EXPECT_EQ(e.areas()[2].kindName(), QStringLiteral("poly"));
    EXPECT_EQ(coordsOf(e.areas()[2]), QStringLiteral("200,10,260,15,230,80"));
    for (const ImageMapArea& a : e.areas())
        EXPECT_TRUE(a.complete && !a.drawing) << a.kindName().toStdString();

    // A new area waits while one is being drawn; a click without any area says so.
    ASSERT_TRUE(e.newArea(Shape::Rect));
    // One click leaves the rectangle half drawn; that is the state in which a new area has to be
    // refused.
    click(e, {300, 300});
    EXPECT_FALSE(e.newArea(Shape::Circle));
    ImageMapEditor empty;
    EXPECT_TRUE(empty.mouseDown({5, 5}, Qt::LeftButton).popup);
}

TEST(ImageMapEditor, TypedCoordinatesKeepTheirValuesOrChangeNothing)
{
    ImageMapEditor e;
    drawTwoPoint(e, Shape::Circle, {50, 50}, {53, 54});
    e.setActive(0);
    // The radius is taken over as the number typed. Were it worked out again from a rounded rim
    // point, it could come back changed.
    EXPECT_TRUE(e.setActiveCoords(QStringLiteral("100,100,10")));
    EXPECT_EQ(coordsOf(*e.active()), QStringLiteral("100,100,10")); // the radius as typed
    // Covers too few and too many numbers, text that is no number, an empty field and a negative
    // radius. The coordinates are checked after the loop, so a refused text must not have changed
    // part of the area either.
    for (const char* bad : {"100,100", "1,2,3,4", "a,b,c", "", "100,100,-3"})
        EXPECT_FALSE(e.setActiveCoords(QString::fromUtf8(bad))) << bad;
    EXPECT_EQ(coordsOf(*e.active()), QStringLiteral("100,100,10"));

    drawTwoPoint(e, Shape::Rect, {10, 10}, {20, 20});
    e.setActive(1);
    // A comma at the end is accepted and is not counted as a fifth value; the text read back has
    // lost it.
    EXPECT_TRUE(e.setActiveCoords(QStringLiteral("1,2,3,4,")));
    EXPECT_FALSE(e.setActiveCoords(QStringLiteral("1,2,3,4,5,6"))); // a rectangle has two corners
    EXPECT_EQ(coordsOf(*e.active()), QStringLiteral("1,2,3,4"));
    drawPolygon(e, {{100, 10}, {160, 15}, {130, 80}});
    e.setActive(2);
    EXPECT_FALSE(e.setActiveCoords(QStringLiteral("1,2,3"))); // odd count
    // Spaces around the numbers are ignored. Six numbers make three vertices.
    EXPECT_TRUE(e.setActiveCoords(QStringLiteral(" 1, 2,3,4,5,6")));
    EXPECT_EQ(e.active()->points.size(), 3);
}

TEST(ImageMapEditor, DeletingAndSteppingStayInsideTheList)
{
    ImageMapEditor e;
    for (int i = 0; i < 3; ++i)
        drawTwoPoint(e, Shape::Rect, {10 + 100 * i, 10}, {60 + 100 * i, 40});
    // Deletes the middle one of three, so the area behind it has to move up; its stored index is
    // checked below and must be 1, its new place in the list.
    e.setActive(1);
    EXPECT_TRUE(e.deleteActive());
    EXPECT_EQ(e.activeIndex(), 0); // the first becomes active
    EXPECT_EQ(e.areas()[1].index, 1);
    e.selectStep(1);
    // The second step would go past the end, and the selection stays on the last area instead of
    // starting again at the first. The same holds at the front for the step of -5.
    e.selectStep(1);
    EXPECT_EQ(e.counterText(), QStringLiteral("2/2"));
    e.selectStep(-5);
    EXPECT_EQ(e.counterText(), QStringLiteral("1/2"));

    // An area dropped before it has two points does not stay in the list.
    ASSERT_TRUE(e.newArea(Shape::Poly));
    // The polygon has a single vertex when the step takes the selection away from it, so it is
    // dropped and the count is 2 again.
    click(e, {400, 400});
    e.selectStep(-1);
    EXPECT_EQ(e.count(), 2);
}

TEST(ImageMapEditor, DraggingMovesAVertexOrTheWholeArea)
{
    ImageMapEditor e;
    drawPolygon(e, {{10, 10}, {50, 10}, {30, 40}});
    // With Ctrl held the whole polygon follows the vertex under the mouse. The drag is 6 right and
    // 4 down, so 10,10 becomes 16,14 and 30,40 becomes 36,44.
    drag(e, {50, 10}, {56, 14}, Qt::ControlModifier);
    EXPECT_EQ(coordsOf(e.areas()[0]), QStringLiteral("16,14,56,14,36,44"));
    // Starts where the first drag left the vertex. Without Ctrl only this vertex changes.
    drag(e, {56, 14}, {60, 20}, Qt::NoModifier);
    EXPECT_EQ(coordsOf(e.areas()[0]), QStringLiteral("16,14,60,20,36,44"));

    drawTwoPoint(e, Shape::Circle, {200, 200}, {210, 200});
    drag(e, {200, 200}, {205, 203}, Qt::NoModifier); // the centre takes the circle along
    EXPECT_EQ(coordsOf(e.areas()[1]), QStringLiteral("205,203,10"));
    // After the move the centre is 205,203 and the radius 10, so the rim point is at 215,203.
    // Pulling it 10 further right makes the radius 20 and leaves the centre where it was.
    drag(e, {215, 203}, {225, 203}, Qt::NoModifier); // the rim point changes the radius
    EXPECT_EQ(coordsOf(e.areas()[1]), QStringLiteral("205,203,20"));
}

TEST(ImageMapEditor, VertexCommandsOfAPolygon)
{
    ImageMapEditor e;
    drawPolygon(e, {{10, 10}, {50, 20}, {30, 40}});
    // Sets the vertex the commands work on, as if the mouse had just picked it. It is set again
    // before a command because endVertexCommand(false) puts it back to -1.
    const auto hold = [&e](int vertex) {
        e.setActive(0);
        e.active()->activeVertex = vertex;
    };
    hold(0);
    // The neighbours run in a ring: the one before vertex 0 is the last, 30,40. Only the x is
    // copied, so 10,10 becomes 30,10.
    EXPECT_TRUE(e.copyNeighbour(true, ImageMapEditor::Axis::X)); // vertex 0 takes the last one's
    e.endVertexCommand(false);
    EXPECT_EQ(e.active()->points[0], QPoint(30, 10));
    EXPECT_EQ(e.active()->activeVertex, -1);
    hold(2);
    EXPECT_TRUE(e.copyNeighbour(false, ImageMapEditor::Axis::Y)); // the last takes vertex 0's
    EXPECT_EQ(e.active()->points[2], QPoint(30, 10));
    hold(1);
    // The polygon has three vertices, so number 4 does not exist: the command reports failure and
    // vertex 1 keeps its place.
    EXPECT_FALSE(e.copyVertex(4, ImageMapEditor::Axis::X));
    EXPECT_EQ(e.active()->points[1], QPoint(50, 20));
    // The new vertex is a copy of vertex 1, put in front of it, which is why 50,20 stands twice in
    // the text below. The two lie on one another until one is dragged away.
    EXPECT_TRUE(e.insertVertexBefore());
    e.endVertexCommand(true);
    EXPECT_EQ(coordsOf(*e.active()), QStringLiteral("30,10,50,20,50,20,30,10"));
    EXPECT_EQ(e.active()->activeVertex, 1); // kept for dragging
    EXPECT_TRUE(e.deleteVertex());
    EXPECT_EQ(e.active()->points.size(), 3);

    drawTwoPoint(e, Shape::Rect, {100, 100}, {120, 120});
    e.setActive(1);
    e.active()->activeVertex = 0;
    EXPECT_FALSE(e.insertVertexBefore()); // vertex commands are a polygon's
}

TEST(ImageMapCode, WrittenCodeReadsBackAsTheSameAreas)
{
    ImageMapEditor e;
    drawTwoPoint(e, Shape::Rect, {10, 10}, {60, 40});
    drawTwoPoint(e, Shape::Circle, {100, 50}, {103, 54});
    drawPolygon(e, {{200, 10}, {260, 15}, {230, 80}});
    // Link, target and title of each area. The empty target and the empty title must come back
    // empty, and the accented titles unchanged.
    const QStringList fields[] = {{"a.html", "_blank", "Első"}, {"b.html", "", "Kör"}, {"#c", "_top", ""}};
    for (int i = 0; i < 3; ++i) {
        e.setActive(i);
        e.active()->href = fields[i][0];
        e.active()->target = fields[i][1];
        e.active()->title = fields[i][2];
    }
    const QString mapTemplate = CodeTemplates::entryBody(CodeTemplates::builtinTemplates(), 76);
    const QString areaTemplate = CodeTemplates::entryBody(CodeTemplates::builtinTemplates(), 77);
    const imageMapCode::Picture picture{"kep.png", "300", "200", "terkep", "Térkép"};
    const QString code = imageMapCode::mapCode(e.areas(), picture, mapTemplate, areaTemplate);
    EXPECT_TRUE(code.startsWith(QStringLiteral("<img src=\"kep.png\" usemap=\"#terkep\" width=\"300\" height=\"200\"")));
    EXPECT_TRUE(code.contains(QStringLiteral("coords=\"100,50,5\" shape=\"circle\">")));
    EXPECT_TRUE(code.endsWith(QStringLiteral("</map>")));

    // From here the written code is the only source: it is read back and fed to a second editor,
    // whose areas are then compared with the first one's field by field.
    const imageMapCode::ReadMap read = imageMapCode::readSelection(code);
    EXPECT_EQ(read.picture.src, picture.src);
    EXPECT_EQ(read.picture.name, picture.name);
    EXPECT_EQ(read.picture.width, picture.width);
    EXPECT_EQ(read.picture.title, picture.title);
    ASSERT_TRUE(read.hasMap);
    ImageMapEditor back;
    for (const imageMapCode::ReadArea& a : read.areas)
        back.addReadArea(a.shape, a.coords, a.href, a.target, a.title);
    ASSERT_EQ(back.count(), 3);
    for (int i = 0; i < 3; ++i) {
        const ImageMapArea &was = e.areas()[i], &is = back.areas()[i];
        EXPECT_EQ(is.shape, was.shape);
        EXPECT_EQ(coordsOf(is), coordsOf(was));
        EXPECT_EQ(is.href, was.href);
        EXPECT_EQ(is.target, was.target);
        EXPECT_EQ(is.title, was.title);
    }
    // Without areas there is no map to write, so the result is empty, even though the picture's
    // data are complete.
    EXPECT_TRUE(imageMapCode::mapCode({}, picture, mapTemplate, areaTemplate).isEmpty());
}

TEST(ImageMapCode, ReadsWhatTheSelectionHoldsAndReplacesLiterally)
{
    // Mixes upper and lower case with single, double and missing quotes. Of the four areas only
    // the first stays: the second has no shape, the third has the shape "default", and the fourth
    // has empty coordinates.
    const auto read = imageMapCode::readSelection(
        QStringLiteral("<p><IMG alt='Alt' SRC=\"x.gif\" usemap=#m><MAP name=m>"
                       "<area shape=rect coords=\"1,2,3,4\" alt=\"Tipp\"><area coords=\"5,5,6,6\"><area shape=\"default\" coords=\"1,1\">"
                       "<area shape=\"POLY\" coords=\"\"></map>"));
    EXPECT_EQ(read.picture.src, QStringLiteral("x.gif"));
    EXPECT_EQ(read.picture.title, QStringLiteral("Alt")); // no title: the alt
    EXPECT_EQ(read.picture.name, QStringLiteral("m"));
    ASSERT_EQ(read.areas.size(), 1); // without a known shape or coordinates an area is skipped
    EXPECT_EQ(read.areas[0].title, QStringLiteral("Tipp"));
    EXPECT_FALSE(imageMapCode::readSelection(QStringLiteral("<img src=a.png>")).hasMap);

    // The search ignores case, so both marks are replaced. The new text holds signs that a regular
    // expression would take for back references, and they must arrive as they are.
    EXPECT_EQ(imageMapCode::replaceAllText(QStringLiteral("$A$ $a$ x"), QStringLiteral("$a$"), QStringLiteral("\\1$&")),
              QStringLiteral("\\1$& \\1$& x"));
}

TEST(ImageMapCode, OnlyKnownPictureTypesGiveAnExtension)
{
    // Letter case and anything after a semicolon do not count. A type outside the known ones gives
    // an empty extension, so path parts such as "../" never get from a server's answer into a file
    // name.
    const std::pair<const char*, const char*> cases[] = {
        {"image/png", "png"},     {"image/JPEG; charset=x", "jpeg"},
        {"image/svg+xml", "svg"}, {"image/webp", "webp"},
        {"image/../../x", ""},    {"text/html", ""},
        {"image/", ""},           {"image/x-unknown", ""},
    };
    for (const auto& [mime, extension] : cases)
        EXPECT_EQ(imageMapCode::extensionForMimeType(QString::fromUtf8(mime)), QString::fromUtf8(extension)) << mime;
}

TEST(ImageMapEditor, PaintsTheActiveAreaInItsColour)
{
    for (const bool dark : {false, true}) {
        ImageMapEditor e;
        drawTwoPoint(e, Shape::Rect, {10, 10}, {60, 40});
        drawTwoPoint(e, Shape::Rect, {100, 10}, {150, 40});
        e.setActive(0);
        QImage image(200, 100, QImage::Format_ARGB32);
        // The white ground makes sure that the colours read below were put there by paint.
        image.fill(Qt::white);
        {
            // The painter lives in a block of its own, so it has finished with the image before
            // the pixels are read.
            QPainter painter(&image);
            e.paint(painter, ImageMapEditor::colours(dark));
        }
        // Both points lie on the top edges, at y 10: x 30 belongs to the active rectangle, x 120
        // to the other one.
        EXPECT_EQ(image.pixelColor(30, 10), dark ? QColor(Qt::cyan) : QColor(Qt::blue));
        EXPECT_EQ(image.pixelColor(120, 10), dark ? QColor(0, 128, 128) : QColor(192, 192, 192));
    }
}

// Puts the panel in a test host with fake settings, messages and document. The fields are reached
// by their names: lstim5 is the picture's source, lstim6 and lstim7 its width and height, lstim8
// the map's name, lstim4 and lstim1 the active area's coordinates and link.
class ImageMapPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings.values[Setting::EditorHyperLinkBrowserPrefixes] = QStringLiteral("http:// https://");
        settings.values[Setting::ProgramTimeOut] = QStringLiteral("5");
        // Downloads go into the test's own folder, where the tests can list the files and see what
        // was left behind.
        settings.values[Setting::RemoteRemoteFilesTempDir] = folder.file(QStringLiteral("remote"));
        panel = new ImageMapPanel(host, {document, markup, editor, &temporaries});
        host.add(QStringLiteral("pImageMap"), panel, QSize(793, 450));
        host.showPanel(QStringLiteral("Képtérkép szerkesztése"), QStringLiteral("pImageMap"), QStringLiteral("imagemap"));
    }
    static QByteArray png(int w, int h)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::green);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
    // A picture from the web comes in the background: this waits for its end.
    void load(const QString& address)
    {
        panel->field("lstim5")->setEditText(address);
        panel->loadPicture();
        // The wait keeps the event loop running, without which the download could not go on. A
        // picture that loads at once passes straight through, since downloading() is already
        // false.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !panel->downloading(); }, 20000));
    }
    // Looks through all the widgets of the application by object name; null means that no download
    // box exists at the moment.
    static QProgressDialog* progressBox()
    {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* box = qobject_cast<QProgressDialog*>(w); box && box->objectName() == QLatin1String("pictureDownload"))
                return box;
        return nullptr;
    }

    FakeSettings settings;
    FakeMessages messages;
    TempProgramFolder folder;
    FakeDocument document;
    RecordingMarkup markup;
    ImageMapEditor editor;
    // Must stand before temporaries, which takes the path of its list file from this folder when
    // it is built. Members are destroyed in reverse order, so the host goes before the objects
    // handed to the panel.
    QTemporaryDir listFolder;
    PendingDeletions temporaries{listFolder.filePath(QStringLiteral("deletions.txt"))};
    PanelTestHost host;
    ImageMapPanel* panel = nullptr;
};

TEST_F(ImageMapPanelTest, APictureFromTheWebTakesItsTypesExtensionAndARefusalKeepsIt)
{
    LocalHttpServer server;
    server.put(QStringLiteral("/a"), png(31, 17), "image/png");
    server.put(QStringLiteral("/page"), "<html></html>", "text/html");
    server.put(QStringLiteral("/odd"), png(5, 5), "image/../../x");
    load(server.url(QStringLiteral("/a")));
    // The address ends in "a" and has no extension; the name is a fixed "imagemap", and png comes
    // from the type the server sent.
    const QString expected = QDir(folder.file(QStringLiteral("remote"))).filePath(QStringLiteral("imagemap.png"));
    EXPECT_EQ(QDir::cleanPath(panel->picturePath()), QDir::cleanPath(expected));
    EXPECT_TRUE(QFile::exists(expected));
    EXPECT_TRUE(temporaries.contains(panel->picturePath()));
    EXPECT_EQ(panel->field("lstim6")->currentText(), QStringLiteral("31"));
    EXPECT_EQ(panel->field("lstim7")->currentText(), QStringLiteral("17"));
    EXPECT_TRUE(panel->pictureInfo().contains(QStringLiteral("Type: image/png")));

    // A page instead of a picture, an unknown picture type and an address the server was never
    // given. After each one the earlier picture, its file and its width must still be there, with
    // no second file beside it.
    for (const char* refused : {"/page", "/odd", "/missing"}) {
        load(server.url(QString::fromUtf8(refused)));
        EXPECT_EQ(QDir::cleanPath(panel->picturePath()), QDir::cleanPath(expected)) << refused;
        EXPECT_TRUE(QFile::exists(expected)) << refused;
        EXPECT_EQ(panel->field("lstim6")->currentText(), QStringLiteral("31")) << refused;
        EXPECT_EQ(QDir(folder.file(QStringLiteral("remote"))).entryList(QDir::Files), QStringList{QStringLiteral("imagemap.png")});
    }

    panel->closing(); // the downloaded copy is the program's and goes with the editor
    EXPECT_FALSE(QFile::exists(expected));
}

// A server that sends a byte now and then never falls silent long enough to time out; it used
// to hold the window for the whole body, deaf to "Mégse", Esc and Alt+F4. The picture now comes
// in the background: the window answers all along, and each way of stopping ends the request
// at once (the server sees its client go before the body is whole).
TEST_F(ImageMapPanelTest, ASlowServerLeavesTheWindowAnsweringAndEveryStopEndsTheRequest)
{
    host.show();
    // Each entry is one way for the user to stop. The first three act on the progress box, the
    // last on the panel itself.
    const struct
    {
        const char* how;
        std::function<void(ImageMapPanel*, QProgressDialog*)> stop;
    } stops[] = {
        {"Mégse", [](ImageMapPanel*, QProgressDialog* box) { box->findChild<QPushButton*>()->click(); }},
        {"Esc", [](ImageMapPanel*, QProgressDialog* box) { QTest::keyClick(box, Qt::Key_Escape); }},
        {"closing the box", [](ImageMapPanel*, QProgressDialog* box) { box->close(); }},
        {"closing the editor", [](ImageMapPanel* p, QProgressDialog*) { p->closing(); }},
    };
    for (const auto& s : stops) {
        SCOPED_TRACE(s.how);
        // A new server for each way, so its counts of bytes and closed connections start from
        // zero.
        TricklingHttpServer server(100, 50); // the whole body in five seconds
        panel->field("lstim5")->setEditText(server.url());
        QElapsedTimer clock;
        clock.start();
        panel->loadPicture();
        // Checked right after the call: if loadPicture waited for the body, the download would be
        // over by now.
        EXPECT_TRUE(panel->downloading()) << "the window waited for the server";
        // The window's thread runs its other work while the bytes come.
        qint64 answeredAfterMs = -1;
        // A timer of zero fires as soon as the event loop gets its turn, so the time it notes
        // shows when the window's thread was free again.
        QTimer::singleShot(0, [&] { answeredAfterMs = clock.elapsed(); });
        // Three bytes sent prove that the transfer is under way, so what is stopped below is a
        // running download and not one still connecting.
        ASSERT_TRUE(QTest::qWaitFor([&] { return answeredAfterMs >= 0 && server.bytesSent >= 3; }, 10000));
        std::printf("%s: the window answered %lld ms after the download began\n", s.how, static_cast<long long>(answeredAfterMs));
        ASSERT_TRUE(panel->downloading());
        QProgressDialog* box = progressBox();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isVisible());
        EXPECT_TRUE(QTest::qWaitFor([&] { return box->labelText().contains(QStringLiteral("bájt")); }, 5000));

        s.stop(panel, box);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !panel->downloading(); }, 3000));
        // The end of downloading() alone would not show that the request was dropped; the server
        // has to see the connection closed too.
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.closedByClient == 1; }, 3000));
        EXPECT_TRUE(panel->picturePath().isEmpty());
        // The box must be gone before the next round, or progressBox could find the old one.
        EXPECT_TRUE(QTest::qWaitFor([] { return !progressBox(); }, 3000));
    }
}

// The time-out counts only a server's silence; the whole download has a deadline of its own,
// after which it stops and says why.
TEST_F(ImageMapPanelTest, ADownloadPastItsDeadlineStopsAndSaysSo)
{
    // Bytes arrive five times a second, so a silence of one second never occurs and only the
    // deadline can end this download.
    settings.values[Setting::ProgramTimeOut] = QStringLiteral("1");
    TricklingHttpServer server(200, 100); // a byte every fifth of a second: twenty seconds in all
    load(server.url());
    EXPECT_EQ(server.closedByClient, 1);
    EXPECT_LT(server.bytesSent, 100);
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_EQ(messages.shown.last().kind, QStringLiteral("warn"));
    // With a time-out of 1 second the deadline in seconds is the factor itself, so that number
    // must stand in the message.
    EXPECT_TRUE(messages.shown.last().text.contains(QStringLiteral("%1 másodperc").arg(ImageMapPanel::kDeadlineFactor)))
        << messages.shown.last().text.toStdString();
    EXPECT_TRUE(messages.shown.last().text.contains(server.url()));
    EXPECT_TRUE(panel->picturePath().isEmpty());
}

TEST_F(ImageMapPanelTest, InsertsTheMapOnlyWithAreasAndTheRequiredFields)
{
    host.show();
    panel->field("lstim5")->setEditText(QStringLiteral("kep.png"));
    panel->field("lstim8")->setEditText(QStringLiteral("m"));
    // The source and the name are filled in, so the missing areas are the only reason to refuse.
    // The dialog stays open after a refusal.
    EXPECT_FALSE(panel->insertCode()); // no areas
    EXPECT_TRUE(markup.inserted.isEmpty());
    EXPECT_TRUE(host.isVisible());

    panel->openWith(imageMapCode::readSelection(QStringLiteral(
        "<img src=\"kep.png\" usemap=\"#m\"><map name=\"m\"><area shape=\"circle\" coords=\"100,100,10\" href=\"a\"></map>")));
    EXPECT_EQ(panel->field("lstim4")->currentText(), QStringLiteral("100,100,10"));
    EXPECT_EQ(panel->field("lstim1")->currentText(), QStringLiteral("a"));
    panel->field("lstim8")->setEditText(QString());
    EXPECT_FALSE(panel->insertCode());
    ASSERT_FALSE(messages.shown.isEmpty());
    // The message ends with the label of the field left empty, so the user can see which one to
    // fill in.
    EXPECT_TRUE(messages.shown.last().text.endsWith(QStringLiteral("\nAzonosító")));

    panel->field("lstim8")->setEditText(QStringLiteral("m"));
    panel->field("lstim4")->setEditText(QStringLiteral("100,100,12")); // typed coordinates go into the area
    EXPECT_TRUE(panel->insertCode());
    ASSERT_EQ(markup.inserted.size(), 1);
    EXPECT_TRUE(markup.inserted[0].contains(QStringLiteral("coords=\"100,100,12\" shape=\"circle\"")));
    EXPECT_FALSE(host.isVisible());
}

TEST_F(ImageMapPanelTest, APictureOfARemoteDocumentComesThroughItsSitesConnection)
{
    // A site whose open connection "downloads" by writing a picture into the folder asked for.
    struct Sites : RemoteSites
    {
        QStringList asked;
        bool open = true;
        QByteArray picture;
        // Registers itself for the whole program and takes itself back in the destructor, so no
        // pointer to this local object stays behind after the test.
        Sites() { nrv::setRemoteSites(this); }
        ~Sites() override { nrv::setRemoteSites(nullptr); }
        bool uploadWorkingCopy(const QString&, const QString&, const QString&) override { return false; }
        void openFolder(const QString&, const QString&, const QString&) override {}
        bool openFile(const QString&) override { return false; }
        bool downloadIntoFolder(const QString& name, const QString& folder, std::function<void(const QString&)> done) override
        {
            // False means that the transfer was not taken on, and done is not called. A transfer
            // that was taken on but failed returns true and calls done with an empty name.
            if (!open)
                return false;
            asked << name;
            const QString file = QDir(folder).filePath(name.section(QLatin1Char('/'), -1));
            QDir().mkpath(folder);
            QFile f(file);
            if (!picture.isEmpty() && f.open(QIODevice::WriteOnly))
                f.write(picture);
            f.close();
            done(picture.isEmpty() ? QString() : file);
            return true;
        }
    } sites;
    sites.picture = png(12, 9);
    // The folder under "remote" names the user and host, and what follows is the path on the
    // server. From /var/www/a the source "../img/logo.png" therefore leads to
    // /var/www/img/logo.png.
    document.file = folder.file(QStringLiteral("remote/anna@web.example/var/www/a/index.html"));

    // A relative source climbs the document's remote folders.
    load(QStringLiteral("../img/logo.png"));
    EXPECT_EQ(sites.asked, QStringList{QStringLiteral("anna@web.example:/var/www/img/logo.png")});
    EXPECT_TRUE(panel->picturePath().endsWith(QStringLiteral("/logo.png")));
    EXPECT_EQ(panel->field("lstim6")->currentText(), QStringLiteral("12"));
    EXPECT_TRUE(temporaries.contains(panel->picturePath()));

    // A failed transfer keeps the picture shown and says so.
    sites.picture.clear();
    const QString shown = panel->picturePath();
    load(QStringLiteral("/missing.png"));
    EXPECT_EQ(sites.asked.last(), QStringLiteral("anna@web.example:/missing.png"));
    EXPECT_EQ(panel->picturePath(), shown);
    // The source field goes back to the picture still shown, so the field and the picture do not
    // part.
    EXPECT_EQ(panel->field("lstim5")->currentText(), shown);
    EXPECT_EQ(messages.shown.last().level, int(MessageLevel::Warning));

    // Without an open connection, and for a local document, the source is a local file.
    sites.open = false;
    // The list is emptied once for both cases below. The first is turned away by the closed
    // connection; in the second the connection is open, but the document lies outside the remote
    // folder, so the site must not be asked.
    sites.asked.clear();
    load(QStringLiteral("../img/logo.png"));
    document.file = folder.file(QStringLiteral("site/index.html"));
    sites.open = true;
    load(QStringLiteral("../img/logo.png"));
    EXPECT_TRUE(sites.asked.isEmpty());
}

TEST_F(ImageMapPanelTest, TheDialogOpensAtTheSizeItHadLastTime)
{
    host.show();
    // Ties the panel to the dialog: from here on it follows the dialog's size, and the dialog has
    // its lower limit.
    panel->fitDialog(&host);
    host.resize(640, 480);
    EXPECT_EQ(panel->size(), QSize(640, 480));
    host.resize(100, 100); // never smaller than 400 × 200
    EXPECT_EQ(host.size(), QSize(400, 200));
    host.resize(700, 500);
    host.hide();

    // The next opening fixes the dialog to the panel's size first.
    host.setFixedSize(300, 150);
    panel->fitDialog(&host);
    host.show();
    EXPECT_EQ(host.size(), QSize(700, 500));
    EXPECT_EQ(panel->rememberedSize(), QSize(700, 500));
}
