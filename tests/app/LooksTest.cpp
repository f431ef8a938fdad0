/*
 * Draws a small demo window under different skins and themes and judges the result from the pixels
 * of a grabbed picture, or, for the plain palette test, from the palette's colours. The drawing
 * tests put their choices into the fake settings, let the skin manager repaint, process the
 * pending events and only then grab the window; a changed order would picture an earlier look. One
 * test compares single background pixels between looks, another measures the contrast of the text
 * inside small areas. The application's palette and style sheet are shared by the whole process,
 * so these tests reset both when they finish.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include "editor/control/BuiltInLexers.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/control/EditorLook.h"

#include "TestSupport.h"
#include "app/skins/SkinManager.h"
#include "app/skins/ThemeColors.h"
#include "utils/ColorContrast.h"
#include "app/toolbars/ToolPalette.h"
#include "SourcePaths.h"

namespace {

// Styles of the built-in HTML highlighter the demo recolours.
enum HtmlStyle { HtmlDefault = 0, HtmlTag = 1, HtmlAttribute = 3, HtmlDoubleQuotedString = 6, HtmlOtherInTag = 8 };

// A small stand-in of the main window: menus, tool bars, the palette, a side panel, a grid,
// document tabs and a status bar.
struct DemoWindow
{
    QMainWindow w;
    // Belongs to the tab widget once added there, and so goes with the window; the looks test
    // recolours its highlighter through this pointer.
    DocEditor* editor;
    DemoWindow()
    {
        w.setObjectName(QStringLiteral("frmMain"));
        w.resize(900, 560);
        for (const char* m : {"&Fájl", "S&zerkesztés", "&Nézet", "&Beszúrás", "&Eszközök", "Sú&gó"})
            w.menuBar()->addMenu(QString::fromUtf8(m));
        QStyle* st = QApplication::style();
        auto* bar = new QToolBar(QStringLiteral("Általános eszközök"), &w);
        // The looks test finds the bar it samples by this name.
        bar->setObjectName(QStringLiteral("tool_basic1"));
        for (auto icon : {QStyle::SP_FileIcon, QStyle::SP_DialogOpenButton, QStyle::SP_DialogSaveButton, QStyle::SP_ArrowBack,
                          QStyle::SP_ArrowForward, QStyle::SP_BrowserReload})
            bar->addAction(st->standardIcon(icon), QString());
        // A checked button puts the pressed-in state into the picture as well.
        auto* checked = bar->addAction(st->standardIcon(QStyle::SP_FileDialogDetailedView), QString());
        checked->setCheckable(true);
        checked->setChecked(true);
        w.addToolBar(bar);
        auto* bar2 = new QToolBar(QStringLiteral("Szerkesztés"), &w);
        bar2->setObjectName(QStringLiteral("tool_basic7"));
        for (auto icon : {QStyle::SP_DialogCancelButton, QStyle::SP_DialogApplyButton, QStyle::SP_FileDialogNewFolder})
            bar2->addAction(st->standardIcon(icon), QString());
        w.addToolBar(bar2);
        w.addToolBarBreak();
        auto* palette = new ToolPalette;
        auto* pageBox = new QHBoxLayout;
        for (const char* tag : {"<p>", "<br>", "<b>", "<i>", "<a>", "<img>", "<table>"})
            palette->pageAt(0)->layout()->addWidget(new QPushButton(QString::fromUtf8(tag)));
        auto* paletteBar = new QToolBar(QStringLiteral("Eszközpaletta"), &w);
        paletteBar->setObjectName(QStringLiteral("pcompbar"));
        paletteBar->addWidget(palette);
        w.addToolBar(paletteBar);
        delete pageBox;

        auto* docs = new QTabWidget;
        docs->setDocumentMode(true);
        editor = new DocEditor;
        editor->look().setLexer(makeBuiltInLexer(BuiltInLexer::Html, editor));
        editor->buffer().setText(QStringLiteral("<!DOCTYPE html>\n<html lang=\"hu\">\n<head>\n  <title>Kezdőlap</title>\n</head>\n"
                                                "<body>\n  <h1>Üdvözöllek!</h1>\n  <p class=\"bevezeto\">Árvíztűrő tükörfúrógép.</p>\n"
                                                "</body>\n</html>\n"));
        docs->addTab(editor, QStringLiteral("index.html"));
        // The second tab stays in the background, so the contrast test can measure a current and a
        // non-current tab title.
        docs->addTab(new QWidget, QStringLiteral("stilus.css"));
        w.setCentralWidget(docs);

        auto* left = new QDockWidget(QStringLiteral("Állománykezelő"), &w);
        left->setObjectName(QStringLiteral("tool_left"));
        auto* panel = new QWidget;
        auto* v = new QVBoxLayout(panel);
        auto* list = new QListWidget;
        list->addItems({QStringLiteral("index.html"), QStringLiteral("stilus.css"), QStringLiteral("kepek/"), QStringLiteral("menu.js")});
        // Row 1 is selected and row 0 is not; the contrast test measures both, which covers the
        // selection colours too.
        list->setCurrentRow(1);
        v->addWidget(list);
        auto* grid = new QTableWidget(3, 2);
        grid->setHorizontalHeaderLabels({QStringLiteral("Név"), QStringLiteral("Méret")});
        grid->verticalHeader()->hide();
        grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("index.html")));
        grid->setItem(0, 1, new QTableWidgetItem(QStringLiteral("1,2 kB")));
        v->addWidget(grid);
        auto* group = new QGroupBox(QStringLiteral("Beállítások"));
        auto* g = new QVBoxLayout(group);
        auto* box = new QCheckBox(QStringLiteral("Rejtett állományok"));
        box->setChecked(true);
        g->addWidget(box);
        g->addWidget(new QCheckBox(QStringLiteral("Előnézet")));
        g->addWidget(new QLabel(QStringLiteral("Szűrő: *.html")));
        auto* ok = new QPushButton(QStringLiteral("Rendben"));
        g->addWidget(ok);
        v->addWidget(group);
        left->setWidget(panel);
        w.addDockWidget(Qt::LeftDockWidgetArea, left);
        w.statusBar()->showMessage(QStringLiteral("Sor: 8  Oszlop: 14    UTF-8    HTML"));
    }
};

// Takes the background colour of a widget from the picture of its window: the pixel in the middle
// of its width, three rows up from its height, so y is 27 in a widget 30 high. The point is near
// the lower edge to keep off icons and text. Window coordinates serve as image coordinates, which
// holds only while one image pixel equals one window unit.
QColor sample(const QImage& img, QWidget* w, QWidget* top)
{
    const QPoint p = w->mapTo(top, QPoint(w->width() / 2, w->height() - 3));
    return img.pixelColor(p);
}

// The shipped skins in the program folder, as a start copies them.
void copyShippedSkins(const TempProgramFolder& folder)
{
    // The folder has to exist first, because QFile::copy does not create it.
    QDir().mkpath(folder.file(QStringLiteral("Skins")));
    for (const QString& name : QDir(QStringLiteral(NORVANE_SOURCE_ROOT "/data/Skins")).entryList({QStringLiteral("*.zip")}))
        QFile::copy(QStringLiteral(NORVANE_SOURCE_ROOT "/data/Skins/") + name, folder.file(QStringLiteral("Skins/") + name));
}

} // namespace

// The built-in look, a shipped skin and the dark theme must look different from each other.
TEST(Looks, BuiltInSkinAndDarkThemeDiffer)
{
    // Kept before the first repaint, since each repaint may replace the application's palette.
    const QPalette palette = QApplication::palette();
    TempProgramFolder folder;
    FakeSettings s;
    copyShippedSkins(folder);
    SkinManager skins;
    DemoWindow demo;
    demo.w.show();
    // When this variable names a folder, each look is saved there as a picture for viewing; the
    // checks are the same without it.
    const QString shots = qEnvironmentVariable("NORVANE_SHOTS");

    struct Look
    {
        const char* name;
        const char* skin;
        const char* dark;
        // The default lets most rows leave the tool bar theme out; only the Ocean row names its
        // own.
        const char* toolBarTheme = "Default";
    };
    // The order matters at the ends: the light built-in look must stay first and the dark theme
    // last, because the status bar checks after the loop use the first and last samples. New looks
    // go in between.
    const Look looks[] = {{"builtin", "", "0"},
                          {"skin_Valentine_BigHeart", "Valentine_BigHeart", "0"},
                          {"skin_Spy_Spy", "Spy_Spy", "0"},
                          {"skin_Co_Co", "Co_Co", "0"},
                          {"skin_Bikini_Bikini2", "Bikini_Bikini2", "0"},
                          {"skin_Opera_ShadowGuard", "Opera_ShadowGuard", "0"},
                          {"builtin_toolbars_Ocean", "", "0", "Ocean"},
                          {"dark", "", "1"}};
    QList<QColor> toolBars, statusBars;
    for (const Look& l : looks) {
        s.values[Setting::ProgramSkinFile] = QString::fromUtf8(l.skin);
        s.values[Setting::ProgramDarkmode] = QString::fromUtf8(l.dark);
        s.values[Setting::ProgramToolBarSkin] = QString::fromUtf8(l.toolBarTheme);
        skins.repaintWithSkin(1, 0, nullptr);
        // An empty skin name must give the built-in look and a named one must not. Without this a
        // skin that failed to load would be compared as if it had been drawn.
        ASSERT_EQ(skins.library().usesBuiltInSkin(), QByteArray(l.skin).isEmpty()) << l.name;
        // The editor's colours belong to the highlighters; the demo follows the palette like they do.
        const QPalette pal = QApplication::palette();
        demo.editor->look().lexer()->setPaper(pal.color(QPalette::Base), -1);
        demo.editor->look().lexer()->setColor(pal.color(QPalette::Text), HtmlDefault);
        demo.editor->look().lexer()->setColor(pal.color(QPalette::Text), HtmlOtherInTag);
        const bool dark = QByteArray(l.dark) == "1";
        demo.editor->look().lexer()->setColor(dark ? QColor(0x7a, 0xb8, 0xff) : QColor(0, 0, 0x80), HtmlTag);
        demo.editor->look().lexer()->setColor(dark ? QColor(0x7f, 0xd1, 0xc6) : QColor(0, 0x80, 0x80), HtmlAttribute);
        demo.editor->look().lexer()->setColor(dark ? QColor(0xe6, 0xb4, 0x73) : QColor(0x80, 0, 0x80), HtmlDoubleQuotedString);
        demo.editor->look().setGutterColors(pal.color(QPalette::Window), pal.color(QPalette::WindowText));
        // Lets the pending style, layout and paint events run, so that the grab shows this look
        // and not the one before.
        QApplication::processEvents();
        const QImage img = demo.w.grab().toImage();
        if (!shots.isEmpty())
            img.save(QDir(shots).filePath(QStringLiteral("look_%1.png").arg(QString::fromUtf8(l.name))));
        const QColor bar = sample(img, demo.w.findChild<QToolBar*>(QStringLiteral("tool_basic1")), &demo.w);
        // The colour is compared with those of all earlier looks, not only the previous one, so
        // the eight rows need eight different tool bar colours. Any difference counts, even one
        // step in a single channel.
        EXPECT_FALSE(toolBars.contains(bar)) << l.name << " tool bar " << bar.name().toStdString();
        toolBars.append(bar);
        statusBars.append(sample(img, demo.w.statusBar(), &demo.w));
    }
    // The dark theme is dark where the light built-in look is light.
    EXPECT_GT(statusBars.first().lightness(), 150);
    // QColor's lightness runs from 0 to 255; the gap between 90 and 150 keeps a middling grey from
    // passing for either theme.
    EXPECT_LT(statusBars.last().lightness(), 90);
    qApp->setStyleSheet(QString());
    QApplication::setPalette(palette);
}

// The dark theme's text, links, selection and hints read on the backgrounds they are drawn on, in
// an active and an inactive window, alone and with the program colours of the dark mode switch;
// disabled texts 3:1.
TEST(Looks, DarkPaletteTextReadsOnItsBackgrounds)
{
    using R = QPalette::ColorRole;
    // Each pair is a text role and the background role it is drawn on. A role that appears on two
    // grounds, such as links, is listed once for each.
    const std::pair<R, R> pairs[] = {
        {R::WindowText, R::Window},
        {R::Text, R::Base},
        {R::Text, R::AlternateBase},
        {R::ButtonText, R::Button},
        {R::Link, R::Base},
        {R::Link, R::Window},
        {R::HighlightedText, R::Highlight},
        {R::ToolTipText, R::ToolTipBase},
        {R::BrightText, R::Base},
        {R::PlaceholderText, R::Base},
    };
    const std::pair<R, R> disabledPairs[] = {{R::WindowText, R::Window}, {R::Text, R::Base}, {R::ButtonText, R::Button}};
    for (bool ownColours : {false, true}) {
        // Made anew in each pass, so the first pass has no program colours and the second has just
        // the ones set here. They must be set before the palette is built below.
        FakeSettings s;
        if (ownColours) {
            s.values[Setting::ProgramCustomProgramColor] = QStringLiteral("1");
            s.values[Setting::ProgramColorBackground] = QStringLiteral("000000");
            s.values[Setting::ProgramColorFont] = QStringLiteral("CCCCCC");
        }
        const QPalette p = builtInPalette(true);
        // Ten pairs in two groups and three disabled pairs make 23 checks a pass, 46 in all.
        // Failures print the roles as numbers.
        for (auto group : {QPalette::Active, QPalette::Inactive})
            for (auto [fore, back] : pairs)
                EXPECT_GE(colorContrast::ratio(p.color(group, fore), p.color(group, back)), colorContrast::kReadable)
                    << int(fore) << " on " << int(back) << " in group " << int(group) << (ownColours ? " with own colours" : "");
        for (auto [fore, back] : disabledPairs)
            EXPECT_GE(colorContrast::ratio(p.color(QPalette::Disabled, fore), p.color(QPalette::Disabled, back)), 3.0)
                << int(fore) << " on " << int(back) << " disabled" << (ownColours ? " with own colours" : "");
    }
}

namespace {
// How readable the text drawn in `area` of `image` is: the colour most of the area has is the
// ground, the pixel that differs most from it is the text (anti-aliased glyphs reach their own
// colour on their horizontal strokes).
double textContrast(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> counts;
    // Keeps the reading inside the picture. An area wholly outside it leaves no pixels to count,
    // and the result is then 1, which fails the limits used here.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb ground = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            most = it.value(), ground = it.key();
    // Equal colours have the ratio 1, so an area of a single colour, where no text was drawn,
    // returns 1. Any stray pixel in the area counts as text too: a bright frame line would hide
    // unreadable text, which is why callers cut the edges off their areas.
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, colorContrast::ratio(QColor(ground), QColor(it.key())));
    return best;
}
} // namespace

// What the dark mode switch of the options turns on (the dark palette, the program colours
// black and light grey, the dark skin): every text it draws reads on its ground, 4.5:1 or
// more, disabled texts 3:1 (drawn from the window itself, as a user sees it).
TEST(Looks, DarkModeTextsReadOnTheirGrounds)
{
    const QPalette palette = QApplication::palette();
    TempProgramFolder folder;
    FakeSettings s;
    copyShippedSkins(folder);
    s.values[Setting::ProgramDarkmode] = QStringLiteral("1");
    s.values[Setting::ProgramCustomProgramColor] = QStringLiteral("1");
    s.values[Setting::ProgramColorBackground] = QStringLiteral("000000");
    s.values[Setting::ProgramColorFont] = QStringLiteral("CCCCCC");
    s.values[Setting::ProgramSkinFile] = QStringLiteral("Opera_ShadowGuard");
    SkinManager skins;
    skins.repaintWithSkin(1, 0, nullptr);
    // Had the skin not loaded, the test would measure the built-in look instead.
    ASSERT_FALSE(skins.library().usesBuiltInSkin());

    DemoWindow demo;
    // The palette's user-command page: a command and the drop-down that manages them.
    auto* palette5 = demo.w.findChild<ToolPalette*>();
    auto* users = new QToolBar;
    users->setObjectName(QStringLiteral("tool_useractions"));
    users->addAction(QStringLiteral("Fordítás"))->setObjectName(QStringLiteral("toolbaritem0"));
    QAction* manage = users->addAction(QStringLiteral("Felhasználói parancsok"));
    // The tool bar makes a button for each action; this one gets a menu and a separate arrow part.
    // The button is the menu's parent because setMenu does not take ownership.
    auto* manageButton = qobject_cast<QToolButton*>(users->widgetForAction(manage));
    manageButton->setMenu(new QMenu(manageButton));
    manageButton->setPopupMode(QToolButton::MenuButtonPopup);
    palette5->setUserCommandsBar(users);
    // Brings the page with the user commands forward, so that its buttons are visible when the
    // picture is taken.
    palette5->showItemPage(palette5->pageItem(5));
    // Gives the picture a disabled text, for which the lower limit of 3:1 applies.
    auto* off = new QCheckBox(QStringLiteral("Nem elérhető"));
    off->setEnabled(false);
    demo.w.findChild<QGroupBox*>()->layout()->addWidget(off);
    demo.w.show();
    // The first repaint came before the window existed; this one is handed the window itself.
    skins.repaintWithSkin(0, 0, &demo.w);
    QApplication::processEvents();
    const QImage img = demo.w.grab().toImage();
    const QString shots = qEnvironmentVariable("NORVANE_SHOTS");
    if (!shots.isEmpty())
        img.save(QDir(shots).filePath(QStringLiteral("look_dark_mode.png")));

    struct Probe
    {
        QString what;
        QWidget* widget;
        // Converted to window coordinates only when the probe is measured.
        QRect area; // in the widget
        double least = colorContrast::kReadable;
    };
    QList<Probe> probes;
    // Narrows a rectangle on all four sides to leave out frames: 40 by 20 with 4 and 4 becomes 32
    // by 12.
    const auto inner = [](const QRect& r, int dx, int dy) { return r.adjusted(dx, dy, -dx, -dy); };
    for (QAction* a : demo.w.menuBar()->actions())
        probes.append({QStringLiteral("menu ") + a->text(), demo.w.menuBar(), inner(demo.w.menuBar()->actionGeometry(a), 2, 2)});
    // Page 5 is in front and page 0 is not, so both states of a page item are measured.
    for (int page : {0, 5}) {
        QWidget* tab = palette5->pageBar()->widgetForAction(palette5->pageItem(page));
        probes.append({QStringLiteral("palette page item %1").arg(page), tab, inner(tab->rect(), 3, 3)});
    }
    probes.append({QStringLiteral("palette user command"), users->widgetForAction(users->actions().first()),
                   inner(users->widgetForAction(users->actions().first())->rect(), 2, 2)});
    // The drop-down's label, without its arrow part.
    probes.append({QStringLiteral("palette drop-down"), manageButton, inner(manageButton->rect(), 2, 2).adjusted(0, 0, -16, 0)});
    // Buttons on a palette page that is not in front are not in the picture, and would stop the
    // test at the visibility check below.
    for (QPushButton* b : demo.w.findChildren<QPushButton*>())
        if (b->isVisible())
            probes.append({QStringLiteral("button ") + b->text(), b, inner(b->rect(), 4, 4)});
    // The left 22 pixels hold the box and its tick, whose colours would otherwise be taken for the
    // text's.
    for (QCheckBox* b : demo.w.findChildren<QCheckBox*>())
        probes.append({QStringLiteral("check box ") + b->text(), b, b->rect().adjusted(22, 0, 0, 0),
                       b->isEnabled() ? colorContrast::kReadable : 3.0});
    for (QLabel* l : demo.w.findChildren<QLabel*>())
        if (l->isVisible() && !l->text().isEmpty())
            probes.append({QStringLiteral("label ") + l->text(), l, l->rect()});
    auto* list = demo.w.findChild<QListWidget*>();
    // Item views draw their rows in the viewport and give item rectangles in its coordinates, so
    // the viewport is the widget to map from.
    for (int row : {0, 1})
        probes.append({QStringLiteral("list row %1").arg(row), list->viewport(), inner(list->visualItemRect(list->item(row)), 1, 1)});
    auto* grid = demo.w.findChild<QTableWidget*>();
    probes.append({QStringLiteral("grid cell"), grid->viewport(), inner(grid->visualItemRect(grid->item(0, 0)), 2, 2)});
    QHeaderView* header = grid->horizontalHeader();
    // The section's rectangle less 2 pixels on each side: a section 100 wide at position 0 is read
    // from x 2 to 97.
    probes.append({QStringLiteral("grid header"), header,
                   QRect(header->sectionPosition(0) + 2, 2, header->sectionSize(0) - 4, header->height() - 4)});
    auto* group = demo.w.findChild<QGroupBox*>();
    // The title is drawn by the group box itself, so a strip at its top, one text line and 2
    // pixels high, is measured.
    probes.append({QStringLiteral("group title"), group, QRect(0, 0, group->width(), group->fontMetrics().height() + 2)});
    auto* tabs = demo.w.findChild<QTabBar*>();
    for (int t : {0, 1})
        probes.append({QStringLiteral("document tab %1").arg(t), tabs, inner(tabs->tabRect(t), 4, 4)});
    auto* dock = demo.w.findChild<QDockWidget*>();
    // The width is cut by 40 to keep the title bar's buttons out: in a dock 200 wide the area runs
    // from x 2 to 161.
    probes.append({QStringLiteral("dock title"), dock, QRect(2, 2, dock->width() - 40, dock->fontMetrics().height() + 2)});
    probes.append({QStringLiteral("status bar"), demo.w.statusBar(), inner(demo.w.statusBar()->rect(), 4, 3)});

    for (const Probe& p : probes) {
        // At the place of a hidden widget the picture shows something else, and its contrast would
        // say nothing about this text.
        ASSERT_TRUE(p.widget->isVisible()) << p.what.toStdString();
        const QRect area(p.widget->mapTo(&demo.w, p.area.topLeft()), p.area.size());
        // A failed expectation does not end the loop, so one run names every unreadable text.
        EXPECT_GE(textContrast(img, area), p.least) << p.what.toStdString();
    }
    qApp->setStyleSheet(QString());
    QApplication::setPalette(palette);
}
