#pragma once
// The highlighters of open documents: one parsed definition per highlighter file, shared by
// every document that uses it, and the built-in highlighters by number. Saving a definition
// file reloads it and recolours every editor that uses it.
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>

#include "editor/highlight/THigh.h"

class HighLexer;
class QsciLexer;
class QsciScintilla;

class HighlighterStore : public QObject
{
    Q_OBJECT
public:
    static HighlighterStore& instance();

    static QString folder();   // <data>/Modules/Highlighters
    // The parsed file of that name in the highlighters folder (loaded once); null when missing.
    std::shared_ptr<const THigh> highlighter(const QString& fileName);
    bool isLoaded(const QString& fileName) const { return m_highs.contains(fileName); }
    void forget(const QString& fileName) { m_highs.remove(fileName); }

    // A new adaptor for an editor over the file's definition (kept up to date on reload).
    HighLexer* lexerFor(const QString& fileName, QObject* parent);
    // The built-in highlighter of code 0-6 (7 and others: none).
    QsciLexer* builtinLexer(int code, QObject* parent);

    // Call after a file was written: a loaded highlighter file is read again.
    void fileSaved(const QString& path);

    // The highlighter entry an editor carries ("" none, a digit, or a file name).
    static QString editorEntry(const QsciScintilla* editor);
    static void setEditorEntry(QsciScintilla* editor, const QString& entry);

signals:
    void reloaded(const QString& fileName);

private:
    HighlighterStore() = default;
    QHash<QString, std::shared_ptr<const THigh>> m_highs;
    QList<QPointer<HighLexer>> m_lexers;
};
