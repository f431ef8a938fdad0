#include "editor/highlight/PageScanner.h"

#include "editor/highlight/IniHighlighter.h"

namespace {
// Attributes of the web scanner that belong to the markup itself.
bool isMarkup(int attr)
{
    return attr < WebScanner::JsText;
}
} // namespace

PageScanner::PageScanner(std::shared_ptr<const LineScanner> markup) : m_markup(std::move(markup))
{}

bool PageScanner::wanted(const IniHighlighter& high)
{
    for (const char* ext : {"html", "htm", "shtml", "mhtml", "php", "phtml", "php3"})
        if (IniHighlighter::fileTypesMatch(high.fileTypes(), QString::fromLatin1(ext)))
            return true;
    return false;
}

int PageScanner::attributeCount() const
{
    return m_markup->attributeCount() + WebScanner::AttrCount;
}

HighlightAttribute PageScanner::attribute(int index) const
{
    const int own = m_markup->attributeCount();
    return index < own ? m_markup->attribute(index) : m_web.attribute(index - own);
}

HighlightAttribute PageScanner::darkAttribute(int index) const
{
    const int own = m_markup->attributeCount();
    return index < own ? m_markup->darkAttribute(index) : m_web.darkAttribute(index - own);
}

int PageScanner::scanLine(QStringView line, int state, QVector<StyleRun>& runs) const
{
    constexpr int webMask = (1 << WebBits) - 1;
    QVector<StyleRun> web;
    const int webAfter = m_web.scanLine(line, state & webMask, web);
    int markupState = state >> WebBits;

    runs.clear();
    QVector<StyleRun> part;
    const int own = m_markup->attributeCount();
    int pos = 0;
    for (int i = 0; i < web.size();) {
        const bool markup = isMarkup(web.at(i).attr);
        int length = 0;
        int j = i;
        for (; j < web.size() && isMarkup(web.at(j).attr) == markup; ++j)
            length += web.at(j).length;
        if (markup) {
            // The definition file sees the markup stretch as a line of its own; its multi-range
            // state (a comment, a server script) runs on over the blocks and lines between.
            markupState = m_markup->scanLine(line.mid(pos, length), markupState, part);
            runs += part;
        } else {
            for (int k = i; k < j; ++k)
                runs.append({web.at(k).length, web.at(k).attr + own});
        }
        pos += length;
        i = j;
    }
    // A state too large to keep beside the web scanner's starts the markup afresh.
    if (markupState < 0 || markupState >= (1 << (31 - WebBits)))
        markupState = 0;
    return webAfter | (markupState << WebBits);
}
