/*
 * Renders real editor widgets to pictures and looks for pixels of the expected colours, so the
 * path from file name through highlighter to painted text is checked as a whole. Each test calls
 * paint, which builds a fresh store and editor, and then asks hasColour about the picture. The
 * answer says that a colour occurs, not where, so the sample texts must contain the constructs
 * whose colours are asked for. The program folder is shared by the pictures of one run, and the
 * dark theme test changes state of the whole application and puts it back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPalette>
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"

#include "TestSupport.h"
#include "editor/highlight/HtmlEditorConfig.h"
#include "editor/highlight/HighlighterChoice.h"
#include "editor/highlight/HighlighterStore.h"
#include "core/ProgramFolders.h"
#include "ScintillaOf.h"

namespace {

// Draws the text with the highlighter the file name chooses (or the given built-in code) and
// gives the picture; with NORVANE_SHOT_DIR set it is also saved there as a PNG.
QImage paint(const QString& fileName, const QString& text, const QString& entry = QString())
{
    // Made at the first call and never deleted, so the shipped files are installed once and stay
    // in place for later pictures.
    static TempProgramFolder* folder = nullptr;
    if (!folder) {
        folder = new TempProgramFolder;
        ProgramFolders::installShippedFiles();
    }
    FakeSettings settings;
    // Size and font must be set before configureForHtml below, which carries the settings to the
    // editor.
    settings.setInteger(Setting::EditorFontSize, 13);
    settings.setText(Setting::EditorFontName, QStringLiteral("DejaVu Sans Mono"));
    HighlighterStore store;
    DocEditor ed;
    sci(ed).setUtf8(true);
    ed.resize(900, 520);
    // An entry such as "0" overrides the choice by extension, so it has to be stored before
    // decideHighlighter runs.
    if (!entry.isEmpty())
        HighlighterChoice::entries().setEntry(fileName, entry);
    QString used;
    HtmlEditorConfig::configureForHtml(&ed, false);
    HighlighterChoice::decideHighlighter(store, used, true, false, true, &ed, fileName);
    ed.buffer().setText(text);
    ed.show();
    // Styles the whole text now, from position 0 to the end, which Scintilla writes as -1; the
    // picture then doesn't depend on styling done on demand.
    sci(ed).SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    const QImage image = ed.grab().toImage();
    // The picture is named after the last part of the file name: /shots/page.html gives
    // page.html.png. Tests need different names, or a later picture replaces an earlier one.
    const QString dir = qEnvironmentVariable("NORVANE_SHOT_DIR");
    if (!dir.isEmpty())
        image.save(QDir(dir).filePath(QFileInfo(fileName).fileName() + QStringLiteral(".png")));
    return image;
}

// Scans row by row and stops at the first pixel whose red, green and blue each lie within the
// tolerance; alpha is ignored. With (0, 0, 160) and 30, red and green may be 0 to 30 and blue 130
// to 190. The default of 0 asks for the exact colour, and an empty picture gives false.
bool hasColour(const QImage& image, QRgb colour, int tolerance = 0)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qRed(p) - qRed(colour)) <= tolerance && std::abs(qGreen(p) - qGreen(colour)) <= tolerance
                && std::abs(qBlue(p) - qBlue(colour)) <= tolerance)
                return true;
        }
    return false;
}

} // namespace

// The entry "0" asks for the built-in highlighter instead of the definition file. Backgrounds are
// flat areas and are matched exactly; letters have smoothed edges, so the text colours get a
// tolerance.
TEST(HighlightPaint, PageWithEmbeddedStyleScriptAndPhp)
{
    const QImage img = paint(QStringLiteral("/shots/page.html"),
                             QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n  <title>Bolt &amp; kávézó</title>\n"
                                            "  <style type=\"text/css\">\n    body { color: #333; margin: 0 auto; }  /* layout */\n"
                                            "    h1.title { font-weight: bold; }\n  </style>\n"
                                            "  <script>\n    function greet(name) {\n      var s = \"Hello, \" + name; // greeting\n"
                                            "      return s.length > 3 ? s : null;\n    }\n  </script>\n</head>\n<body>\n"
                                            "  <!-- the visitor counter -->\n  <h1 class=\"title\">Welcome</h1>\n"
                                            "  <p>Visits: <?php echo count($visits); /* stored */ ?></p>\n</body>\n</html>\n"),
                             QStringLiteral("0"));
    EXPECT_TRUE(hasColour(img, qRgb(240, 248, 255)));     // the style sheet's background
    EXPECT_TRUE(hasColour(img, qRgb(250, 250, 235)));     // the script's
    EXPECT_TRUE(hasColour(img, qRgb(255, 240, 225)));     // the PHP delimiters'
    EXPECT_TRUE(hasColour(img, qRgb(0, 0, 160), 30));     // tags
    EXPECT_TRUE(hasColour(img, qRgb(0, 0, 200), 30));     // script keywords
    EXPECT_TRUE(hasColour(img, qRgb(128, 128, 128), 20)); // the comment
}

// No entry is passed, so the .html extension decides.
TEST(HighlightPaint, PagesGetTheHtmlDefinitionByDefault)
{
    const QImage img = paint(
        QStringLiteral("/shots/plain.html"),
        QStringLiteral("<html>\n<body bgcolor=\"white\">\n<!-- note\n  more -->\n<p>Caf&eacute; <b>open</b></p>\n"
                       "<% Response.Write(\"hi\") %>\n<a href=\"https://example.org/\">https://example.org/</a>\n</body>\n</html>\n"));
    EXPECT_TRUE(hasColour(img, qRgb(0, 0, 160), 30));     // tags
    EXPECT_TRUE(hasColour(img, qRgb(160, 0, 0), 30));     // attributes
    EXPECT_TRUE(hasColour(img, qRgb(128, 128, 128), 20)); // the comment over two lines
}

TEST(HighlightPaint, StyleSheetAndScriptFilesUseTheirDefinitions)
{
    const QImage css = paint(
        QStringLiteral("/shots/site.css"),
        QStringLiteral("/* site colours */\n@media screen {\n  body { background-color: #ffffff; font-family: sans-serif; }\n"
                       "  .menu a:hover { color: #336699; text-decoration: underline; }\n  #main { width: 80%; margin: 0 auto; }\n}\n"));
    EXPECT_TRUE(hasColour(css, qRgb(0, 128, 0), 30));   // comment
    EXPECT_TRUE(hasColour(css, qRgb(0, 128, 128), 30)); // properties
    EXPECT_TRUE(hasColour(css, qRgb(160, 80, 0), 30));  // the at-rule
    const QImage js =
        paint(QStringLiteral("/shots/app.js"),
              QStringLiteral("// start\nconst items = document.querySelectorAll('.menu a');\n"
                             "for (let i = 0; i < items.length; i++) {\n  items[i].addEventListener(\"click\", function (e) {\n"
                             "    console.log('clicked', i); /* trace */\n  });\n}\n"));
    EXPECT_TRUE(hasColour(js, qRgb(0, 0, 200), 30));   // keywords
    EXPECT_TRUE(hasColour(js, qRgb(128, 0, 128), 30)); // objects
    EXPECT_TRUE(hasColour(js, qRgb(170, 20, 20), 30)); // strings
}

// The page an .html file gets by default (its definition file), in the light and the dark theme:
// script keywords are coloured inside <script>, and dark is dark throughout.
TEST(HighlightPaint, DefaultPageColoursScriptsInLightAndDarkTheme)
{
    const QString text =
        QStringLiteral("<html>\n<head>\n  <style>\n    body { color: #333; }  /* layout */\n  </style>\n"
                       "  <script>\n    function greet(name) {\n      var s = \"Hello, \" + name; // greeting\n"
                       "      return s;\n    }\n  </script>\n</head>\n<body>\n  <p>Visits: <?php echo count($visits); ?></p>\n"
                       "</body>\n</html>\n");
    const QImage light = paint(QStringLiteral("/shots/default-light.html"), text);
    EXPECT_TRUE(hasColour(light, qRgb(0, 0, 200), 30)); // script keywords
    EXPECT_TRUE(hasColour(light, qRgb(250, 250, 235))); // the script's background
    EXPECT_TRUE(hasColour(light, qRgb(0, 0, 160), 30)); // tags of the definition file

    // The palette and the dark look outlive paint, so both are put back before the checks, or
    // later tests would be drawn dark.
    const QPalette old = QApplication::palette();
    QPalette p = old;
    p.setColor(QPalette::Base, Qt::black);
    p.setColor(QPalette::Text, QColor(204, 204, 204));
    QApplication::setPalette(p);
    // Switched on before paint, which creates the store and the highlighter that have to use it.
    HighlighterStore::setDarkLook(true);
    const QImage dark = paint(QStringLiteral("/shots/default-dark.html"), text);
    HighlighterStore::setDarkLook(false);
    QApplication::setPalette(old);
    EXPECT_TRUE(hasColour(dark, qRgb(120, 170, 255), 30)); // script keywords
    EXPECT_TRUE(hasColour(dark, qRgb(36, 34, 18)));        // the script's background
    // In a check for absence a wider tolerance is stricter: a single pixel with red and green up
    // to 40 and blue from 120 to 200 fails it.
    EXPECT_FALSE(hasColour(dark, qRgb(0, 0, 160), 40));    // no navy tags on black
    EXPECT_FALSE(hasColour(dark, qRgb(250, 250, 235)));    // no pale blocks
}
