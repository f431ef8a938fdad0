/*
 * Finds text in docked panels, activates overview pages, writes a preview of part of a document
 * and builds the caption for a link. A search resolves the panel to one control, then branches on
 * the control's type; the text, list and grid branches start from the current selection or row,
 * wrap once and report a miss in a message box. Components are looked up by object name under the
 * main window. The panel last used for finding is the one piece of state kept here between calls.
 */
#include "core/widgets/DockPanels.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeView>

#include "core/widgets/SearchableText.h"
#include "core/widgets/TreeRoles.h"
#include "core/widgets/TreeText.h"
#include "utils/AtomicFile.h"
#include "core/Services.h"
#include "utils/TextSearch.h"
#include "core/TextTables.h"

namespace {

// A QPointer turns null when the panel is destroyed, so a later search without a panel does
// nothing instead of using a dead pointer.
QPointer<QDockWidget> g_lastPanel;

QWidget* mainWindow()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        if (w->objectName() == QLatin1String("frmMain"))
            return w;
    return nullptr;
}

void notFound(QDockWidget* panel, const QString& text)
{
    nrv::messages().showBox(nrv::texts().message(81) + u'\n' + panel->windowTitle() + QStringLiteral(" > ") + u'"' + text + u'"');
}

// Index of the next string holding `needle` after (before) `current`, wrapping once; -1 if none.
int nextMatch(int count, int current, bool forward, const std::function<bool(int)>& matches)
{
    if (forward) {
        for (int i = current + 1; i < count; ++i)
            if (matches(i))
                return i;
        // The wrap covers the whole range again, so the current row is tried too and a sole match
        // there is found: with count 5 and current 3 the order is 4, then 0 to 4.
        for (int i = 0; i < count; ++i)
            if (matches(i))
                return i;
    } else {
        for (int i = current - 1; i >= 0; --i)
            if (matches(i))
                return i;
        for (int i = count - 1; i >= 0; --i)
            if (matches(i))
                return i;
    }
    return -1;
}

// Plain text search in an editor's text: position of the hit or -1, wrapping once.
qsizetype findInText(const QString& lowerText, const QString& needle, qsizetype selStart, qsizetype selEnd, bool forward)
{
    if (forward) {
        const qsizetype at = lowerText.indexOf(needle, selEnd);
        return at >= 0 ? at : lowerText.indexOf(needle);
    }
    // The hit must end at or before the selection's start: a needle of 3 and a selection at 10
    // give 7, so the last hit allowed covers 7 to 9.
    const qsizetype from = selStart - needle.size();
    // lastIndexOf counts a negative start from the end of the text, so a start below 0 goes
    // straight to the wrap.
    const qsizetype at = from >= 0 ? lowerText.lastIndexOf(needle, from) : -1;
    return at >= 0 ? at : lowerText.lastIndexOf(needle);
}

} // namespace

QObject* mainComponentByName(const QString& name)
{
    QWidget* main = mainWindow();
    if (!main || name.isEmpty())
        return nullptr;
    if (main->objectName() == name)
        return main;
    return main->findChild<QObject*>(name);
}

void setLastFindPanel(QDockWidget* panel)
{
    g_lastPanel = panel;
}

QDockWidget* lastFindPanel()
{
    return g_lastPanel;
}

void findInDockPanel(QDockWidget* panel, const QString& text, int forward)
{
    if (!panel)
        panel = g_lastPanel;
    if (!panel || text.isEmpty())
        return;
    const QString key = panel->property("HelpKeyword").toString();
    // The control may live outside the panel, so its name is looked up in the main window first
    // and among the panel's children second.
    QObject* target = key.isEmpty() ? panel->widget() : mainComponentByName(key);
    if (!target && !key.isEmpty())
        target = panel->findChild<QObject*>(key);
    if (auto* pages = qobject_cast<QTabWidget*>(target)) {
        QWidget* page = pages->currentWidget();
        target = nullptr;
        if (page) {
            // A tab control is searched through the first direct child of its current page; with
            // no page or no child the search ends without a message.
            const auto kids = page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            target = kids.isEmpty() ? nullptr : kids.first();
        }
    }
    if (!target)
        return;
    const QString needle = text.toLower();
    // 1 means forward; every other value searches backward.
    const bool fwd = forward == 1;

    // Tested ahead of the Qt types, so a control that implements SearchableText is searched
    // through it whatever widget it derives from.
    if (auto* editor = dynamic_cast<SearchableText*>(target)) {
        const QString all = editor->searchableText().toLower();
        qsizetype sc = 0, ec = 0;
        editor->searchSelection(sc, ec);
        const qsizetype at = findInText(all, needle, sc, ec, fwd);
        if (at >= 0) {
            editor->selectFound(at, at + needle.size());
            panel->raise();
            if (auto* w = qobject_cast<QWidget*>(target))
                w->setFocus();
        } else {
            editor->caretToEnd(fwd);
            notFound(panel, text);
        }
        return;
    }
    if (auto* memo = qobject_cast<QPlainTextEdit*>(target)) {
        QTextCursor c = memo->textCursor();
        const QString all = memo->toPlainText().toLower();
        const qsizetype at = findInText(all, needle, c.selectionStart(), c.selectionEnd(), fwd);
        if (at >= 0) {
            c.setPosition(int(at));
            // KeepAnchor extends the cursor from the start of the hit to its end, and the next
            // search goes on from that selection.
            c.setPosition(int(at + needle.size()), QTextCursor::KeepAnchor);
            memo->setTextCursor(c);
            memo->setFocus();
        } else {
            c.movePosition(fwd ? QTextCursor::Start : QTextCursor::End);
            memo->setTextCursor(c);
            notFound(panel, text);
        }
        return;
    }
    if (auto* list = qobject_cast<QListWidget*>(target)) {
        const int hit =
            nextMatch(list->count(), list->currentRow(), fwd, [&](int i) { return list->item(i)->text().toLower().contains(needle); });
        if (hit >= 0)
            list->setCurrentRow(hit);
        else
            notFound(panel, text);
        return;
    }
    if (auto* grid = qobject_cast<QTableWidget*>(target)) {
        const int hit = nextMatch(grid->rowCount(), grid->currentRow(), fwd, [&](int r) {
            for (int c = 0; c < grid->columnCount(); ++c)
                if (grid->item(r, c) && grid->item(r, c)->text().toLower().contains(needle))
                    return true;
            return false;
        });
        // currentColumn is -1 when the grid has no current cell; column 0 is used then.
        if (hit >= 0)
            grid->setCurrentCell(hit, qMax(0, grid->currentColumn()));
        else
            notFound(panel, text);
        return;
    }
    if (auto* tree = qobject_cast<QTreeView*>(target))
        findInTree(tree, text);
}

void copyActionToButton(QAbstractButton* button, QAction* action)
{
    if (!button || !action)
        return;
    button->setText(action->text());
    button->setToolTip(action->toolTip());
}

int selectTabByHint(const QString& fileName, QTabWidget* pages, qint64 position, const TreeGoTo& goTo)
{
    if (!pages)
        return -1;
    bool found = false;
    // The active page is tested first, so it stays in front when another page carries the same
    // hint.
    if (pages->currentIndex() >= 0 && pages->tabToolTip(pages->currentIndex()) == fileName) {
        found = true;
    } else {
        for (int i = 0; i < pages->count(); ++i) {
            if (pages->tabToolTip(i) == fileName) {
                pages->setCurrentIndex(i);
                found = true;
                break;
            }
        }
    }
    const int active = pages->currentIndex();
    // The active index is returned even if no page matched, so found alone tells whether this page
    // belongs to the file.
    if (found && position != -1 && active >= 0) {
        QWidget* page = pages->widget(active);
        auto* tree = page ? page->findChild<QAbstractItemView*>() : nullptr;
        if (page->property("Tag").toInt() != 1 && tree && tree->model() && tree->model()->rowCount() > 0 && goTo)
            goTo(fileName, position, pages);
    }
    return active;
}

bool previewFromOverview(QTreeView* tree, qint64 start, qint64 length, const DocumentText& documentText, const QString& baseDir)
{
    if (!tree)
        return false;
    // The page that holds the tree carries the file name as its tab hint.
    QString fileName;
    for (QWidget* w = tree; w; w = w->parentWidget()) {
        // QTabWidget keeps its pages in an inner stacked widget, so the tab control is a page's
        // grandparent; indexOf then confirms that w is a page.
        auto* pages = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
        if (pages && pages->indexOf(w) >= 0) {
            fileName = pages->tabToolTip(pages->indexOf(w));
            break;
        }
    }
    if (fileName.isEmpty() || !documentText)
        return false;
    const std::optional<QString> text = documentText(fileName);
    if (!text || text->isEmpty())
        return false;
    const QString base = baseDir;
    QString temp = nrv::settings().text(Setting::ProgramTempFile).trimmed();
    if (temp.isEmpty() || base.isEmpty())
        return false;
    temp = base + temp + QStringLiteral(".html");
    // start counts from 1, so start 5 and length 3 take the characters at 4 to 6. A negative
    // length is raised to 0 because mid would read -1 as everything up to the end.
    const QString part = text->mid(qMax<qint64>(0, start - 1), qMax<qint64>(0, length));
    return AtomicFile::write(temp, part.toUtf8());
}

UrlDetails urlDetailsOf(const QString& source, const QString& data, const QString& selectedText, const QString& commandCaption)
{
    QString address;
    if (source == QLatin1String("tvlc")) {
        auto* tree = qobject_cast<QTreeView*>(mainComponentByName(QStringLiteral("tvlc")));
        if (!tree || !tree->currentIndex().isValid())
            return {};
        const QModelIndex i = tree->currentIndex().siblingAtColumn(0);
        // The message does not stop the call; the address is still returned.
        if (tree->model()->data(i, TreeRoles::LinkNotFound).toBool())
            nrv::messages().showInfo(nrv::texts().message(35), MessageLevel::Information);
        address = tree->model()->data(i, TreeRoles::LinkFullAddress).toString();
    } else if (source == QLatin1String("selected")) {
        address = selectedText;
    } else if (source == QLatin1String("data")) {
        address = data;
    }
    if (address.isEmpty())
        return {};
    const QString command = commandCaption.isEmpty() ? QStringLiteral("URL adatai...") : commandCaption;
    return {cleanCaption(command) + QStringLiteral(" (") + cleanCaption(address) + u')', address};
}
