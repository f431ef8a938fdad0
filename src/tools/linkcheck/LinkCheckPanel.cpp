/*
 * Runs link checks of documents and shows their progress as a tree of document, group, tag and
 * link. A check starts in check(), which makes a run and its state; the run's signals then add
 * links, fill in their results and at last close the entry. The model's items hold all that the
 * commands later read, such as places, states and the base, so jumping, exporting and downloading
 * work from the tree alone. The state of a run points straight at these items, so an entry must
 * stay in the model until its run has ended.
 */
#include "tools/linkcheck/LinkCheckPanel.h"

#include <QAction>
#include <QMetaMethod>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QStandardItemModel>
#include <QToolBar>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>
#include <QtConcurrent>

#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/routines/LinkCheckRows.h"
#include "core/capabilities/DocumentOpener.h"
#include "documents/names/RemoteWebAddress.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/messages/DisplayTextRules.h"
#include "core/operations/Operations.h"
#include "core/settings/Settings.h"
#include "editor/control/EditorView.h"
#include "editor/control/TextBuffer.h"
#include "platform/FileDialogs.h"
#include "platform/HttpRequests.h"
#include "utils/FileRoutines.h"

using linkcheck::State;

// The bookkeeping of one check: made in check(), reached through m_runs while the check goes on,
// and deleted in runEnded(). The item pointers are not owned; the model owns the items.
struct LinkCheckPanel::RunState
{
    LinkCheckRun* run = nullptr;
    QStandardItem* root = nullptr;
    QString fileName;
    QString captionPart; // selection marker and base part
    QHash<int, QStandardItem*> links;
    QSet<QString> sized;
    int found = 0;
    int errors = 0;
    qint64 size = 0;
    QString startText;
    QElapsedTimer clock;
};

namespace {
// Looks among the direct children by key, not by caption, because captions change as counts are
// added to them. A missing child is appended with the bare key as its first caption.
QStandardItem* childByKey(QStandardItem* parent, const QString& key)
{
    for (int i = 0; i < parent->rowCount(); ++i)
        if (parent->child(i)->data(LinkCheckPanel::KeyRole).toString() == key)
            return parent->child(i);
    auto* item = new QStandardItem(key);
    item->setEditable(false);
    item->setData(key, LinkCheckPanel::KeyRole);
    item->setData(int(State::Ok), LinkCheckPanel::StateRole);
    parent->appendRow(item);
    return item;
}

// A role that was never set reads as 0, so the first amount needs no setup.
void addTo(QStandardItem* item, int role, qint64 amount)
{
    item->setData(item->data(role).toLongLong() + amount, role);
}

QIcon stateIcon(State s)
{
    switch (s) {
    case State::Ok:
        return QIcon::fromTheme(QStringLiteral("emblem-default"), QIcon::fromTheme(QStringLiteral("dialog-ok")));
    case State::Warning:
        return QIcon::fromTheme(QStringLiteral("dialog-warning"));
    case State::Error:
        return QIcon::fromTheme(QStringLiteral("dialog-error"));
    case State::Running:
        return QIcon::fromTheme(QStringLiteral("view-refresh"));
    }
    return {};
}
} // namespace

LinkCheckPanel::LinkCheckPanel(QWidget* parent, ActionRegistry& actions, ActiveDocument& document, DocumentOpener& opener)
    : LazyDockWidget(QStringLiteral("Hivatkozások ellenőrzése"), parent), m_actions(actions), m_document(document), m_opener(opener)
{
    setObjectName(QStringLiteral("tool_linkcontrol"));
    // The model and the commands exist from the start, while the widgets wait for makeContents().
    // Code that can run before then must not touch m_tree, m_base or m_bar without calling
    // contents() first.
    m_model = new QStandardItemModel(this);
    addCommands();
}

QWidget* LinkCheckPanel::makeContents()
{
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(2, 2, 2, 2);
    m_bar = new QToolBar(body);
    m_bar->setObjectName(QStringLiteral("tblinkcontrol"));
    m_bar->setIconSize(QSize(16, 16));
    layout->addWidget(m_bar);
    m_base = new QComboBox(body);
    m_base->setObjectName(QStringLiteral("lst_linkcontrol"));
    m_base->setEditable(true);
    // The box adds nothing by itself; checkActiveDocument() keeps the list of bases, with the last
    // used one on top.
    m_base->setInsertPolicy(QComboBox::NoInsert);
    m_base->setToolTip(QStringLiteral("Relatív hivatkozások kiinduló (gyökér) elérési útvonala (BaseHref)"));
    m_base->setMinimumWidth(200);
    m_tree = new QTreeView(body);
    m_tree->setObjectName(QStringLiteral("tvlc"));
    m_tree->setHeaderHidden(true);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tree->setModel(m_model);
    layout->addWidget(m_tree, 1);
    setWidget(body);
    // Has to follow the making of m_base and m_tree: it puts the box into the bar and connects the
    // tree's menu signal.
    fillToolBar();
    connect(m_tree, &QTreeView::doubleClicked, this, &LinkCheckPanel::jumpToEntry);
    // Activating an entry, with the Enter key for instance, also hands the focus to the editor;
    // the double-click handler above only jumps.
    connect(m_tree, &QTreeView::activated, this, [this](const QModelIndex& index) {
        jumpToEntry(index);
        m_document.focusEditor();
    });
    return body;
}

void LinkCheckPanel::addCommands()
{
    auto on = [this](auto id, std::function<void()> run) { m_actions.forArea<Area::Tools>().handle(id, this, std::move(run)); };
    on(cmd::milinkcontrol1, [this] {
        // From a hidden panel: showing it checks the document already.
        if (m_actions.contains(cmd::mi_linkcontrol) && !m_actions.isChecked(cmd::mi_linkcontrol)) {
            m_actions.trigger(cmd::mi_linkcontrol);
            // When showing the panel has started the check, a second call would only select the
            // running entry and take the focus. If no check runs by now, the call below starts
            // one.
            if (isRunning(m_document.fileName().isEmpty() ? m_document.key() : m_document.fileName()))
                return;
        }
        checkActiveDocument();
    });
    on(cmd::mi_linkcontrol7, [this] {
        // A document without a file name goes by its key. The same choice is made in
        // checkActiveDocument(), and the two must agree or the entry is not found.
        if (QStandardItem* root = documentEntry(m_document.fileName().isEmpty() ? m_document.key() : m_document.fileName())) {
            // tree() makes the contents if need be; the lines after it use m_tree directly and
            // rely on that.
            tree()->setCurrentIndex(root->index());
            m_tree->expand(root->index());
            m_tree->scrollTo(root->index());
            m_tree->setFocus();
        }
    });
    on(cmd::mi_linkcontrol1, [this] {
        const QModelIndex index = current();
        if (!index.isValid())
            return;
        QStandardItem* root = m_model->itemFromIndex(index);
        // Climbs to the document's entry, because only there does PositionRole hold the base; on a
        // link the same role holds its position in the text.
        while (root->parent())
            root = root->parent();
        QString text = index.data().toString();
        if (index.data(LevelRole).toInt() == 2 && isSignalConnected(QMetaMethod::fromSignal(&LinkCheckPanel::addressDetailsRequested))) {
            const QString address = linkcheck::resolve(index.data(KeyRole).toString(), root->data(PositionRole).toString());
            // A link whose target was not found still shows what its address answers.
            if (index.data(StateRole).toInt() == int(linkcheck::State::Error))
                nrv::messages().showInfo(nrv::texts().message(35), MessageLevel::Information);
            emit addressDetailsRequested(address);
            return;
        }
        if (index.data(LevelRole).toInt() == 2) {
            const QString link = index.data(KeyRole).toString();
            const QString status = index.data(StatusRole).toString();
            const QVariant size = index.data(SizeRole);
            // A link without a size shows "ismeretlen", except with the status "!", where the
            // missing size is shown as 0.
            const QString sizeShown =
                size.isValid() || status == QStringLiteral("!") ? linkcheck::sizeText(size.toLongLong()) : QStringLiteral("ismeretlen");
            // All values go into one arg() call, which replaces the markers in a single pass. With
            // chained calls a "%20" or "%3" inside an address could be taken for a marker.
            text = QStringLiteral("%1\n\n%2\nÁllapot: %3\nMéret: %4\nHely: %5")
                       .arg(link, linkcheck::resolve(link, root->data(PositionRole).toString()), status, sizeShown,
                            index.data(PositionRole).toString());
        }
        QMessageBox::information(this, QStringLiteral("URL adatai"), text);
    });
    on(cmd::mi_linkcontrol5, [this] {
        // Toggles the branch that holds the current entry, not the entry itself. A document's
        // entry has no parent, so nothing happens there.
        const QModelIndex parent = current().parent();
        if (parent.isValid())
            m_tree->setExpanded(parent, !m_tree->isExpanded(parent));
    });
    on(cmd::mi_linkcontrol3, [this] {
        // Only fills the box, making the contents if needed; the new base takes effect with the
        // next check.
        if (!m_document.fileName().isEmpty())
            baseBox()->setEditText(QFileInfo(m_document.fileName()).absolutePath() + QLatin1Char('/'));
    });
    on(cmd::mi_linkcontrol6, [this] { downloadGoodLinks(); });
    on(cmd::mi_linkcontrol8, [this] { restartOrAbort(); });
    on(cmd::milinkcontrol3, [this] {
        QModelIndex index = current();
        while (index.parent().isValid())
            index = index.parent();
        // Removes the whole document entry, whichever of its rows is current. It is refused during
        // a check because the run's state still points at the root and link items, which
        // removeRow() would delete.
        if (index.isValid() && !isRunning(index.data(FileRole).toString()))
            m_model->removeRow(index.row());
    });
    on(cmd::miexportline, [this] {
        // With no current entry the index is invalid, and exportText() then gives the whole tree,
        // as the full export does.
        if (const QString text = exportText(current()); !text.isEmpty())
            m_opener.openText(text);
    });
    on(cmd::miexportfull, [this] {
        if (const QString text = exportText({}); !text.isEmpty())
            m_opener.openText(text);
    });
}

void LinkCheckPanel::fillToolBar()
{
    for (ActionId id : {cmd::milinkcontrol1, cmd::mi_linkcontrol7, cmd::mi_linkcontrol1})
        if (QAction* a = m_actions.actionToPlace(id))
            m_bar->addAction(a);
    m_bar->addSeparator();
    // The settings panel of what the checker looks at belongs to the file commands.
    for (ActionId id : std::initializer_list<ActionId>{cmd::milinkcontrol2, cmd::mi_linkcontrol5, cmd::mi_linkcontrol3})
        if (QAction* a = m_actions.actionToPlace(id))
            m_bar->addAction(a);
    m_bar->addWidget(m_base);
    // The point comes in viewport coordinates, so it is the viewport that maps it to the screen.
    // The menu is built anew for each request and lives only until exec() returns.
    connect(m_tree, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu menu(this);
        for (ActionId id : {cmd::mi_linkcontrol5, cmd::mi_linkcontrol8, cmd::mi_linkcontrol1})
            menu.addAction(m_actions.actionToPlace(id));
        menu.addSeparator();
        for (ActionId id : {cmd::milinkcontrol3, cmd::mi_linkcontrol6})
            menu.addAction(m_actions.actionToPlace(id));
        menu.addSeparator();
        for (ActionId id : {cmd::miexportline, cmd::miexportfull})
            menu.addAction(m_actions.actionToPlace(id));
        menu.exec(m_tree->viewport()->mapToGlobal(p));
    });
}

QModelIndex LinkCheckPanel::current() const
{
    // Nothing is chosen before the tree is first shown.
    return contentsMade() ? m_tree->currentIndex() : QModelIndex();
}

// The base for an empty box and the folder a download proposes. A local "/home/a/x.html" gives
// "/home/a/", a document without a file the program's data folder.
QString LinkCheckPanel::defaultBase() const
{
    const QString file = m_document.fileName();
    // A remote site's working copy is checked at its web folder.
    if (const QString web = documentWebAddress(file, true); !file.isEmpty() && web != file)
        return web;
    return (file.isEmpty() ? ProgramFolders::dataDir() : QFileInfo(file).absolutePath()) + QLatin1Char('/');
}

bool LinkCheckPanel::checkActiveDocument()
{
    // The box and the tree are used below without further checks, so they have to exist first.
    contents();
    EditorView* e = m_document.view();
    if (!e || e->buffer().textLength() == 0) {
        nrv::messages().showInfo(nrv::texts().message(2), MessageLevel::Information);
        return false;
    }
    const QString fileName = m_document.fileName().isEmpty() ? m_document.key() : m_document.fileName();
    // A check of this document is still going on: its entry is shown instead of starting another
    // one.
    if (QStandardItem* root = documentEntry(fileName); root && isRunning(fileName)) {
        m_tree->setCurrentIndex(root->index());
        m_tree->expand(root->index());
        m_tree->scrollTo(root->index());
        m_tree->setFocus();
        return false;
    }
    QString base = m_base->currentText().trimmed();
    if (base.isEmpty())
        base = defaultBase();
    QStringList bases;
    // Moves the used base to the top without doubling it: "a", "b", "c" checked with "b" become
    // "b", "a", "c". The texts are collected before clear() empties the box.
    for (int i = 0; i < m_base->count(); ++i)
        if (m_base->itemText(i) != base)
            bases << m_base->itemText(i);
    bases.prepend(base);
    m_base->clear();
    m_base->addItems(bases);
    m_base->setCurrentIndex(0);
    const bool selection = e->selAvail();
    // The caret may stand at either end of a selection, so the smaller index is its start. The
    // checker sees only the selected text and needs this start to turn its places into places in
    // the document.
    const int start = selection ? std::min(e->selStart(), e->anchorIndex()) : 0;
    return check(fileName, selection ? e->selectedText() : e->buffer().text(), base, selection, start);
}

bool LinkCheckPanel::check(const QString& fileName, const QString& text, const QString& base, bool selection, int selectionStart)
{
    // One run per file name: m_runs is keyed by it, and a second insert would lose the pointer to
    // the first state.
    if (isRunning(fileName))
        return false;
    contents();
    QString cleanBase = base;
    // "/srv/www//" becomes "/srv/www", which can then be compared with the document's folder
    // below, as that has no closing slash. A lone "/" is kept.
    while (cleanBase.size() > 1 && (cleanBase.endsWith(QLatin1Char('/')) || cleanBase.endsWith(QLatin1Char('\\'))))
        cleanBase.chop(1);
    auto* state = new RunState;
    state->fileName = fileName;
    if (selection)
        state->captionPart = QStringLiteral(" (") + nrv::texts().word(97) + QLatin1Char(')');
    const QString folder = QFileInfo(fileName).absolutePath();
    // The base is part of the caption only when it differs from the document's own folder.
    if (cleanBase != folder)
        state->captionPart += QStringLiteral(" , ") + cleanBase;
    QStandardItem* root = documentEntry(fileName);
    if (root) {
        // A repeated check reuses the entry, so it keeps its place in the tree; only the old
        // results go. No run can still point at those rows, since a running check has returned
        // above.
        root->removeRows(0, root->rowCount());
    } else {
        root = new QStandardItem;
        root->setEditable(false);
        m_model->appendRow(root);
    }
    root->setText(fileName + state->captionPart + QStringLiteral(" (?) [?]"));
    root->setData(fileName, KeyRole);
    root->setData(fileName, FileRole);
    root->setData(cleanBase, PositionRole); // the base, for the details of its links
    root->setData(3, LevelRole);
    root->setData(int(State::Running), StateRole);
    // Clears the count of an earlier check, so the icon does not start from old errors once the
    // run ends.
    root->setData(0, ErrorsRole);
    refreshIcon(root);
    m_tree->scrollTo(root->index());
    state->root = root;
    state->startText = QLocale(QLocale::Hungarian, QLocale::Hungary).toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    state->clock.start();

    // The setting is in seconds and the job takes milliseconds. Zero or a negative value falls
    // back to 15 seconds, so 15000.
    int timeout = nrv::settings().integer(Setting::ProgramTimeOut);
    if (timeout <= 0)
        timeout = 15;
    LinkCheckRun::Job job{fileName,  cleanBase,      text,           LinkCheckRows::chosen(linkcheck::loadRows()),
                          selection, selectionStart, timeout * 1000, windowTitle()};
    state->run = new LinkCheckRun(std::move(job), this);
    // The state is registered and all signals are connected before start(), so that no early
    // result is missed and isRunning() is already true. The handlers hold the bare state pointer,
    // which runEnded() deletes, so the run must send nothing after finished.
    m_runs.insert(fileName, state);
    connect(state->run, &LinkCheckRun::linkFound, this, [this, state](int i, const linkcheck::FoundLink& l) { linkFound(state, i, l); });
    connect(state->run, &LinkCheckRun::linkChecked, this,
            [this, state](int i, const QString& status, std::optional<qint64> size) { linkChecked(state, i, status, size); });
    connect(state->run, &LinkCheckRun::finished, this, [this, state](bool stopped) { runEnded(state, stopped); });
    state->run->start();
    return true;
}

void LinkCheckPanel::linkFound(RunState* run, int index, const linkcheck::FoundLink& link)
{
    // A link that lacks one of these has no place in the tree. It is not entered in links either,
    // so linkChecked() ignores its later result.
    if (link.group.isEmpty() || link.tag.isEmpty() || link.link.isEmpty())
        return;
    QStandardItem* group = childByKey(run->root, link.group);
    group->setData(0, LevelRole);
    // A group counts its links in a role of its own because its child rows are tags. A tag needs
    // no such count: its rows are the links.
    addTo(group, LinksRole, 1);
    ++run->found;
    QStandardItem* tag = childByKey(group, link.tag);
    tag->setData(1, LevelRole);
    auto* item = new QStandardItem(link.link + QStringLiteral(" [?]"));
    item->setEditable(false);
    item->setData(2, LevelRole);
    item->setData(link.link, KeyRole);
    item->setData(int(State::Running), StateRole);
    // Adds the start of the selection, so that the stored offset counts from the beginning of the
    // document. With a selection from 200, a link at 30 in it is stored at 230.
    item->setData(link.place(run->run->job().selectionStart), PlaceRole);
    item->setData(run->fileName, FileRole);
    item->setData(QStringLiteral("..."), StatusRole);
    item->setData(link.position(), PositionRole);
    tag->appendRow(item);
    refreshIcon(item);
    // The index is the run's number for the link and the only tie between this entry and its later
    // result.
    run->links.insert(index, item);
}

void LinkCheckPanel::linkChecked(RunState* run, int index, const QString& status, std::optional<qint64> size)
{
    QStandardItem* item = run->links.value(index);
    if (!item)
        return;
    QStandardItem* tag = item->parent();
    QStandardItem* group = tag->parent();
    const State state = linkcheck::stateOf(status);
    item->setData(int(state), StateRole);
    item->setData(status, StatusRole);
    const QString link = item->data(KeyRole).toString();
    if (size) {
        // An unknown size leaves the role unset, which the details box tells apart from a size of
        // 0.
        item->setData(*size, SizeRole);
        // An address counts once towards the sizes, however often it stands.
        if (!run->sized.contains(link)) {
            // The set holds for the whole run, so an address used under two tags adds its size
            // only to the tag and group whose link was answered first with a size.
            run->sized.insert(link);
            addTo(tag, SizeRole, *size);
            addTo(group, SizeRole, *size);
            run->size += *size;
        }
    }
    // Only what the row calls an error counts as bad; a warning (a redirect, say) is still
    // opened to view but counts among the good links.
    if (state == State::Error) {
        addTo(tag, ErrorsRole, 1);
        addTo(group, ErrorsRole, 1);
        ++run->errors;
    }
    // Opens the way down to each link that is not ok, so problems show without unfolding the tree
    // by hand.
    if (state != State::Ok) {
        m_tree->expand(group->index());
        m_tree->expand(tag->index());
    }
    item->setText(link + QStringLiteral(" [") + linkcheck::linkSizeText(status, size) + QLatin1Char(']'));
    // Captions are rebuilt from the key and the counters each time; adding to the shown text would
    // pile up old counts.
    tag->setText(linkcheck::countsCaption(tag->data(KeyRole).toString(), tag->rowCount(), tag->data(ErrorsRole).toInt(),
                                          tag->data(SizeRole).toLongLong()));
    group->setText(linkcheck::countsCaption(group->data(KeyRole).toString(), group->data(LinksRole).toInt(),
                                            group->data(ErrorsRole).toInt(), group->data(SizeRole).toLongLong()));
    run->root->setText(linkcheck::countsCaption(run->fileName + run->captionPart, run->found, run->errors, run->size));
    // Comes after the counters, because the icons of tags and groups are derived from the error
    // count.
    for (QStandardItem* i : {item, tag, group})
        refreshIcon(i);
}

void LinkCheckPanel::runEnded(RunState* run, bool stopped)
{
    QStandardItem* root = run->root;
    // Here this state means "no longer running", also for a check without errors: restartOrAbort()
    // takes it as the sign to check again. The icon does not show it, since refreshIcon() judges a
    // finished document by its error count.
    root->setData(int(State::Error), StateRole);
    root->setData(run->errors, ErrorsRole);
    QString caption = run->found == 0 ? run->fileName + run->captionPart + QStringLiteral(" [0]")
                                      : linkcheck::countsCaption(run->fileName + run->captionPart, run->found, run->errors, run->size);
    // Adds when the check began and how many milliseconds it took, in braces.
    caption += QStringLiteral(" {") + run->startText + QStringLiteral(", ") + QString::number(run->clock.elapsed()) + QLatin1Char(' ')
        + nrv::texts().word(162) + QLatin1Char('}');
    if (stopped)
        caption += QStringLiteral(" - ") + nrv::texts().word(112);
    root->setText(caption);
    refreshIcon(root);
    m_runs.remove(run->fileName);
    // This runs inside a signal of the run, so the object may only be deleted later, once control
    // is back in the event loop.
    run->run->deleteLater();
    // Copied because the state goes before the signal is sent. The signal comes last, when the
    // file no longer counts as running, so a receiver may start a new check of it at once.
    const QString fileName = run->fileName;
    delete run;
    emit runFinished(fileName);
}

// Picks the icon by level: a link shows its own state, while the levels above are judged by their
// error counts. A tag with four links is ok with no errors, a warning with one to three and an
// error with four. As the tag's rows grow during a check, its icon may go from error back to
// warning.
void LinkCheckPanel::refreshIcon(QStandardItem* item) const
{
    const int level = item->data(LevelRole).toInt();
    const State state = State(item->data(StateRole).toInt());
    const int errors = item->data(ErrorsRole).toInt();
    State shown = state;
    if (level == 3)
        shown = state == State::Running ? State::Running : errors > 0 ? State::Error : State::Ok;
    else if (level == 0)
        shown = errors > 0 ? State::Error : State::Ok;
    else if (level == 1)
        shown = errors <= 0 ? State::Ok : errors >= item->rowCount() ? State::Error : State::Warning;
    item->setIcon(stateIcon(shown));
}

// Searches the top level only and compares the names exactly. Gives null when the document has no
// entry.
QStandardItem* LinkCheckPanel::documentEntry(const QString& fileName) const
{
    for (int i = 0; i < m_model->rowCount(); ++i)
        if (m_model->item(i)->data(KeyRole).toString() == fileName)
            return m_model->item(i);
    return nullptr;
}

bool LinkCheckPanel::isRunning(const QString& fileName) const
{
    // An entry is in m_runs only from check() to runEnded(), so its presence alone means running.
    return m_runs.contains(fileName);
}

void LinkCheckPanel::jumpToEntry(const QModelIndex& index)
{
    // Branches only fold and unfold. A document entry without links gets past this test but has no
    // place, so the next one stops it.
    if (!index.isValid() || m_model->hasChildren(index))
        return;
    const QString file = index.data(FileRole).toString();
    const QString place = index.data(PlaceRole).toString();
    if (file.isEmpty() || place.isEmpty())
        return;
    // Open documents are tried first, since an unsaved one is known by a key that need not be a
    // file on disk.
    if (!m_opener.showIfOpen(file)) {
        if (!QFileInfo(file).isFile())
            return;
        m_opener.openFile(file);
    }
    EditorView* e = m_document.view();
    if (!e)
        return;
    const int offset = place.section(QLatin1Char('|'), 0, 0).toInt();
    const int length = place.section(QLatin1Char('|'), 1, 1).toInt();
    // The text may have become shorter since the check, so both ends are held within it: "120|10"
    // in a text of 125 characters selects 120 to 125.
    e->selectRange(std::min(offset, e->buffer().textLength()), std::min(offset + length, e->buffer().textLength()));
    e->ensureCursorPosVisible();
}

void LinkCheckPanel::restartOrAbort()
{
    const QModelIndex index = current();
    if (!index.isValid())
        return;
    if (index.data(StateRole).toInt() == int(State::Error)) {
        checkActiveDocument();
        return;
    }
    // Any row of a document can stop its check, as the run is looked up by the file name of the
    // topmost entry. The state is not freed here; that is left to runEnded().
    QModelIndex root = index;
    while (root.parent().isValid())
        root = root.parent();
    if (RunState* run = m_runs.value(root.data(FileRole).toString()))
        run->run->stop();
}

QString LinkCheckPanel::exportText(const QModelIndex& from) const
{
    QStringList lines;
    // Writes each child and then its own children one tab deeper. It is a std::function because a
    // plain lambda cannot call itself by name.
    std::function<void(const QModelIndex&, int)> add = [&](const QModelIndex& parent, int depth) {
        for (int i = 0; i < m_model->rowCount(parent); ++i) {
            const QModelIndex child = m_model->index(i, 0, parent);
            lines << QString(depth, QLatin1Char('\t')) + child.data().toString();
            add(child, depth + 1);
        }
    };
    if (from.isValid()) {
        // A branch begins with its own line, so its children start at one tab; the whole tree has
        // no such line and starts at none. An empty tree gives an empty text, for which the
        // commands open nothing.
        lines << from.data().toString();
        add(from, 1);
    } else {
        add({}, 0);
    }
    return lines.join(QLatin1Char('\n'));
}

QStringList LinkCheckPanel::goodLinks(const QModelIndex& index) const
{
    QStringList out;
    if (!index.isValid())
        return out;
    QStandardItem* item = m_model->itemFromIndex(index);
    if (!item->hasChildren()) {
        // Warnings and links still being checked are left out, as only the ok state counts. A
        // document or group without children gives nothing here because its level is not that of a
        // link.
        if (item->data(LevelRole).toInt() == 2 && item->data(StateRole).toInt() == int(State::Ok))
            out << item->data(KeyRole).toString();
        return out;
    }
    std::function<void(QStandardItem*)> collect = [&](QStandardItem* parent) {
        for (int i = 0; i < parent->rowCount(); ++i) {
            QStandardItem* child = parent->child(i);
            // Equal addresses under several tags are taken once, in tree order.
            if (child->data(LevelRole).toInt() == 2 && child->data(StateRole).toInt() == int(State::Ok)
                && !out.contains(child->data(KeyRole).toString()))
                out << child->data(KeyRole).toString();
            collect(child);
        }
    };
    collect(item);
    return out;
}

void LinkCheckPanel::downloadGoodLinks()
{
    const QModelIndex index = current();
    const QStringList links = goodLinks(index);
    if (links.isEmpty()) {
        nrv::messages().showInfo(QStringLiteral("Nincs letölthető (rendben lévő) hivatkozás."), MessageLevel::Information);
        return;
    }
    // The index is valid here: goodLinks() gives an empty list for an invalid one, and that has
    // returned above.
    QStandardItem* root = m_model->itemFromIndex(index);
    while (root->parent())
        root = root->parent();
    // Read before the work goes to another thread; the worker gets copies only and never touches
    // the model or the widgets.
    const QString base = root->data(PositionRole).toString();
    const QString caption = frame::cleanCaption(m_actions.text(cmd::mi_linkcontrol6));
    const QString folder = selectFolder(this, defaultBase(), caption);
    // mkpath() also succeeds when the folder already exists, so only an empty choice or a folder
    // that cannot be made ends here.
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        nrv::messages().showInfo(nrv::texts().message(2) + QStringLiteral("\n\"") + caption + QLatin1Char('"'), MessageLevel::Warning,
                                 {.asDialog = true});
        return;
    }
    int timeout = nrv::settings().integer(Setting::ProgramTimeOut);
    if (timeout <= 0)
        timeout = 15;
    const int operation = nrv::operations().start({.group = windowTitle(),
                                                   .text = caption,
                                                   .ownerName = QStringLiteral("mi_linkcontrol"),
                                                   .path = folder,
                                                   .extra = folder,
                                                   .askBeforeStop = false});
    // Each link under a name of its own, never over an existing file.
    (void)QtConcurrent::run([links, base, folder, timeout, operation] {
        int failed = 0;
        // A stop takes effect between two links, and within a web download through the stopped
        // callback. A file copy under way is finished first.
        for (int i = 0; i < links.size() && !nrv::operations().stopRequested(operation); ++i) {
            const QString address = linkcheck::resolve(links[i], base);
            // The name is chosen only when its turn comes: two links that give the same name then
            // differ, because the file of the first already exists.
            const QString target = uniqueFileName(QDir(folder).filePath(linkcheck::downloadName(address)));
            const QUrl url(address);
            bool ok = false;
            if (url.scheme() == QStringLiteral("http") || url.scheme() == QStringLiteral("https"))
                ok =
                    HttpRequests::get(address, timeout * 1000,
                                      {.targetFile = target, .stopped = [operation] { return nrv::operations().stopRequested(operation); }})
                        .saved;
            else
                ok = QFile::copy(url.isLocalFile() ? url.toLocalFile() : address, target);
            failed += ok ? 0 : 1;
            // Whole percents of the links dealt with, failed ones included: three links give 33,
            // 66 and 100. The list is never empty here, so the division holds.
            nrv::operations().setProgress(operation, int((i + 1) * 100 / links.size()));
        }
        nrv::operations().finish(operation, QString::number(links.size() - failed) + QLatin1Char('/') + QString::number(links.size()),
                                 failed > 0);
    });
}
