#pragma once
// The colours of a comparison and the painter of its grid cells: number columns take the
// colour of the row's record kind, line columns the plain background (washed with that colour
// in a row that is not unchanged), and the characters between the begin and end markers are
// drawn in the highlight colour (the markers themselves are not drawn).
#include <QColor>
#include <QStyledItemDelegate>

#include "documents/compare/DiffEngine.h"
#include "documents/compare/TextComparison.h"

class QPalette;

struct ComparisonColors
{
    QColor back;        // theme colour "back"
    QColor fore;        // theme colour "fore"
    QColor added;       // "Add_Color"
    QColor modified;    // "Modify_Color"
    QColor deleted;     // "Deleted_Color"
    QColor highlighted; // "FontColorHighlighted": changed characters

    // The settings' colours; the theme colours are the palette's text-area colours, which the
    // program's theme sets.
    static ComparisonColors fromSettings(const QPalette& palette);
    // A "RRGGBB" text (red first), else the fallback.
    static QColor fromHex(const QString& text, const QColor& fallback);
    QColor rowColor(DiffKind kind) const;
    // The text colour on a background: "fore" unless it would be hard to read there (the kind
    // colours are dark by default), then black or white.
    QColor textOn(const QColor& background) const;
};

// The parts of a marked text: each run of characters and whether it is highlighted.
struct MarkedRun
{
    QString text;
    bool highlighted = false;
};
QList<MarkedRun> splitMarkedText(const QString& text, const ComparisonMarkers& markers);

class ComparisonPainter : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ComparisonPainter(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

    void setColors(const ComparisonColors& colors) { m_colors = colors; }
    const ComparisonColors& colors() const { return m_colors; }
    void setMarkers(const ComparisonMarkers& markers) { m_markers = markers; }
    // Off while the grid shows loaded lines: kinds and markers are not painted then.
    void setActive(bool on) { m_active = on; }
    bool isActive() const { return m_active; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    ComparisonColors m_colors;
    ComparisonMarkers m_markers;
    bool m_active = false;
};
