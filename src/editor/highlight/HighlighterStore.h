#pragma once
// The highlighters of open documents: one parsed definition per highlighter file, shared by
// every document that uses it, and the built-in highlighters by number. Saving a definition
// file reloads it and recolours every editor that uses it. The document workspace owns the
// store its documents use; the dark look is the application's, as its palette is.
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>

#include "editor/highlight/IniHighlighter.h"

class ScannerLexer;
class LineScanner;
class PageScanner;
class QsciLexer;
class DocEditor;

class HighlighterStore : public QObject
{
    Q_OBJECT
public:
    // Watches the application's palette for the dark look.
    HighlighterStore();

    static QString folder(); // <data>/Modules/Highlighters
    // The parsed file of that name in the highlighters folder (loaded once); null when missing.
    std::shared_ptr<const IniHighlighter> highlighter(const QString& fileName);
    bool isLoaded(const QString& fileName) const { return m_highs.contains(fileName); }
    void forget(const QString& fileName) { m_highs.remove(fileName); }

    // A new adaptor for an editor over the file's definition (kept up to date on reload).
    ScannerLexer* lexerFor(const QString& fileName, QObject* parent);
    // What an editor draws a definition file with: the file itself, or for a web page file the
    // file with the script, style and PHP blocks of the built-in web highlighter.
    std::shared_ptr<const LineScanner> scannerFor(const QString& fileName);
    // The built-in highlighter of code 0-6 (7 and others: none).
    static QsciLexer* builtinLexer(int code, QObject* parent);

    // Call after a file was written: a loaded highlighter file is read again.
    void fileSaved(const QString& path);

    // The highlighter entry an editor carries ("" none, a digit, or a file name).
    // The dark look of every highlighter (the dark theme). Changing it recolours every open
    // editor; a change of the application's palette sets it from the dark-theme setting.
    static void setDarkLook(bool on);
    static void recolourAll();
    // One editor alone: the light look on white paper (printing and export), or back to the
    // look of the theme.
    static void setPaperLook(DocEditor* editor, bool paper);

    static QString editorEntry(const DocEditor* editor);
    static void setEditorEntry(DocEditor* editor, const QString& entry);

signals:
    void reloaded(const QString& fileName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<QString, std::shared_ptr<const IniHighlighter>> m_highs;
    QHash<QString, std::shared_ptr<const PageScanner>> m_pages;
    QList<QPointer<ScannerLexer>> m_lexers;
};
