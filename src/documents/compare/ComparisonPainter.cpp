/*
 * Draws the cells of the comparison grid and works out the colours they use. Colours come from the
 * settings, with the theme's palette for background and text, and are held by the painter until
 * replaced. While the painter is active, a cell's record kind picks its background and the marked
 * text is split into plain and highlighted runs that are drawn one after the other. While it is
 * inactive, the same paint path draws plain text on the plain background.
 */
#include "documents/compare/ComparisonPainter.h"

#include <QPainter>
#include <cmath>
#include <QPalette>

#include "core/Services.h"
#include "documents/compare/ComparisonModel.h"

namespace {

QColor settingColor(Setting setting, const char* fallback)
{
    return ComparisonColors::fromHex(nrv::settings().text(setting), QColor(QLatin1String(fallback)));
}

// The text colour stays unless it would be hard to read on the background (the kind colours
// are dark by default); then black or white.
QColor readableOn(const QColor& background, const QColor& preferred)
{
    // Weighted brightness from 0 (black) to 1 (white). The default added colour #000077 gives
    // 0.114 * 0.467, about 0.05; against black text the gap is below 0.4, and as the background is
    // darker than 0.5 the text becomes white.
    const auto luminance = [](const QColor& c) { return 0.299 * c.redF() + 0.587 * c.greenF() + 0.114 * c.blueF(); };
    if (std::abs(luminance(background) - luminance(preferred)) >= 0.4)
        return preferred;
    return luminance(background) < 0.5 ? QColor(Qt::white) : QColor(Qt::black);
}

} // namespace

QColor ComparisonColors::fromHex(const QString& text, const QColor& fallback)
{
    const QString hex = text.trimmed().startsWith(QLatin1Char('#')) ? text.trimmed().mid(1) : text.trimmed();
    // Short forms such as "#F00" and texts with an alpha part end in the fallback too, as does a
    // text of six characters that does not parse as hexadecimal below.
    if (hex.size() != 6)
        return fallback;
    bool ok = false;
    const uint rgb = hex.toUInt(&ok, 16);
    // Red sits in the highest byte: "007700" gives (0, 119, 0).
    return ok ? QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF)) : fallback;
}

ComparisonColors ComparisonColors::fromSettings(const QPalette& palette)
{
    ComparisonColors c;
    c.back = palette.color(QPalette::Base);
    c.fore = palette.color(QPalette::Text);
    c.added = settingColor(Setting::TextDiffAddColor, "#000077");
    c.modified = settingColor(Setting::TextDiffModifyColor, "#007700");
    c.deleted = settingColor(Setting::TextDiffDeletedColor, "#770000");
    c.highlighted = settingColor(Setting::ProgramFontColorHighlighted, "#BF0000");
    return c;
}

QColor ComparisonColors::textOn(const QColor& background) const
{
    return readableOn(background, fore);
}

QColor ComparisonColors::rowColor(DiffKind kind) const
{
    switch (kind) {
    case DiffKind::Added:
        return added;
    case DiffKind::Deleted:
        return deleted;
    case DiffKind::Modified:
        return modified;
    case DiffKind::Unchanged:
        break;
    }
    return back;
}

// With markers "<" and ">", the text "ab<c>d" gives "ab" plain, "c" highlighted and "d" plain. A
// begin marker without its end leaves the rest of the text highlighted.
QList<MarkedRun> splitMarkedText(const QString& text, const ComparisonMarkers& markers)
{
    QList<MarkedRun> runs;
    bool highlighted = false;
    QString current;
    const auto flush = [&] {
        // A marker at the very start, or two markers in a row, would otherwise leave empty runs in
        // the list.
        if (!current.isEmpty())
            runs.append({current, highlighted});
        current.clear();
    };
    qsizetype i = 0;
    while (i < text.size()) {
        // The check for an empty marker is needed for the loop to end: an empty marker matches at
        // any position and would move i by nothing.
        if (!markers.begin.isEmpty() && QStringView(text).mid(i).startsWith(markers.begin)) {
            flush();
            highlighted = true;
            i += markers.begin.size();
        } else if (!markers.end.isEmpty() && QStringView(text).mid(i).startsWith(markers.end)) {
            flush();
            highlighted = false;
            i += markers.end.size();
        } else {
            current += text[i++];
        }
    }
    flush();
    return runs;
}

void ComparisonPainter::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int column = index.column();
    const bool numberColumn = column == ComparisonModel::LeftNumber || column == ComparisonModel::RightNumber;
    const auto kind = DiffKind(index.data(ComparisonModel::KindRole).toInt());
    const QRect r = option.rect;
    painter->save();
    painter->setFont(option.font);
    // The layers go on in this order: opaque background, kind wash, selection wash, text, column
    // lines. The washes are translucent, so they need the opaque fill below them.
    painter->fillRect(r, numberColumn && m_active ? m_colors.rowColor(kind) : m_colors.back);
    // The lines of an added, removed or changed row take a light wash of the row's colour, so
    // that such a row is seen across the grid, also on the side that has no line in it.
    if (!numberColumn && m_active && kind != DiffKind::Unchanged) {
        QColor wash = m_colors.rowColor(kind);
        wash.setAlpha(48);
        painter->fillRect(r, wash);
    }
    // The current row shows through a light wash of the selection colour.
    if (option.state & QStyle::State_Selected) {
        QColor wash = option.palette.color(QPalette::Highlight);
        wash.setAlpha(numberColumn ? 90 : 60);
        painter->fillRect(r, wash);
    }
    QColor textColor = m_colors.fore;
    if (numberColumn && m_active && kind != DiffKind::Unchanged)
        textColor = m_colors.textOn(m_colors.rowColor(kind));
    painter->setPen(textColor);
    const QFontMetrics fm(option.font);
    // drawText with a point takes the baseline, not the top. In a row 20 high with a font height
    // of 16 and ascent of 12, the text is centred with its baseline 14 below the top.
    const int baseline = r.top() + (r.height() - fm.height()) / 2 + fm.ascent();
    if (numberColumn) {
        painter->drawText(QPoint(r.left(), baseline), QLatin1Char(' ') + index.data(Qt::DisplayRole).toString());
    } else {
        const QString marked = index.data(m_active ? ComparisonModel::MarkedTextRole : int(Qt::DisplayRole)).toString();
        int x = r.left();
        painter->setClipRect(r);
        // Without a comparison the text is one plain run, so characters that happen to look like
        // markers are drawn as they stand.
        const QList<MarkedRun> runs = m_active ? splitMarkedText(marked, m_markers) : QList<MarkedRun>{{marked, false}};
        for (const MarkedRun& run : runs) {
            if (x > r.right())
                break;
            QString t = run.text;
            // Tabs are replaced before both drawing and measuring, so that x moves on by exactly
            // the width drawn and the next run joins up.
            t.replace(QLatin1Char('\t'), QLatin1String("    "));
            painter->setPen(run.highlighted ? m_colors.highlighted : m_colors.fore);
            painter->drawText(QPoint(x, baseline), t);
            x += fm.horizontalAdvance(t);
        }
        painter->setClipping(false);
    }
    // The column lines: before the first column, and after each but the last.
    painter->setPen(m_colors.fore);
    if (column == ComparisonModel::LeftNumber)
        painter->drawLine(r.topLeft(), r.bottomLeft());
    if (column != ComparisonModel::RightLine)
        painter->drawLine(r.topRight(), r.bottomRight());
    painter->restore();
}
