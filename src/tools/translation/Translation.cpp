/*
 * Reads the texts off a tree of Qt objects into rows, and puts texts back onto objects found by
 * name. textsOf() reads and applyTranslatedText() writes, each choosing the setters or getters by
 * the object's class. applyLanguageTexts() joins the two: it starts from a component's present
 * texts, lays the file's over them and writes the whole set back. Numbered texts take a separate
 * way through applyTextTables(), straight into the shared text tables.
 */
#include "tools/translation/Translation.h"

#include "core/TextTables.h"

#include <QHash>

#include "tools/translation/LanguageFile.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>

namespace {

struct Texts
{
    QString caption, hint, text;
    // Tells an object whose kind has no readable texts from one whose texts are all empty.
    bool known = false;
};

Texts textsOf(const QObject* o)
{
    Texts t;
    if (auto* a = qobject_cast<const QAction*>(o)) {
        // An action that opens a menu gives nothing here; the title belongs to the QMenu, which
        // has its own branch.
        if (a->menu())
            return t;
        // QAction falls back on its text when no tooltip was set, so a tooltip equal to the text
        // is taken as no hint.
        t = {a->text(), a->toolTip() == a->text() ? QString() : a->toolTip(), {}, true};
    } else if (auto* m = qobject_cast<const QMenu*>(o)) {
        t = {m->title(), m->toolTip(), {}, true};
    } else if (auto* l = qobject_cast<const QLabel*>(o)) {
        t = {l->text(), l->toolTip(), {}, true};
    } else if (auto* b = qobject_cast<const QAbstractButton*>(o)) {
        t = {b->text(), b->toolTip(), {}, true};
    } else if (auto* g = qobject_cast<const QGroupBox*>(o)) {
        t = {g->title(), g->toolTip(), {}, true};
    } else if (auto* e = qobject_cast<const QLineEdit*>(o)) {
        t = {{}, e->toolTip(), {}, true};
    } else if (auto* p = qobject_cast<const QPlainTextEdit*>(o)) {
        // Qt separates the lines with LF, while the rows and language files' values keep CR LF.
        t = {{}, p->toolTip(), p->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n")), true};
    } else if (auto* x = qobject_cast<const QTextEdit*>(o)) {
        t = {{}, x->toolTip(), x->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n")), true};
    } else if (auto* lw = qobject_cast<const QListWidget*>(o)) {
        QStringList items;
        for (int i = 0; i < lw->count(); ++i)
            items.append(lw->item(i)->text());
        t = {{}, lw->toolTip(), items.join(QLatin1String("\r\n")), true};
    }
    return t;
}

QStringList splitLines(const QString& lines)
{
    // split() on an empty string returns one empty entry, which would put a blank item into a list
    // widget.
    return lines.isEmpty() ? QStringList() : lines.split(QLatin1String("\r\n"));
}

} // namespace

namespace Translation {

// Walks the tree depth first, below unnamed and unfit children too, since a translatable component
// may sit inside a plain container. The owner's own texts are not collected, and it must not be
// null.
void collectWindowTexts(const QObject* owner, const QString& windowName, TranslationGrids& grids)
{
    for (const QObject* c : owner->children()) {
        if (c->objectName().contains(QLatin1Char('_'))) {
            const Texts t = textsOf(c);
            if (t.known && !(t.caption.isEmpty() && t.hint.isEmpty() && t.text.isEmpty())) {
                // The grids begin with one empty row, which the first component fills instead of
                // adding another; the second component then appends row 1. Both grids grow
                // together, so a row index means the same component in each.
                if (!grids.captionRows.last().value(0).isEmpty()) {
                    grids.captionRows.append(QStringList(5));
                    grids.translationRows.append(QStringList(6));
                }
                grids.captionRows.last() = QStringList{windowName, c->objectName(), t.caption, t.hint, t.text};
                grids.translationRows.last()[0] = windowName;
                grids.translationRows.last()[1] = c->objectName();
            }
        }
        if (!c->children().isEmpty())
            collectWindowTexts(c, windowName, grids);
    }
}

bool applyTranslatedText(QObject* main, const QString& windowName, const QString& componentName, const QString& caption,
                         const QString& hint, const QString& lines)
{
    if (!main || windowName.isEmpty() || componentName.isEmpty())
        return false;
    // findChild() searches all levels below `main`, but never returns `main` itself.
    QObject* o = main->findChild<QObject*>(componentName);
    if (!o)
        return false;
    if (auto* a = qobject_cast<QAction*>(o)) {
        a->setText(caption);
        a->setToolTip(hint);
    } else if (auto* m = qobject_cast<QMenu*>(o)) {
        m->setTitle(caption);
        m->setToolTip(hint);
    } else if (auto* l = qobject_cast<QLabel*>(o)) {
        l->setText(caption);
        l->setToolTip(hint);
    } else if (auto* b = qobject_cast<QAbstractButton*>(o)) {
        b->setText(caption);
        b->setToolTip(hint);
    } else if (auto* g = qobject_cast<QGroupBox*>(o)) {
        g->setTitle(caption);
        g->setToolTip(hint);
    } else if (auto* e = qobject_cast<QLineEdit*>(o)) {
        e->setToolTip(hint);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(o)) {
        p->setToolTip(hint);
        p->setPlainText(splitLines(lines).join(QLatin1Char('\n')));
    } else if (auto* lw = qobject_cast<QListWidget*>(o)) {
        lw->setToolTip(hint);
        lw->clear();
        lw->addItems(splitLines(lines));
    } else if (auto* w = qobject_cast<QWidget*>(o);
               w && qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr)) {
        // QTabWidget keeps its pages in an inner stacked widget, so the tab widget is the page's
        // grandparent. The page itself has no caption; the text belongs to its tab.
        auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget());
        const int i = tabs->indexOf(w);
        if (i < 0)
            return false;
        tabs->setTabText(i, caption);
        tabs->setTabToolTip(i, hint);
    } else {
        return false;
    }
    return true;
}

int applyTextTables(const QVector<LanguageText>& texts)
{
    int changed = 0;
    for (const LanguageText& t : texts) {
        const int table = LanguageFile::textTableOf(t.window);
        bool ok = false;
        const int n = t.component.toInt(&ok);
        // The line "92.Caption=Text" under "[Messages]" replaces message 92. An empty value keeps
        // the present text, and the range check comes before setLine() so that a file cannot
        // address a line the table lacks.
        if (table < 0 || !ok || t.property != QLatin1String("Caption") || t.value.isEmpty() || n < 0
            || n >= TextTables::instance().lineCount(TextTables::Table(table)))
            continue;
        TextTables::instance().setLine(TextTables::Table(table), n, t.value);
        ++changed;
    }
    return changed;
}

int applyLanguageTexts(QObject* main, const QVector<LanguageText>& texts)
{
    if (!main)
        return 0;
    // All lines of a component are gathered before any is applied, because applyTranslatedText()
    // sets every text at once: with only a Caption line in the file, the hint read here is written
    // back rather than cleared.
    QHash<QString, Texts> wanted;
    // QHash has no dependable order; this list keeps the order in which the file first names the
    // components.
    QStringList order;
    for (const LanguageText& t : texts) {
        if (t.window.compare(main->objectName(), Qt::CaseInsensitive) != 0)
            continue;
        if (!wanted.contains(t.component)) {
            const QObject* o = main->findChild<QObject*>(t.component);
            if (!o)
                continue;
            wanted.insert(t.component, textsOf(o));
            order << t.component;
        }
        Texts& now = wanted[t.component];
        (t.property == QLatin1String("Caption") ? now.caption : t.property == QLatin1String("Hint") ? now.hint : now.text) = t.value;
    }
    int changed = 0;
    for (const QString& name : std::as_const(order)) {
        const Texts& t = wanted.value(name);
        // A component whose texts could not be read is left alone, as there would be nothing to
        // keep for the properties the file omits.
        if (t.known && applyTranslatedText(main, main->objectName(), name, t.caption, t.hint, t.text))
            ++changed;
    }
    return changed;
}

} // namespace Translation

namespace Translation {
TranslationGrids& sessionGrids()
{
    // Made on the first call and shared by every caller through the reference, so rows collected
    // from one window stay for the next.
    static TranslationGrids g;
    return g;
}
} // namespace Translation
