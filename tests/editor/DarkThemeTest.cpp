#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <Qsci/qscilexercss.h>
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/control/EditorLook.h"

#include "TestSupport.h"
#include "editor/export/StyledText.h"
#include "editor/highlight/DarkLook.h"
#include "utils/ColorContrast.h"
#include "editor/highlight/ScannerLexer.h"
#include "editor/highlight/HighlighterChoice.h"
#include "editor/highlight/HighlighterStore.h"
#include "editor/highlight/HtmlEditorConfig.h"
#include "core/ProgramFolders.h"
#include "ScintillaOf.h"

namespace {

double lightness(const QColor& c)
{
    return c.toHsl().lightnessF();
}

// A dark palette for the test's length; the light one and the light look come back after it.
struct DarkPalette
{
    QPalette old = QApplication::palette();
    DarkPalette()
    {
        QPalette p = old;
        p.setColor(QPalette::Base, QColor(0, 0, 0));
        p.setColor(QPalette::Text, QColor(204, 204, 204));
        p.setColor(QPalette::Window, QColor(40, 40, 40));
        QApplication::setPalette(p);
    }
    ~DarkPalette()
    {
        QApplication::setPalette(old);
        HighlighterStore::setDarkLook(false);
    }
};

} // namespace

TEST(DarkLook, DarkColoursTurnLightAndLightBackgroundsDark)
{
    struct Case
    {
        QColor light;
        bool isForeground;
        bool changes;
    };
    const Case cases[] = {
        {QColor(0, 0, 0), true, true},                                              // black text
        {QColor(0, 0, 160), true, true},                                            // navy tags
        {QColor(160, 0, 0), true, true},      {QColor(255, 220, 120), true, false}, // already light
        {QColor(255, 255, 255), false, true},                                       // white page
        {QColor(250, 250, 235), false, true},                                       // a pale block
        {QColor(0, 0, 128), false, false},                                          // already dark
    };
    for (const Case& c : cases) {
        const QColor d = c.isForeground ? DarkLook::foreground(c.light) : DarkLook::background(c.light);
        if (!c.changes) {
            EXPECT_EQ(d, c.light) << c.light.name().toStdString();
            continue;
        }
        if (c.isForeground) {
            EXPECT_GE(lightness(d), 0.6) << c.light.name().toStdString();
        } else {
            EXPECT_LE(lightness(d), 0.25) << c.light.name().toStdString();
        }
        if (c.light.hslSaturation() > 0) {
            EXPECT_NEAR(d.hslHue(), c.light.hslHue(), 2) << c.light.name().toStdString();
        }
    }
    HighlightAttribute none;
    EXPECT_TRUE(DarkLook::variant(none).sameLook(none)); // the editor's colours show through
}

// Any dark foreground reads on any dark background and on the dark page: saturated blues and
// reds (a link, a tag name) are lightened past the mirrored lightness, yellows darkened.
TEST(DarkLook, EveryForegroundReadsOnEveryBackground)
{
    QList<QColor> colours;
    for (int r = 0; r <= 255; r += 51)
        for (int g = 0; g <= 255; g += 51)
            for (int b = 0; b <= 255; b += 51)
                colours.append(QColor(r, g, b));
    const QColor page(0x1e, 0x1f, 0x22);
    double least = 21;
    for (const QColor& f : colours) {
        const QColor fore = DarkLook::foreground(f);
        least = std::min(least, colorContrast::ratio(fore, page));
        for (const QColor& b : colours)
            least = std::min(least, colorContrast::ratio(fore, DarkLook::background(b)));
    }
    EXPECT_GE(least, colorContrast::kReadable);
    // The marks that were hard to read: a blue link, blue tag text on the red tag mark.
    EXPECT_GE(colorContrast::ratio(DarkLook::foreground(Qt::blue), DarkLook::background(Qt::red)), colorContrast::kReadable);
    EXPECT_NEAR(DarkLook::foreground(Qt::blue).hslHue(), QColor(Qt::blue).hslHue(), 2);
}

// The dark theme at start and from the options: every open document takes the dark colours of
// its highlighter (definition file, built-in web highlighter, the editor component's lexers),
// and the light ones when the theme goes back.
TEST(DarkLook, ThemeSwitchRecoloursEveryOpenDocument)
{
    HighlighterStore store;
    TempProgramFolder folder;
    ProgramFolders::installShippedFiles();
    FakeSettings settings;
    FakeMessages messages;
    DocEditor page, web, css;
    for (auto [ed, entry] : {std::pair{&page, QString()}, std::pair{&web, QStringLiteral("0")}, std::pair{&css, QStringLiteral("4")}}) {
        const QString name =
            QStringLiteral("/site/doc") + entry + (entry == QLatin1String("4") ? QStringLiteral(".css") : QStringLiteral(".html"));
        if (!entry.isEmpty())
            HighlighterChoice::entries().setEntry(name, entry);
        QString used;
        HtmlEditorConfig::configureForHtml(ed, false);
        HighlighterChoice::decideHighlighter(store, used, true, false, true, ed, name);
    }
    auto* pageLexer = qobject_cast<ScannerLexer*>(page.look().lexer());
    auto* webLexer = qobject_cast<ScannerLexer*>(web.look().lexer());
    auto* cssLexer = qobject_cast<QsciLexerCSS*>(css.look().lexer());
    ASSERT_TRUE(pageLexer && webLexer && cssLexer);
    const int tagStyle = webLexer->styleForAttr(1); // tags: navy on white
    const QColor lightTag = webLexer->color(tagStyle);
    const QColor lightSelector = cssLexer->color(QsciLexerCSS::Tag);
    ASSERT_LT(lightness(lightTag), 0.5);

    {
        DarkPalette dark;
        // Start-up: the dark look before any palette change.
        HighlighterStore::setDarkLook(true);
        EXPECT_TRUE(pageLexer->isDark());
        EXPECT_TRUE(webLexer->isDark());
        EXPECT_GT(lightness(webLexer->color(webLexer->styleForAttr(1))), 0.6);
        EXPECT_GT(lightness(cssLexer->color(QsciLexerCSS::Tag)), 0.55);

        // From the options: setting 390 goes back to 0 and a new palette comes.
        settings.setInteger(Setting::ProgramDarkmode, 0);
        QApplication::setPalette(dark.old);
        EXPECT_FALSE(webLexer->isDark());
        EXPECT_EQ(webLexer->color(webLexer->styleForAttr(1)), lightTag);
        EXPECT_EQ(cssLexer->color(QsciLexerCSS::Tag), lightSelector);

        settings.setInteger(Setting::ProgramDarkmode, 1);
        settings.setInteger(Setting::ProgramCustomProgramColor, 1);
        settings.setText(Setting::ProgramColorBackground, QStringLiteral("101010"));
        settings.setText(Setting::ProgramColorFont, QStringLiteral("C0C0C0"));
        QPalette p = dark.old;
        p.setColor(QPalette::Base, Qt::black);
        QApplication::setPalette(p);
        EXPECT_TRUE(pageLexer->isDark());
        EXPECT_EQ(webLexer->paper(0), QColor(Qt::black));
        EXPECT_EQ(sci(page).SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, QsciScintillaBase::STYLE_LINENUMBER), 0x101010);
        EXPECT_EQ(sci(page).SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, QsciScintillaBase::STYLE_LINENUMBER), 0xC0C0C0);
    }
    EXPECT_FALSE(webLexer->isDark());
}

// Paper is white: export and printing take the light look, and the editor stays dark.
TEST(DarkLook, ExportDrawsTheLightLookAndTheEditorStaysDark)
{
    HighlighterStore store;
    TempProgramFolder folder;
    ProgramFolders::installShippedFiles();
    FakeSettings settings;
    FakeMessages messages;
    DocEditor web;
    const QString name = QStringLiteral("/site/export0.html");
    HighlighterChoice::entries().setEntry(name, QStringLiteral("0"));
    QString used;
    HtmlEditorConfig::configureForHtml(&web, false);
    HighlighterChoice::decideHighlighter(store, used, true, false, true, &web, name);
    web.buffer().setText(QStringLiteral("<p>x</p>"));
    auto* lexer = qobject_cast<ScannerLexer*>(web.look().lexer());
    ASSERT_TRUE(lexer);
    const int tagStyle = lexer->styleForAttr(1);
    const QColor lightTag = lexer->color(tagStyle);

    DarkPalette dark;
    HighlighterStore::setDarkLook(true);
    ASSERT_TRUE(lexer->isDark());
    const QColor darkTag = lexer->color(tagStyle);
    ASSERT_NE(darkTag, lightTag);

    const StyledText text = StyledText::fromEditor(&web, false);
    ASSERT_TRUE(text.looks.contains(tagStyle));
    EXPECT_EQ(text.looks.value(tagStyle).fore, lightTag);
    EXPECT_GT(lightness(text.background), 0.9);
    EXPECT_EQ(lexer->color(tagStyle), darkTag);
}
