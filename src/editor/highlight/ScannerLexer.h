#pragma once
// The adaptor that lets the editor draw with one of our line scanners. Each editor gets its own
// adaptor; the scanner (the parsed definition) is shared and never changed in place, so nothing
// one document scans leaks into another. Attributes with the same look share one style.
#include <memory>

#include "editor/control/LineLexer.h"
#include "editor/highlight/LineScanner.h"

class EditorView;
class IniHighlighter;

class ScannerLexer : public LineLexer
{
    Q_OBJECT
public:
    explicit ScannerLexer(std::shared_ptr<const LineScanner> scanner, QObject* parent = nullptr);

    // Swaps the definition (after its file was saved) and recolours the editor.
    void setScanner(std::shared_ptr<const LineScanner> scanner);
    std::shared_ptr<const LineScanner> scanner() const { return m_scanner; }

    // The colours and font of text that no attribute colours (the editor's theme and font).
    void setBase(const QColor& fore, const QColor& back, const QFont& font);
    // The dark look of every attribute (for a dark editor background); recolours when it changes.
    void setDark(bool dark);
    bool isDark() const { return m_dark; }

    const char* language() const override;
    QString description(int style) const override;
    int styleBitsNeeded() const override { return 8; }

    // The definition-file highlighter an editor draws with (a page's markup one); null for none.
    static const IniHighlighter* definitionHighlighterOf(const EditorView* editor);

    int styleForAttr(int attr) const;
    HighlightAttribute lookOfStyle(int style) const; // the attribute look a style was made from
    int usedStyleCount() const { return int(m_looks.size()); }

protected:
    int scanLine(const QString& line, int state, QList<Run>& runs) override;
    bool canScan() const override { return m_scanner != nullptr; }

private:
    void buildStyles();
    void applyStyles();

    std::shared_ptr<const LineScanner> m_scanner;
    QVector<int> m_attrStyle;            // attribute index -> style
    QVector<HighlightAttribute> m_looks; // in style allocation order
    QVector<int> m_lookStyle;            // style of m_looks[i]
    bool m_dark = false;
    QColor m_fore = Qt::black;
    QColor m_back = Qt::white;
    QFont m_font;
    QByteArray m_language;
    QVector<StyleRun> m_scanRuns;
};
