/*
 * Offers the backups of missing files through two popup pages: a list of lost files taken from the
 * reopen list, and a question about a single file. The constructor only registers the pages; their
 * widgets are built by the make callbacks. For the list, the reopen entries go through the store's
 * lostWithCopies into fill, and the buttons send their choice to run, which acts on the ticked
 * rows and refills the list. For a single file, offer puts the name into m_missing, which the
 * page's text and buttons read.
 */
#include "documents/backup/BackupOfferPages.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/jobs/FileJobRunner.h"
#include "core/messages/Messages.h"
#include "core/windows/PopupWindows.h"
#include "documents/backup/BackupStore.h"
#include "documents/load/TabOpener.h"
#include "documents/reopen/ReopenMenus.h"

namespace {
QPushButton* button(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}
} // namespace

BackupOfferPages::BackupOfferPages(PopupWindows& popups, const BackupStore& store, ReopenMenus& reopen, TabOpener& opener,
                                   DocumentOpener& files, QObject* parent)
    : QObject(parent), m_popups(popups), m_store(store), m_reopen(reopen), m_opener(opener), m_files(files)
{
    PopupWindows::Page list;
    list.make = [this](QWidget* parent) { return makeListPage(parent); };
    list.showing = [](QWidget* page) {
        // Clearing a tick left from before fires the box's toggled handler, which unticks the rows
        // as well.
        if (auto* all = page->findChild<QCheckBox*>(QStringLiteral("chk_popup1")); all && all->isChecked())
            all->setChecked(false);
    };
    list.size = QSize(440, 240);
    list.helpKey = QStringLiteral("backup");
    popups.setPage(kListPage, std::move(list));

    PopupWindows::Page one;
    one.make = [this](QWidget* parent) { return makeOnePage(parent); };
    one.showing = [this](QWidget* page) {
        // The text is set on showing and not in makeOnePage, since m_missing can differ from one
        // offer to the next.
        QString text = nrv::texts().general(212);
        text.replace(QStringLiteral("%s"), QStringLiteral("\n"));
        page->findChild<QLabel*>(QStringLiteral("lblone1"))->setText(m_missing + QStringLiteral("\n\n") + text);
    };
    one.size = QSize(310, 156);
    one.modal = true;
    one.helpKey = QStringLiteral("backup");
    popups.setPage(kOnePage, std::move(one));
}

QWidget* BackupOfferPages::makeListPage(QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* lay = new QVBoxLayout(page);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(nrv::texts().general(61), page);
    label->setObjectName(QStringLiteral("lbl1"));
    lay->addWidget(label);
    // Set only when the page is built, which is why fill and checkedFiles test it for null.
    m_list = new QListWidget(page);
    m_list->setObjectName(QStringLiteral("lstlasts"));
    lay->addWidget(m_list, 1);
    connect(m_list, &QListWidget::itemClicked, this,
            [](QListWidgetItem* item) { nrv::messages().showInfo(item->data(Qt::UserRole).toString()); });
    connect(m_list, &QListWidget::itemDoubleClicked, this,
            [](QListWidgetItem* item) { item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); });
    auto* row = new QHBoxLayout;
    auto* all = new QCheckBox(QStringLiteral("Mind"), page);
    all->setObjectName(QStringLiteral("chk_popup1"));
    connect(all, &QCheckBox::toggled, this, [this](bool on) {
        for (int i = 0; i < m_list->count(); ++i)
            m_list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    });
    row->addWidget(all);
    row->addStretch(1);
    const struct
    {
        const char* name;
        const char* text;
        Choice choice;
    } buttons[] = {{"btn_open", "Kijelöltek megnyitása", Choice::Open},
                   {"btn_delete", "Kijelöltek törlése", Choice::Forget},
                   {"btn_showexplorer", "Kijelölés fájlkezelőben", Choice::ShowFolders},
                   {"btn_refresh", "Lista frissítése", Choice::Refresh}};
    for (const auto& b : buttons) {
        QPushButton* pb = button(QString::fromUtf8(b.text), b.name, page);
        // Captured by value, because the click comes long after the loop variable is gone.
        const Choice choice = b.choice;
        connect(pb, &QPushButton::clicked, this, [this, choice] { run(choice); });
        row->addWidget(pb);
    }
    lay->addLayout(row);
    return page;
}

QWidget* BackupOfferPages::makeOnePage(QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* lay = new QVBoxLayout(page);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(page);
    label->setObjectName(QStringLiteral("lblone1"));
    label->setWordWrap(true);
    lay->addWidget(label, 1);
    QPushButton* newest = button(QStringLiteral("Legfrissebb mentés megnyitása"), "btn_one1", page);
    QPushButton* browse = button(QStringLiteral("Mentések tallózása"), "btn_one2", page);
    lay->addWidget(newest);
    lay->addWidget(browse);
    connect(newest, &QPushButton::clicked, this, [this] {
        // The copy is looked up again at the click, so one made or removed since the offer counts.
        // The reopen list gets the missing file's own name, not the copy's, and only when a tab
        // did open.
        const QString copy = m_store.latestCopy(m_missing);
        if (!copy.isEmpty() && m_opener.openFile(copy) >= 0)
            m_reopen.add(m_missing);
        if (m_popups.window())
            m_popups.window()->close();
    });
    connect(browse, &QPushButton::clicked, this, [this] {
        // The modal window is closed before the file panel is asked to show the folder.
        const QString folder = m_store.folderPath(m_missing);
        if (m_popups.window())
            m_popups.window()->close();
        if (!folder.isEmpty())
            m_files.showInFilePanel(folder);
    });
    return page;
}

int BackupOfferPages::refill()
{
    return fill(m_store.lostWithCopies(m_reopen.list().entries()));
}

int BackupOfferPages::fill(const QStringList& lost)
{
    if (!m_list)
        return 0;
    m_list->clear();
    for (const QString& file : lost) {
        auto* item = new QListWidgetItem(QFileInfo(file).fileName() + QStringLiteral("  (") + QFileInfo(file).path() + QLatin1Char(')'));
        // The row's text is for reading, such as "a.txt  (C:/docs)"; the click handler and
        // checkedFiles take the full path from here.
        item->setData(Qt::UserRole, file);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A list item shows a check box only once it has a check state, so the flag above would
        // not be enough.
        item->setCheckState(Qt::Unchecked);
        m_list->addItem(item);
    }
    return m_list->count();
}

bool BackupOfferPages::showLostFiles()
{
    // pageWidget is asked before refill, because fill needs the list that building the page sets;
    // without it the count would be 0.
    if (!m_popups.pageWidget(kListPage) || refill() == 0)
        return false;
    return m_popups.show(kListPage, nrv::texts().general(87));
}

void BackupOfferPages::showLostFilesInBackground(FileJobRunner& jobs)
{
    // The files are checked on the disk apart from the window, which may wait on a slow drive.
    auto store = std::make_shared<const BackupStore>(m_store);
    // The entries are taken here, on the calling thread, so the check itself touches neither the
    // reopen menus nor this object.
    const QStringList files = m_reopen.list().entries();
    QPointer<BackupOfferPages> self(this);
    jobs.run(
        {},
        [store, files](const FileJobs::StopCheck&) {
            FileJobs::Outcome found;
            found.resultLines = store->lostWithCopies(files);
            return found;
        },
        [self](const FileJobs::Outcome& found) {
            // This object may have been destroyed while the disk was being checked, hence the
            // guarded pointer. The page is again asked for before fill runs.
            if (self && !found.resultLines.isEmpty() && self->m_popups.pageWidget(kListPage) && self->fill(found.resultLines) > 0)
                self->m_popups.show(kListPage, nrv::texts().general(87));
        });
}

bool BackupOfferPages::offer(const QString& file)
{
    if (file.isEmpty() || m_store.latestCopy(file).isEmpty())
        return false;
    // Must be set before exec, as the page's text and both of its buttons read it.
    m_missing = file;
    m_popups.exec(kOnePage, nrv::texts().general(87));
    return true;
}

QStringList BackupOfferPages::checkedFiles() const
{
    QStringList files;
    for (int i = 0; m_list && i < m_list->count(); ++i)
        if (m_list->item(i)->checkState() == Qt::Checked)
            files << m_list->item(i)->data(Qt::UserRole).toString();
    return files;
}

void BackupOfferPages::run(Choice choice)
{
    // Collected before anything is done, since refill empties the list and the ticks with it.
    const QStringList files = checkedFiles();
    // With 3 rows, 3 ticks give true and 2 give false. The first test keeps an empty list from
    // counting as fully ticked.
    const bool everyOne = !files.isEmpty() && files.size() == m_list->count();
    switch (choice) {
    case Choice::Open:
        for (const QString& file : files)
            m_opener.openFile(file); // a missing file opens as its newest copy
        break;
    case Choice::Forget:
        // Left out of the reopen list, so the next start no longer offers them.
        for (const QString& file : files)
            m_reopen.forget(file);
        break;
    case Choice::ShowFolders:
        for (const QString& file : files)
            if (const QString folder = m_store.folderPath(file); !folder.isEmpty())
                QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
        break;
    case Choice::Refresh:
        break;
    }
    // The box is unticked whatever the choice was, so that it agrees with the fresh rows, which
    // fill makes unticked.
    if (auto* all = m_list->parentWidget()->findChild<QCheckBox*>(QStringLiteral("chk_popup1")))
        all->setChecked(false);
    // Every choice ends with a new look at the disk; for Refresh this is the whole work. The
    // window closes when no lost file is left, or when all rows were ticked for opening, even if
    // some would still be listed.
    const int left = refill();
    if (m_popups.window() && (left == 0 || (choice == Choice::Open && everyOne)))
        m_popups.window()->close();
}
