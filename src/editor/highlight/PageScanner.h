#pragma once
// A web page highlighted by a definition file: the file colours the markup, and the blocks it
// cannot tell apart (CSS inside <style>, JavaScript inside <script>, PHP between "<?" and "?>")
// take the built-in web highlighter's colours. The per-line state holds both scanners' states.
#include <memory>

#include "editor/highlight/WebScanner.h"

class IniHighlighter;

class PageScanner : public LineScanner
{
public:
    explicit PageScanner(std::shared_ptr<const LineScanner> markup);

    // Whether a definition file is for web pages (its FileTypes name an HTML or PHP extension).
    static bool wanted(const IniHighlighter& high);

    const std::shared_ptr<const LineScanner>& markup() const { return m_markup; }

    int scanLine(QStringView line, int state, QVector<StyleRun>& runs) const override;
    int attributeCount() const override;
    HighlightAttribute attribute(int index) const override;
    HighlightAttribute darkAttribute(int index) const override;
    QString languageName() const override { return m_markup->languageName(); }

    // Bits of the state the web scanner's own state takes; the markup's state lies above them.
    static constexpr int WebBits = 14;

private:
    std::shared_ptr<const LineScanner> m_markup;
    WebScanner m_web;
};
