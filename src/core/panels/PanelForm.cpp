/*
 * Builds a Qt form from a flat list of rows, in one pass from top to bottom. A group row opens a
 * nested form that takes the rows after it until its End row, which a pair of stacks keeps track
 * of. With scrolling the form sits in a scroll area, and an event filter keeps that area wide
 * enough for its content. The caller gets back the widget that holds the outermost form.
 */
#include "core/panels/PanelForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QVector>

#include "core/widgets/KeyCombinationEdit.h"
#include "core/widgets/NamedWidget.h"

namespace {
// Passing w to the constructor installs the layout on it, so w must not have a layout yet. The
// growth policy is set here because Qt's default depends on the platform style.
QFormLayout* newForm(QWidget* w)
{
    auto f = new QFormLayout(w);
    f->setContentsMargins(6, 6, 6, 6);
    f->setVerticalSpacing(4);
    f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    f->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return f;
}

// A scrolled page scrolls down only: its area is as wide as the page's widest row, so that no
// label is cut and no field runs off the right edge. Kept up to date as rows are added, also
// after the form is built.
class ScrolledPageSize : public QObject
{
public:
    // The area is the parent, so the filter lives exactly as long as the area it resizes.
    explicit ScrolledPageSize(QScrollArea* area) : QObject(area), m_area(area) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A LayoutRequest arrives when rows are added or change size, Polish before the first
        // show; together they cover the first width and later changes.
        if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Polish) {
            auto* content = static_cast<QWidget*>(watched);
            const QSize need = content->minimumSizeHint().expandedTo(content->sizeHint());
            // The bar's width is added even while no bar shows, so its appearance does not cover
            // the fields: content 400 wide and a bar of 16 give 416.
            m_area->setMinimumWidth(need.width() + m_area->verticalScrollBar()->sizeHint().width());
        }
        // The content must still receive the event, or its own layout would not be redone.
        return false;
    }

private:
    QScrollArea* m_area;
};

using controls::named;
} // namespace

QWidget* buildForm(QWidget* parent, std::span<const FormRow> rows, bool scroll)
{
    QWidget* content = parent;
    if (scroll) {
        auto outer = new QVBoxLayout(parent);
        outer->setContentsMargins(0, 0, 0, 0);
        auto area = new QScrollArea(parent);
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        // With no horizontal bar, anything too wide would be out of reach; ScrolledPageSize
        // prevents that by widening the area.
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        content = new QWidget(area);
        area->setWidget(content);
        // The panel's background (a skin's colour) shows through the scrolled page.
        area->viewport()->setAutoFillBackground(false);
        // QScrollArea::setWidget switches this on, so it can only be turned off after that call.
        content->setAutoFillBackground(false);
        outer->addWidget(area);
    }
    // Both stacks grow and shrink together: the last entries are the form that takes the next row
    // and the widget that owns its controls.
    QVector<QFormLayout*> stack{newForm(content)};
    QVector<QWidget*> owners{content};
    for (const FormRow& r : rows) {
        QFormLayout* f = stack.last();
        QWidget* o = owners.last();
        const QString cap = QString::fromUtf8(r.caption ? r.caption : "");
        // A field's hint repeats its label, as the form's neighbouring labels did.
        auto labelled = [&](QWidget* w) {
            // Without a caption the control spans the whole row and gets no hint.
            if (cap.isEmpty()) {
                f->addRow(w);
                return;
            }
            // "@lbl_name Caption": the row's label carries a name of its own.
            QString text = cap;
            auto label = new QLabel(o);
            if (text.startsWith(QLatin1Char('@'))) {
                // "@lbl_w Width:" names the label lbl_w and shows "Width:"; the control's hint
                // becomes "Width".
                const int blank = text.indexOf(QLatin1Char(' '));
                label->setObjectName(text.mid(1, blank - 1));
                text = text.mid(blank + 1);
            }
            label->setText(text);
            label->setBuddy(w);
            f->addRow(label, w);
            QString hint = text;
            if (hint.endsWith(QLatin1Char(':')))
                hint.chop(1);
            w->setToolTip(hint);
        };
        switch (r.kind) {
        case FormRow::Check:
            f->addRow(named(new QCheckBox(cap, o), r.name));
            break;
        case FormRow::Radio:
            f->addRow(named(new QRadioButton(cap, o), r.name));
            break;
        case FormRow::Edit:
            labelled(named(new QLineEdit(o), r.name));
            break;
        case FormRow::Color: {
            auto e = named(new QLineEdit(o), r.name);
            // Seven characters hold a colour such as "#12AB34".
            e->setMaxLength(7);
            e->setMaximumWidth(90);
            labelled(e);
            break;
        }
        case FormRow::Combo:
            labelled(named(new QComboBox(o), r.name));
            break;
        case FormRow::EditCombo: {
            auto c = named(new QComboBox(o), r.name);
            c->setEditable(true);
            labelled(c);
            break;
        }
        case FormRow::Group:
        case FormRow::CheckGroup: {
            auto g = named(new QGroupBox(cap, o), r.name);
            g->setCheckable(r.kind == FormRow::CheckGroup);
            // The box goes into the current form before its own form is pushed, so the group
            // becomes one row of the level around it, and groups can nest.
            f->addRow(g);
            stack << newForm(g);
            owners << g;
            break;
        }
        case FormRow::End:
            // The outermost form is never removed, so a surplus End does nothing and last() always
            // has an entry.
            if (stack.size() > 1) {
                stack.removeLast();
                owners.removeLast();
            }
            break;
        case FormRow::Label: {
            auto l = named(new QLabel(cap, o), r.name);
            l->setWordWrap(true);
            f->addRow(l);
            break;
        }
        case FormRow::Button: {
            auto b = named(new QPushButton(cap, o), r.name);
            b->setAutoDefault(false);
            f->addRow(b);
            break;
        }
        case FormRow::List:
        case FormRow::CheckList:
            labelled(named(new QListWidget(o), r.name));
            break;
        case FormRow::Grid: {
            // Starts with three columns and no rows; the page fills it.
            auto g = named(new QTableWidget(0, 3, o), r.name);
            g->verticalHeader()->hide();
            labelled(g);
            break;
        }
        case FormRow::Tree: {
            auto t = named(new QTreeWidget(o), r.name);
            t->setRootIsDecorated(false);
            labelled(t);
            break;
        }
        case FormRow::HotKey:
            labelled(named(new KeyCombinationEdit(o), r.name));
            break;
        case FormRow::Memo:
            labelled(named(new QPlainTextEdit(o), r.name));
            break;
        case FormRow::Buttons: {
            auto row = new QHBoxLayout;
            row->addStretch(1);
            // Here the name holds the whole row: "btnA=Save,btnB" makes btnA with the caption
            // "Save" and btnB without one, to be set later. A caption cannot contain a comma, but
            // may contain "=", since only the first one splits.
            for (const QString& item : QString::fromUtf8(r.name).split(QLatin1Char(','))) {
                const int eq = item.indexOf(QLatin1Char('='));
                auto b = new QPushButton(eq < 0 ? QString() : item.mid(eq + 1), o);
                b->setObjectName(eq < 0 ? item : item.left(eq));
                b->setAutoDefault(false);
                b->setMinimumWidth(80);
                row->addWidget(b);
            }
            f->addRow(row);
            break;
        }
        case FormRow::None:
            break;
        case FormRow::Stretch: {
            auto s = new QWidget(o);
            // An empty widget that takes the spare height, which keeps the rows above it together.
            s->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
            f->addRow(s);
            break;
        }
        }
    }
    // The content's parent is the viewport and the viewport's parent is the area, hence the two
    // steps up. The filter is installed after the rows are in, and catches the layout requests of
    // rows added later.
    if (scroll)
        if (auto* area = qobject_cast<QScrollArea*>(content->parentWidget() ? content->parentWidget()->parentWidget() : nullptr))
            content->installEventFilter(new ScrolledPageSize(area));
    // When scrolling this is the inner widget, not parent; rows added later belong in its layout.
    return content;
}
