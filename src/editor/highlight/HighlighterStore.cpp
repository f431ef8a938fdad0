/*
 * Supplies the scanners and lexers that colour open documents, and recolours editors when the
 * theme or a definition file changes. A request by file name passes from lexerFor through
 * scannerFor to highlighter, which parses the file on first use; the lexer handed out is
 * remembered through a weak pointer. fileSaved uses that list to put a freshly parsed scanner into
 * the lexers that drew with the old one. The dark look takes another path: a palette event reaches
 * the event filter, which sets the application-wide look and then restyles the open editors.
 */
#include "editor/highlight/HighlighterStore.h"

#include <QPalette>

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include "editor/control/BuiltInLexers.h"
#include "editor/control/DocEditor.h"
#include "editor/control/EditorLook.h"
#include "editor/control/EditorTheme.h"

#include "editor/highlight/DarkLook.h"
#include "editor/highlight/ScannerLexer.h"
#include "editor/highlight/HtmlEditorConfig.h"
#include "editor/highlight/PageScanner.h"
#include "editor/highlight/WebScanner.h"
#include "core/ProgramFolders.h"

namespace {
// The editors' own colours in the dark look.
class DarkEditorTheme : public EditorTheme
{
public:
    QColor lineBackground(const QColor& chosen) const override { return DarkLook::background(chosen); }
};
const DarkEditorTheme kDarkEditorTheme;
} // namespace

HighlighterStore::HighlighterStore()
{
    // The options and the first-run window switch the theme by a new application palette.
    if (qApp)
        qApp->installEventFilter(this);
}

bool HighlighterStore::eventFilter(QObject* watched, QEvent* event)
{
    // A filter on the application object sees the events of every object in the program, so the
    // test on watched limits the reaction to the application's own palette event.
    if (event->type() == QEvent::ApplicationPaletteChange && watched == qApp)
        setDarkLook(HtmlEditorConfig::intSetting(Setting::ProgramDarkmode, 0) == 1);
    return QObject::eventFilter(watched, event);
}

void HighlighterStore::setDarkLook(bool on)
{
    // Both looks must be set before recolourAll, because applyLexerBase reads DarkLook::inUse()
    // while it sets each lexer's colours.
    DarkLook::setInUse(on);
    EditorTheme::setCurrent(on ? &kDarkEditorTheme : nullptr);
    recolourAll();
}

void HighlighterStore::setPaperLook(DocEditor* editor, bool paper)
{
    if (!paper) {
        HtmlEditorConfig::applyLexerBase(editor);
        return;
    }
    // The look is read from the store while the lexer's colours are set.
    const bool dark = DarkLook::inUse();
    // The look is global, so it is switched off only for this one call and then put back to the
    // value saved above; other editors are not recoloured in between.
    DarkLook::setInUse(false);
    QPalette white;
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Text, Qt::black);
    HtmlEditorConfig::applyLexerBase(editor, white);
    DarkLook::setInUse(dark);
}

void HighlighterStore::recolourAll()
{
    if (!qApp)
        return;
    const auto widgets = QApplication::allWidgets();
    for (QWidget* w : widgets)
        // Only editors whose highlighter we put on: others keep the colours their owner gave.
        if (auto* editor = qobject_cast<DocEditor*>(w);
            editor && editor->look().lexer() && (!editorEntry(editor).isEmpty() || qobject_cast<ScannerLexer*>(editor->look().lexer()))) {
            HtmlEditorConfig::applyLexerBase(editor);
            HtmlEditorConfig::applyGutterColours(editor);
        }
}

QString HighlighterStore::folder()
{
    return ProgramFolders::dataPath(QStringLiteral("Modules/Highlighters"));
}

std::shared_ptr<const IniHighlighter> HighlighterStore::highlighter(const QString& fileName)
{
    auto it = m_highs.constFind(fileName);
    if (it != m_highs.cend())
        return *it;
    const QString path = folder() + QLatin1Char('/') + fileName;
    // A missing file leaves no entry in m_highs, so a file created later is found by the next
    // call.
    if (!QFileInfo(path).isFile())
        return nullptr;
    auto high = std::make_shared<IniHighlighter>();
    high->loadFromIniFile(path);
    m_highs.insert(fileName, high);
    return high;
}

ScannerLexer* HighlighterStore::lexerFor(const QString& fileName, QObject* parent)
{
    auto lexer = new ScannerLexer(scannerFor(fileName), parent);
    if (!lexer->scanner()) {
        delete lexer;
        return nullptr;
    }
    m_lexers.append(lexer);
    return lexer;
}

std::shared_ptr<const LineScanner> HighlighterStore::scannerFor(const QString& fileName)
{
    auto high = highlighter(fileName);
    if (!high)
        return nullptr;
    if (!PageScanner::wanted(*high))
        return high;
    auto& page = m_pages[fileName];
    // The page scanner wraps one particular definition. After forget() and a new parse, the cached
    // page still holds the earlier one, and this comparison makes it be rebuilt.
    if (!page || page->markup() != high)
        page = std::make_shared<PageScanner>(high);
    return page;
}

QsciLexer* HighlighterStore::builtinLexer(int code, QObject* parent)
{
    static const auto web = std::make_shared<WebScanner>();
    switch (code) {
    case 0:
    case 3: // PHP pages are HTML with PHP inside
        return new ScannerLexer(web, parent);
    case 1:
        return makeBuiltInLexer(BuiltInLexer::Html, parent);
    case 2:
        return makeBuiltInLexer(BuiltInLexer::JavaScript, parent);
    case 4:
        return makeBuiltInLexer(BuiltInLexer::Css, parent);
    case 5:
        return makeBuiltInLexer(BuiltInLexer::Java, parent);
    case 6:
        return makeBuiltInLexer(BuiltInLexer::Xml, parent);
    default:
        return nullptr;
    }
}

void HighlighterStore::fileSaved(const QString& path)
{
    const QFileInfo fi(path);
    if (fi.absolutePath() != QFileInfo(folder()).absoluteFilePath() || !m_highs.contains(fi.fileName()))
        return;
    // The old scanners are held here until the loop below ends: they identify the lexers to
    // update, and m_highs and m_pages no longer have them by then.
    const std::shared_ptr<const LineScanner> old = m_highs.value(fi.fileName());
    const std::shared_ptr<const LineScanner> oldPage = m_pages.value(fi.fileName());
    auto fresh = std::make_shared<IniHighlighter>();
    fresh->loadFromIniFile(path);
    m_highs.insert(fi.fileName(), fresh);
    m_pages.remove(fi.fileName());
    const auto scanner = scannerFor(fi.fileName());
    // Entries whose lexer has been destroyed have turned null, and this is where they are dropped
    // from the list.
    m_lexers.removeAll(nullptr);
    for (const QPointer<ScannerLexer>& lexer : std::as_const(m_lexers))
        if (lexer && (lexer->scanner() == old || (oldPage && lexer->scanner() == oldPage)))
            lexer->setScanner(scanner);
    emit reloaded(fi.fileName());
}

QString HighlighterStore::editorEntry(const DocEditor* editor)
{
    return editor ? editor->property("nrvHighlighter").toString() : QString();
}

void HighlighterStore::setEditorEntry(DocEditor* editor, const QString& entry)
{
    if (editor)
        editor->setProperty("nrvHighlighter", entry);
}
