#include "editor/highlight/HighlighterStore.h"

#include <QFileInfo>
#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerjava.h>
#include <Qsci/qscilexerjavascript.h>
#include <Qsci/qscilexerxml.h>
#include <Qsci/qsciscintilla.h>

#include "editor/highlight/HighLexer.h"
#include "editor/highlight/WebScanner.h"
#include "utils/ProgramFolders.h"

HighlighterStore& HighlighterStore::instance()
{
    static HighlighterStore store;
    return store;
}

QString HighlighterStore::folder()
{
    return ProgramFolders::dataPath(QStringLiteral("Modules/Highlighters"));
}

std::shared_ptr<const THigh> HighlighterStore::highlighter(const QString& fileName)
{
    auto it = m_highs.constFind(fileName);
    if (it != m_highs.cend())
        return *it;
    const QString path = folder() + QLatin1Char('/') + fileName;
    if (!QFileInfo(path).isFile())
        return nullptr;
    auto high = std::make_shared<THigh>();
    high->LoadFromIniFile(path);
    m_highs.insert(fileName, high);
    return high;
}

HighLexer* HighlighterStore::lexerFor(const QString& fileName, QObject* parent)
{
    auto high = highlighter(fileName);
    if (!high)
        return nullptr;
    auto* lexer = new HighLexer(high, parent);
    m_lexers.append(lexer);
    return lexer;
}

QsciLexer* HighlighterStore::builtinLexer(int code, QObject* parent)
{
    static const auto web = std::make_shared<WebScanner>();
    switch (code) {
    case 0:
    case 3:   // PHP pages are HTML with PHP inside
        return new HighLexer(web, parent);
    case 1: return new QsciLexerHTML(parent);
    case 2: return new QsciLexerJavaScript(parent);
    case 4: return new QsciLexerCSS(parent);
    case 5: return new QsciLexerJava(parent);
    case 6: return new QsciLexerXML(parent);
    default: return nullptr;
    }
}

void HighlighterStore::fileSaved(const QString& path)
{
    const QFileInfo fi(path);
    if (fi.absolutePath() != QFileInfo(folder()).absoluteFilePath() || !m_highs.contains(fi.fileName()))
        return;
    auto old = m_highs.value(fi.fileName());
    auto fresh = std::make_shared<THigh>();
    fresh->LoadFromIniFile(path);
    m_highs.insert(fi.fileName(), fresh);
    m_lexers.removeAll(nullptr);
    for (const QPointer<HighLexer>& lexer : std::as_const(m_lexers))
        if (lexer && lexer->scanner() == old)
            lexer->setScanner(fresh);
    emit reloaded(fi.fileName());
}

QString HighlighterStore::editorEntry(const QsciScintilla* editor)
{
    return editor ? editor->property("nrvHighlighter").toString() : QString();
}

void HighlighterStore::setEditorEntry(QsciScintilla* editor, const QString& entry)
{
    if (editor)
        editor->setProperty("nrvHighlighter", entry);
}
