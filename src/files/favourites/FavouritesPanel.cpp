/*
 * Shows the favourite resources as a two-level tree in a dock and acts on the node picked there.
 * The lists belong to the store: a change takes a copy, edits it, stores it and calls reload,
 * which turns the stored lists into tree items again. An item carries its full text and a signed
 * kind as data, which current() reads back for opening, running, editing and the menu. The tree
 * exists once makeContents has run, so reload, current and addFavourite ask contentsMade first.
 * The remembered node is a setting that holds a position in tree order.
 */
#include "files/favourites/FavouritesPanel.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QProcess>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "files/favourites/FavouriteStore.h"
#include "core/widgets/TreeText.h"
#include "core/messages/DisplayTextRules.h"
#include "core/messages/Messages.h"
#include "core/settings/Settings.h"
#include "core/routines/DesktopActions.h"
#include "platform/DesktopLauncher.h"
#include "platform/FileDialogs.h"
#include "platform/InputAndClipboard.h"

namespace {
constexpr int kTextRole = Qt::UserRole;
// The kind as a signed number: a group has the negative of its entries' kind, so the group of
// programs is -5 and a program in it 5. Code that handles entries tests for a value above 0.
constexpr int kKindRole = Qt::UserRole + 1;

// Each "%s" of a table text takes the next value.
QString filled(QString text, const QStringList& values)
{
    qsizetype from = 0;
    for (const QString& v : values) {
        const qsizetype at = text.indexOf(QLatin1String("%s"), from);
        if (at < 0)
            break;
        text.replace(at, 2, v);
        // The search goes on after the inserted value, so a "%s" inside a value is not filled: "a
        // %s b %s" with "%s" and "x" gives "a %s b x". Spare values are dropped and spare places
        // stay.
        from = at + v.size();
    }
    return text;
}

QString withoutQuotes(QString answer)
{
    answer = answer.trimmed();
    return answer == QLatin1String("\"\"") ? QString() : answer;
}
} // namespace

FavouritesPanel::FavouritesPanel(QMainWindow* window, ActionRegistry& actions, ActiveDocument& document, FavouriteStore& store)
    : LazyDockWidget(QStringLiteral("Kedvenc erőforrások"), window), m_actions(actions), m_document(document), m_store(store)
{
    const auto fileCommands = actions.forArea<Area::Files>();
    setObjectName(QStringLiteral("tool_recent"));
    whenContentsMade([this] { reload(); });
    window->addDockWidget(Qt::LeftDockWidgetArea, this);
    hide();

    if (actions.contains(cmd::mi_recenttool)) {
        fileCommands.handleToggled(cmd::mi_recenttool, this, [this](bool on) {
            if (on)
                reload(); // the reopen list may have changed meanwhile
            setVisible(on);
        });
        // The dock can also be closed by its own button, so the command's check mark follows it.
        // The comparison keeps the two from calling each other in a circle: once both agree
        // nothing more is set.
        connect(toggleViewAction(), &QAction::toggled, this, [this](bool on) {
            if (m_actions.isChecked(cmd::mi_recenttool) != on)
                m_actions.setChecked(cmd::mi_recenttool, on);
        });
    }
    // Gives the path the add commands work on: the selected text when it is a single line, else
    // the document's file name. An empty result makes addFavouriteAndSay tell that there is
    // nothing to add.
    const auto documentName = [this](bool folder) {
        QString name = m_document.selectedText().trimmed();
        if (name.isEmpty() || name.contains(QLatin1Char('\n')))
            name = m_document.fileName();
        // Only a file's path or a remote reference names a favourite (not a new document's caption).
        if (name.isEmpty() || (!name.startsWith(QLatin1Char('/')) && !FavouriteTree::isRemote(name)))
            return QString();
        if (folder) {
            if (!FavouriteTree::isRemote(name) && !QFileInfo(name).isDir())
                name = QFileInfo(name).absolutePath();
            if (!name.endsWith(QLatin1Char('/')))
                name += QLatin1Char('/');
        }
        return name;
    };
    fileCommands.handle(cmd::mi_favfile, this, [this, documentName] { addFavouriteAndSay(documentName(false)); });
    fileCommands.handle(cmd::mi_favdir, this, [this, documentName] { addFavouriteAndSay(documentName(true)); });
    fileCommands.handle(cmd::mi_prgadd, this, [this, window] {
        const QString filter =
            filled(nrv::texts().general(128), {QStringLiteral(" (*.desktop, *.sh, *.py, *.AppImage)|*.desktop;*.sh;*.py;*.AppImage|")})
            + filled(nrv::texts().general(131), {QStringLiteral(" (*)|*|")});
        const QString program = selectOpenFile(window, m_programFolder, filter, QString());
        if (program.isEmpty())
            return;
        m_programFolder = QFileInfo(program).absolutePath();
        if (addProgram(program))
            nrv::messages().showInfo(QStringLiteral("Felvéve a kedvenc programok közé: ") + program, MessageLevel::Plain);
        else
            nrv::messages().showInfo(QStringLiteral("Már a kedvenc programok között van: ") + program, MessageLevel::Information);
    }); // The menu lists the favourite programs above its add command; picking one starts it.
    actions.whenMade(cmd::menu::mi_favprograms, this, [this](QMenu* menu) {
        // Takes out what the last run put in and inserts the programs anew, so the menu follows
        // the list. The dynamic property marks the actions made here; an action without it stays.
        const auto list = [this, menu] {
            for (QAction* a : menu->actions())
                if (a->property("favouriteProgram").isValid())
                    delete a;
            // Read after the deletions, so it is an action that stays. In an empty menu it is
            // null, and insertAction then appends.
            QAction* first = menu->actions().value(0);
            const QStringList programs = m_store.lists().programs;
            for (const QString& program : programs) {
                auto* run = new QAction(QFileInfo(program).fileName(), menu);
                run->setProperty("favouriteProgram", program);
                run->setToolTip(program);
                connect(run, &QAction::triggered, this, [this, program] { startProgram(program, {}); });
                menu->insertAction(first, run);
            }
            if (!programs.isEmpty()) {
                QAction* line = menu->insertSeparator(first);
                // An empty QString still makes a valid QVariant, so the separator is found and
                // deleted at the next run like the programs. An invalid QVariant would not set the
                // property at all.
                line->setProperty("favouriteProgram", QString());
            }
        };
        list(); // made at its first opening
        connect(menu, &QMenu::aboutToShow, this, list);
    });
}

QWidget* FavouritesPanel::makeContents()
{
    auto* body = new QWidget(this);
    auto* lay = new QVBoxLayout(body);
    lay->setContentsMargins(2, 2, 2, 2);
    m_filter = new QLineEdit(body);
    m_filter->setObjectName(QStringLiteral("edtrecentfilter"));
    m_filter->setPlaceholderText(QStringLiteral("Szűrés"));
    m_filter->setClearButtonEnabled(true);
    lay->addWidget(m_filter);
    m_tree = new QTreeWidget(body);
    m_tree->setObjectName(QStringLiteral("tvresource"));
    m_tree->setHeaderHidden(true);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    lay->addWidget(m_tree, 1);
    setWidget(body);

    connect(m_filter, &QLineEdit::textChanged, this, [this] { applyFilter(); });
    // Enter in the filter goes on to the tree, where Enter opens the entry.
    connect(m_filter, &QLineEdit::returnPressed, m_tree, [this] { m_tree->setFocus(); });
    connect(m_tree, &QTreeWidget::itemActivated, this, [this] { activate(); });
    connect(m_tree, &QWidget::customContextMenuRequested, this, &FavouritesPanel::showMenu);
    // The focused node is remembered for the next start.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // While reload clears and fills the tree the current item may change by itself. Storing
        // that would overwrite the remembered position before restoreRememberedNode has read it.
        if (item && !m_reloading)
            nrv::settings().setInteger(Setting::FavoritesActiveNode, positionOf(item));
    });
    return body;
}

QString FavouritesPanel::resourceTreeText() const
{
    // tree() makes the contents if needed, so m_tree can be used below without a check.
    if (tree()->topLevelItemCount() == 0)
        const_cast<FavouritesPanel*>(this)->reload();
    QString text;
    overviewNodeText(m_tree, indentUnit(), 1, 0, text);
    return text;
}

FavouriteLists FavouritesPanel::lists() const
{
    return m_store.lists();
}

// Deletes the items and makes new ones, so a QTreeWidgetItem pointer must not be kept across a
// call, and groups the user had closed are open again.
void FavouritesPanel::reload()
{
    // A tree not made yet is filled when it is.
    if (!contentsMade())
        return;
    const FavouriteTree tree(m_store.lists());
    m_reloading = true;
    m_tree->clear();
    for (const FavouriteTree::Node& group : tree.nodes()) {
        auto* top = new QTreeWidgetItem(m_tree, {group.shown()});
        top->setData(0, kTextRole, group.text);
        top->setData(0, kKindRole, -int(group.kind));
        for (const FavouriteTree::Node& entry : group.children) {
            // The entry me@host:/srv/a.txt shows as /srv/a.txt under its group; the tooltip and
            // the text role keep the full form.
            auto* child = new QTreeWidgetItem(top, {entry.shown()});
            child->setData(0, kTextRole, entry.text);
            child->setData(0, kKindRole, int(entry.kind));
            child->setToolTip(0, entry.text);
        }
    }
    m_tree->expandAll();
    applyFilter();
    m_reloading = false;
    restoreRememberedNode();
}

// Counts groups and entries together from the top, hidden ones included, so the filter does not
// move a position. With groups of two and one entries the first group is 0, its entries 1 and 2,
// the second group 3 and its entry 4. An item that is not in the tree gives -1.
int FavouritesPanel::positionOf(const QTreeWidgetItem* item) const
{
    int position = 0;
    for (int g = 0; g < m_tree->topLevelItemCount(); ++g) {
        const QTreeWidgetItem* group = m_tree->topLevelItem(g);
        if (group == item)
            return position;
        ++position;
        for (int i = 0; i < group->childCount(); ++i, ++position)
            if (group->child(i) == item)
                return position;
    }
    return -1;
}

// The reverse of positionOf, skipping whole groups. In the same tree position 4 lies past the
// first group's two entries, so 4 - 3 = 1 remains, and in the second group 1 means its child 0. A
// negative position or one past the end gives null.
QTreeWidgetItem* FavouritesPanel::itemAt(int position) const
{
    for (int g = 0; g < m_tree->topLevelItemCount() && position >= 0; ++g) {
        QTreeWidgetItem* group = m_tree->topLevelItem(g);
        if (position == 0)
            return group;
        if (position <= group->childCount())
            return group->child(position - 1);
        position -= 1 + group->childCount();
    }
    return nullptr;
}

// Selects the node at the stored position; a setting that is no number selects nothing. The
// position is not tied to an entry: after a removal it names the node that moved up into that
// place.
void FavouritesPanel::restoreRememberedNode()
{
    bool ok = false;
    const int position = nrv::settings().text(Setting::FavoritesActiveNode).toInt(&ok);
    QTreeWidgetItem* item = ok ? itemAt(position) : nullptr;
    if (!item)
        return; // a position past the last node makes none current
    m_tree->setCurrentItem(item);
    m_tree->scrollToItem(item);
}

void FavouritesPanel::applyFilter()
{
    // A group whose own text holds the filter shows whole; otherwise its entries are filtered
    // and it shows, opened, with any entry that holds it.
    const QString filter = m_filter->text().trimmed();
    // Both texts are searched, so a remote entry is also found by its user@host, which the tree
    // does not show in the entry. An empty filter holds for each item and so shows the whole tree
    // again.
    const auto holds = [&filter](const QTreeWidgetItem* item) {
        return filter.isEmpty() || item->text(0).contains(filter, Qt::CaseInsensitive)
            || item->data(0, kTextRole).toString().contains(filter, Qt::CaseInsensitive);
    };
    for (int g = 0; g < m_tree->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = m_tree->topLevelItem(g);
        const bool whole = holds(group);
        bool any = false;
        for (int i = 0; i < group->childCount(); ++i) {
            QTreeWidgetItem* child = group->child(i);
            const bool shown = whole || holds(child);
            child->setHidden(!shown);
            any = any || shown;
        }
        group->setHidden(!whole && !any);
        if (any)
            group->setExpanded(true);
    }
}

// Stores the entry and makes its node the remembered one, by selecting it or, with no tree yet, by
// working out its position. An empty entry and a duplicate both give false and store nothing.
bool FavouritesPanel::addFavourite(const QString& entry)
{
    if (entry.isEmpty())
        return false;
    FavouriteLists lists = m_store.lists();
    if (lists.dirFiles.contains(entry))
        return false;
    lists.dirFiles.append(entry);
    m_store.store(lists);
    reload();
    if (!contentsMade()) {
        // Without the tree the new entry's place is remembered, as selecting it there would.
        int position = 0;
        // Counts as positionOf does: with two reopen entries the reopen group is 0, its entries 1
        // and 2, the next group 3 and that group's first entry 4. The two have to change together,
        // or the setting would name another node.
        int found = -1;
        const FavouriteTree tree(m_store.lists());
        for (const FavouriteTree::Node& group : tree.nodes()) {
            ++position;
            for (const FavouriteTree::Node& child : group.children) {
                // The same path may also stand in the reopen list; that entry is not the favourite
                // just added and is passed over.
                if (child.text == entry && child.kind != FavouriteTree::Reopen)
                    found = position;
                ++position;
            }
        }
        if (found >= 0)
            nrv::settings().setInteger(Setting::FavoritesActiveNode, found);
        return true;
    }
    // The new entry selected.
    for (int g = 0; g < m_tree->topLevelItemCount(); ++g)
        for (int i = 0; i < m_tree->topLevelItem(g)->childCount(); ++i)
            if (QTreeWidgetItem* item = m_tree->topLevelItem(g)->child(i);
                item->data(0, kTextRole).toString() == entry && kindOf(item) != FavouriteTree::Reopen)
                m_tree->setCurrentItem(item);
    return true;
}

void FavouritesPanel::addFavouriteAndSay(const QString& entry)
{
    // Asked first because addFavourite returns false for an empty entry as well, and the duplicate
    // message would then be shown for it.
    if (entry.isEmpty())
        nrv::messages().showInfo(QStringLiteral("Nincs a kedvencek közé felvehető állomány vagy könyvtár."), MessageLevel::Information);
    else if (!addFavourite(entry))
        nrv::messages().showInfo(QStringLiteral("Már a kedvencek között van: ") + entry, MessageLevel::Information);
    else
        nrv::messages().showInfo(QStringLiteral("Felvéve a kedvencek közé: ") + entry, MessageLevel::Plain);
}

bool FavouritesPanel::addProgram(const QString& program)
{
    FavouriteLists lists = m_store.lists();
    // Paths are compared as text, so two spellings of one file count as two programs.
    if (program.isEmpty() || lists.programs.contains(program))
        return false;
    lists.programs.append(program);
    m_store.store(lists);
    reload();
    return true;
}

bool FavouritesPanel::addLink(const QString& address)
{
    if (address.isEmpty())
        return false;
    FavouriteLists lists = m_store.lists();
    if (lists.links.contains(address))
        return false;
    lists.links.append(address);
    m_store.store(lists);
    reload();
    return true;
}

int FavouritesPanel::kindOf(const QTreeWidgetItem* item) const
{
    return item ? item->data(0, kKindRole).toInt() : 0;
}

// Works without making the contents: no tree means no current node. The two results count only
// when it returns true; an item with an empty text writes them and still gives false.
bool FavouritesPanel::current(int& kind, QString& text) const
{
    const QTreeWidgetItem* item = contentsMade() ? m_tree->currentItem() : nullptr;
    if (!item)
        return false;
    kind = kindOf(item);
    text = item->data(0, kTextRole).toString();
    return !text.isEmpty();
}

// Chooses the action by the signed kind. Of the groups, only those of programs and links react,
// and only while they have no entries: activating them then asks for the first one.
void FavouritesPanel::activate()
{
    int kind = 0;
    QString text;
    if (!current(kind, text))
        return;
    switch (kind) {
    case FavouriteTree::RemoteGroup:
    case FavouriteTree::Reopen:
        openCurrent(false);
        break;
    case FavouriteTree::LocalGroup:
        openCurrent(FavouriteTree::isFolder(text));
        break;
    case FavouriteTree::Programs:
        runCurrent(QGuiApplication::keyboardModifiers() & Qt::ControlModifier);
        break;
    case FavouriteTree::Links:
        openLink(false);
        break;
    case -FavouriteTree::Programs:
    case -FavouriteTree::Links:
        if (m_tree->currentItem()->childCount() == 0)
            addUnderCurrent();
        break;
    default:
        break;
    }
}

// Does nothing for a node that is not a link. Ctrl is read at the moment of the call, so it also
// counts when the menu's default item is picked: the link then goes out as browserTabWanted
// instead of through openAddressInBrowser.
void FavouritesPanel::openLink(bool inProgram)
{
    int kind = 0;
    QString text;
    if (!current(kind, text) || kind != FavouriteTree::Links)
        return;
    const bool ctrl = QGuiApplication::keyboardModifiers() & Qt::ControlModifier;
    if (inProgram || ctrl) {
        emit browserTabWanted(text);
        return;
    }
    openAddressInBrowser(text);
    nrv::messages().showTip(26, frame::cleanCaption(windowTitle()));
}

void FavouritesPanel::openCurrent(bool inFilePanel)
{
    int kind = 0;
    QString text;
    if (!current(kind, text) || kind <= 0)
        return;
    // A remote entry goes out as openWanted even when the file panel was asked for, since the
    // panel's signal carries local paths.
    if (inFilePanel && !FavouriteTree::isRemote(text))
        emit filePanelWanted(text);
    else
        emit openWanted(text);
}

void FavouritesPanel::runCurrent(bool askParameters)
{
    int kind = 0;
    QString program;
    if (!current(kind, program) || kind != FavouriteTree::Programs)
        return;
    QStringList arguments;
    if (askParameters) {
        const QString selected = m_document.selectedText().trimmed();
        const QString folder = m_document.fileName().isEmpty() ? QString() : QFileInfo(m_document.fileName()).absolutePath();
        // The selection is tried as a name beside the document: notes.txt selected in
        // /home/a/b.txt becomes /home/a/notes.txt. With no document file it is resolved against
        // the process's working folder.
        const QString asPath = QFileInfo(folder.isEmpty() ? selected : folder + QLatin1Char('/') + selected).absoluteFilePath();
        if (!selected.isEmpty() && QFileInfo(asPath).isFile()) {
            arguments << asPath; // a selected file name runs at once
        } else {
            QString proposal = selected.isEmpty() ? m_document.fileName() : selected;
            bool ok = false;
            const QString answer = withoutQuotes(askForText(filled(nrv::texts().general(126), {QFileInfo(program).fileName()}),
                                                            nrv::texts().general(127), proposal, ok, -1, -1));
            // Cancelling or clearing the answer starts nothing; a start without parameters goes
            // through runCurrent(false).
            if (!ok || answer.isEmpty())
                return;
            // The answer is split into arguments as a shell would, but no shell runs it.
            arguments = QProcess::splitCommand(answer);
        }
    }
    startProgram(program, arguments);
}

void FavouritesPanel::startProgram(const QString& program, const QStringList& arguments)
{
    // Stays empty without a document file; the home folder used below is an argument for the
    // opener and does not replace this one.
    const QString folder = m_document.fileName().isEmpty() ? QString() : QFileInfo(m_document.fileName()).absolutePath();
    QStringList given = arguments;
    // The desktop's opener has nothing to open by itself: started bare it opens the document's
    // folder (the home folder without one), as a file manager started bare shows one.
    if (given.isEmpty() && QFileInfo(program).fileName() == QStringLiteral("xdg-open"))
        given << (folder.isEmpty() ? QDir::homePath() : folder);
    if (!nrv::launcher().startDetached(program, given, folder))
        nrv::messages().showInfo(nrv::texts().message(2) + QStringLiteral("\r\n") + program, MessageLevel::Warning, {.asDialog = true});
}

// Works on the groups of programs and links; on other nodes it changes nothing. An answer given by
// the caller is used as it is, without the trimming a typed address gets.
void FavouritesPanel::addUnderCurrent(const QString& answer)
{
    int kind = 0;
    QString text;
    if (!current(kind, text))
        return;
    FavouriteLists lists = m_store.lists();
    QString entry = answer;
    if (kind == -FavouriteTree::Programs) {
        if (entry.isEmpty())
            entry = selectOpenFile(window(), QStringLiteral("/usr/bin"), QString(), QString());
        // addProgram takes its own copy of the lists and stores it. The return is needed: going on
        // to the store below would write the copy taken above, which lacks the new program.
        addProgram(entry);
        return;
    } else if (kind == -FavouriteTree::Links) {
        if (entry.isEmpty()) {
            bool ok = false;
            entry = askForText(nrv::texts().general(147),
                               filled(nrv::texts().general(149), {QStringLiteral("\n"), QStringLiteral("http://"), QStringLiteral("www.")}),
                               m_document.selectedText(), ok, -1, -1)
                        .trimmed();
            if (!ok)
                return;
        }
        if (entry.isEmpty() || lists.links.contains(entry))
            return;
        lists.links.append(entry);
    } else {
        return;
    }
    m_store.store(lists);
    reload();
}

void FavouritesPanel::changeCurrent()
{
    int kind = 0;
    QString old;
    // Reopen entries have to be stopped here, because further down whatever is neither a program
    // nor a link is looked up among the files and folders.
    if (!current(kind, old) || kind <= 0 || kind == FavouriteTree::Reopen)
        return;
    bool ok = false;
    QString answer = askForText(QStringLiteral("Módosítás"), QString(), old, ok, -1, -1).trimmed();
    if (!ok || answer.isEmpty())
        return;
    // A folder stays a folder.
    if (FavouriteTree::isFolder(old) && !answer.endsWith(QLatin1Char('/')))
        answer += QLatin1Char('/');
    FavouriteLists lists = m_store.lists();
    QStringList& list = kind == FavouriteTree::Programs ? lists.programs : kind == FavouriteTree::Links ? lists.links : lists.dirFiles;
    // The new text takes the old one's place in the order. If the list no longer holds the old
    // text, nothing is stored.
    const qsizetype at = list.indexOf(old);
    if (at < 0)
        return;
    list[at] = answer;
    m_store.store(lists);
    reload();
}

void FavouritesPanel::removeCurrent()
{
    int kind = 0;
    QString text;
    // The same path can be in the reopen list and among the favourites. Without the test for
    // Reopen, removing it from the reopen node would take it out of the favourites.
    if (!current(kind, text) || kind <= 0 || kind == FavouriteTree::Reopen)
        return;
    FavouriteLists lists = m_store.lists();
    QStringList& list = kind == FavouriteTree::Programs ? lists.programs : kind == FavouriteTree::Links ? lists.links : lists.dirFiles;
    if (!list.removeOne(text))
        return;
    m_store.store(lists);
    reload(); // a group left empty goes with its last entry
}

void FavouritesPanel::showMenu(const QPoint& at)
{
    int kind = 0;
    QString text;
    if (!current(kind, text))
        return;
    QMenu menu;
    const auto add = [&](const QString& caption, std::function<void()> run, bool bold = false) {
        QAction* a = menu.addAction(caption, this, std::move(run));
        if (bold) {
            QFont f = a->font();
            f.setBold(true);
            a->setFont(f);
        }
    };
    const bool folder = FavouriteTree::isFolder(text);
    switch (kind) {
    case FavouriteTree::RemoteGroup:
        add(
            QStringLiteral("Megnyitás"), [this] { openCurrent(false); }, true);
        break;
    case FavouriteTree::LocalGroup:
    case FavouriteTree::Reopen:
        // A folder gets no plain opening, so the file panel's item is the bold one there.
        if (!folder)
            add(
                QStringLiteral("Megnyitás"), [this] { openCurrent(false); }, true);
        add(
            QStringLiteral("Megnyitás Állománykezelőben"), [this] { openCurrent(true); }, folder);
        add(QStringLiteral("Megnyitás a rendszer fájlkezelőjében"), [text] { revealInFileManager(text); });
        break;
    case FavouriteTree::Programs:
        add(
            QStringLiteral("Futtatás"), [this] { runCurrent(false); }, true);
        add(QStringLiteral("Paraméteres futtatás"), [this] { runCurrent(true); });
        break;
    case FavouriteTree::Links:
        add(
            QStringLiteral("Alapértelmezett"), [this] { openLink(false); }, true);
        add(QStringLiteral("Belső (szerkesztő)"), [this] { openLink(true); });
        add(QStringLiteral("Belső"), [this] { openLink(true); });
        break;
    case -FavouriteTree::Programs:
    case -FavouriteTree::Links:
        add(
            QStringLiteral("Új"), [this] { addUnderCurrent(); }, true);
        break;
    default:
        break;
    }
    // A positive kind is an entry, which can be copied. Reopen entries get no change or remove
    // item, matching the refusal in changeCurrent and removeCurrent.
    if (kind > 0) {
        add(QStringLiteral("Másolás vágólapra"), [text] { setClipboardText(text); });
        if (kind != FavouriteTree::Reopen) {
            menu.addSeparator();
            add(QStringLiteral("Módosítás"), [this] { changeCurrent(); });
            add(QStringLiteral("Törlés"), [this] { removeCurrent(); });
        }
    }
    // Groups other than those of programs and links add no items, and then no menu opens. The
    // point comes in the coordinates of the tree's viewport, so it is mapped to the screen from
    // there.
    if (!menu.isEmpty())
        menu.exec(m_tree->viewport()->mapToGlobal(at));
}
