#include "editor/control/LineNumberMargin.h"

#include <Qsci/qsciscintilla.h>
#include <algorithm>

#include "editor/control/DocEditor.h"
#include "editor/control/ScintillaView.h"

namespace {
int digitCount(int n)
{
    int d = 1;
    while (n >= 10) {
        n /= 10;
        ++d;
    }
    return d;
}

bool drawnAsText(const LineNumberStyle& s)
{
    return s.numbers && (s.fromZero || s.leadingZeros);
}
} // namespace

QString LineNumberMargin::label(int line, const LineNumberStyle& style)
{
    if (!style.numbers || line < 0)
        return {};
    const QString n = QString::number(style.fromZero ? line : line + 1);
    return style.leadingZeros ? n.rightJustified(std::max(1, style.digits), QLatin1Char('0')) : n;
}

int LineNumberMargin::digitsFor(int lineCount, const LineNumberStyle& style)
{
    const int highest = std::max(0, style.fromZero ? lineCount - 1 : lineCount);
    return std::max({1, style.digits, digitCount(highest)});
}

LineNumberMargin::LineNumberMargin(QsciScintilla* editor) : QObject(editor), m_editor(editor)
{
    setObjectName(QStringLiteral("nrvLineNumberMargin"));
    // Only the lines in view carry text: scrolling and edits refill them.
    connect(editor, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) {
        if (m_style.visible && drawnAsText(m_style))
            fillVisibleLines();
    });
    connect(editor, &QsciScintilla::linesChanged, this, &LineNumberMargin::refresh);
}

void LineNumberMargin::apply(DocEditor* owner, const LineNumberStyle& style)
{
    if (!owner)
        return;
    QsciScintilla* editor = &owner->view();
    auto* margin = editor->findChild<LineNumberMargin*>(QStringLiteral("nrvLineNumberMargin"), Qt::FindDirectChildrenOnly);
    if (!margin)
        margin = new LineNumberMargin(editor);
    margin->setStyle(style);
}

LineNumberStyle LineNumberMargin::styleOf(const DocEditor* owner)
{
    const auto* margin =
        owner ? owner->view().findChild<LineNumberMargin*>(QStringLiteral("nrvLineNumberMargin"), Qt::FindDirectChildrenOnly) : nullptr;
    return margin ? margin->m_style : LineNumberStyle{};
}

void LineNumberMargin::setStyle(const LineNumberStyle& style)
{
    // Put on again at every activation of a tab: the same style changes nothing. Clearing the
    // margin's texts goes over every line with a notice each (seconds for a big file), so it is
    // done only when the margin carried texts.
    if (m_applied && style == m_style) {
        refresh();
        return;
    }
    const bool hadTexts = m_applied && m_style.visible && drawnAsText(m_style);
    m_applied = true;
    m_style = style;
    m_digits = 0;
    if (hadTexts)
        m_editor->clearMarginText();
    if (!style.visible) {
        m_editor->setMarginWidth(0, 0);
        return;
    }
    // One call only: the component's line-number switch sets the margin's type too, and "off"
    // made a text margin a symbol margin that shows no text.
    m_editor->setMarginType(0,
                            !style.numbers           ? QsciScintilla::SymbolMargin
                                : drawnAsText(style) ? QsciScintilla::TextMargin
                                                     : QsciScintilla::NumberMargin);
    refresh();
    if (drawnAsText(style))
        fillVisibleLines();
}

void LineNumberMargin::refresh()
{
    if (!m_style.visible)
        return;
    const int digits = m_style.numbers ? digitsFor(m_editor->lines(), m_style) : 1;
    if (digits == m_digits)
        return;
    m_digits = digits;
    // One digit's room more than the numbers need keeps them off the text.
    m_editor->setMarginWidth(0, QString(digits + 1, QLatin1Char('9')));
}

void LineNumberMargin::fillVisibleLines()
{
    using B = QsciScintillaBase;
    // Display lines (wrapped or folded text) to document lines.
    const long first = m_editor->SendScintilla(B::SCI_GETFIRSTVISIBLELINE);
    const long shown = m_editor->SendScintilla(B::SCI_LINESONSCREEN) + 1;
    const int from = int(m_editor->SendScintilla(B::SCI_DOCLINEFROMVISIBLE, first));
    const int to = std::min(m_editor->lines() - 1, int(m_editor->SendScintilla(B::SCI_DOCLINEFROMVISIBLE, first + shown)));
    for (int line = from; line <= to; ++line)
        m_editor->setMarginText(line, label(line, m_style), B::STYLE_LINENUMBER);
}
