/*
 * Ties each search text to one tab and each running search to a slot. start() takes the slot,
 * prepares the tab and connects the worker, whose signals then fill the tab; finish() frees the
 * slot and the worker at the end. A tab whose slot is still running is not removed, only its
 * search is stopped, so finish() has to run before the tab can go.
 */
#include "search/files/FileSearchResults.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "search/files/FileSearchResultTab.h"
#include "search/files/FileSearchWorker.h"

FileSearchResults::FileSearchResults(QWidget* parent) : QWidget(parent), m_pages(new QTabWidget(this))
{
    m_pages->setObjectName(QStringLiteral("pgsearch"));
    m_pages->setDocumentMode(true);
    m_pages->setTabsClosable(true);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(m_pages);
    connect(m_pages, &QTabWidget::tabCloseRequested, this, [this](int index) { closeTab(index); });
}

FileSearchResults::~FileSearchResults()
{
    for (int slot = 1; slot <= SearchSlots::Count; ++slot)
        if (FileSearchWorker* worker = m_slots.at(slot)) {
            // Disconnected first, so that nothing the worker still sends reaches this
            // half-destroyed object; the wait keeps the thread from outliving it.
            worker->disconnect(this);
            worker->stop();
            worker->wait();
        }
}

int FileSearchResults::count() const
{
    return m_pages->count();
}

FileSearchResultTab* FileSearchResults::activeTab() const
{
    return qobject_cast<FileSearchResultTab*>(m_pages->currentWidget());
}

FileSearchResultTab* FileSearchResults::tabFor(const QString& text)
{
    for (int i = 0; i < m_pages->count(); ++i)
        if (auto* tab = qobject_cast<FileSearchResultTab*>(m_pages->widget(i)); tab && tab->searchText() == text)
            return tab;
    return nullptr;
}

bool FileSearchResults::start(const FileSearchRequest& request)
{
    // Two searches of one text would mix their rows in the same tab. Only the text counts here:
    // other folders or options do not make it a different search.
    if (const int running = m_slots.slotSearching(request.text)) {
        if (FileSearchResultTab* tab = tabFor(request.text))
            m_pages->setCurrentWidget(tab);
        return false;
    }
    auto* worker = new FileSearchWorker(request);
    const int slot = m_slots.take(worker);
    if (slot == 0) {
        // The thread was never started and nothing is connected to it, so it can be deleted at
        // once.
        delete worker;
        return false;
    }
    FileSearchResultTab* tab = tabFor(request.text);
    if (tab) {
        tab->reset();
    } else {
        tab = new FileSearchResultTab(request.text, m_pages);
        m_pages->addTab(tab, QString());
        // Connected only when the tab is made; a reused tab keeps its connections, and a second
        // set would open each chosen row twice.
        connect(tab, &FileSearchResultTab::rowChosen, this,
                [this, tab](int row) { emit rowChosen(tab->model()->row(row), tab->searchText()); });
        connect(tab, &FileSearchResultTab::nextFileWanted, this, [this](bool next) { moveToFile(next); });
    }
    m_pages->setCurrentWidget(tab);
    m_pages->setTabText(m_pages->indexOf(tab), FileSearchWorker::shortCaption(request.text));
    tab->setSlot(slot);
    m_pages->show();

    const QPointer<FileSearchResultTab> target(tab);
    // The worker emits from its own thread and `this` is the context, so these calls are queued
    // and run in the widget's thread, in the order sent: rows arrive before the finish.
    connect(worker, &FileSearchWorker::tabUpdate, this, [this, target](const QString& caption, const QString& hint, const QString& status) {
        if (!target)
            return;
        const int index = m_pages->indexOf(target);
        m_pages->setTabText(index, caption);
        m_pages->setTabToolTip(index, hint);
        target->grid()->setToolTip(hint);
        target->statusBox()->setText(status);
    });
    connect(worker, &FileSearchWorker::rowsFound, this, [target](const QList<FileSearchRow>& rows) {
        if (target)
            target->model()->append(rows);
    });
    connect(worker, &FileSearchWorker::searchFinished, this, [this, target, slot](const QString& report) { finish(target, slot, report); });
    worker->start();
    return true;
}

void FileSearchResults::finish(FileSearchResultTab* tab, int slot, const QString& report)
{
    FileSearchWorker* worker = m_slots.at(slot);
    m_slots.release(slot);
    if (worker) {
        // The signal is sent from inside run(), so the thread may not have returned yet, and a
        // running QThread must not be deleted.
        worker->wait();
        worker->deleteLater();
    }
    if (tab) {
        tab->setSlot(0);
        tab->grid()->setToolTip(QString());
        tab->setReport(report);
    }
    if (!isActiveWindow() && window())
        QApplication::alert(window());
    emit searchEnded();
}

void FileSearchResults::closeTab(int index)
{
    if (index < -1) {
        // The first page is taken until none is left. For a running search, waiting alone is not
        // enough: its finish call is still queued in this thread, so events are processed and the
        // same page is tried again.
        while (m_pages->count() > 0) {
            auto* tab = qobject_cast<FileSearchResultTab*>(m_pages->widget(0));
            if (tab && m_slots.isRunning(tab->slot())) {
                FileSearchWorker* worker = m_slots.at(tab->slot());
                worker->stop();
                worker->wait();
                QCoreApplication::processEvents(); // the finish call that frees the slot
                continue;
            }
            closeTab(0);
        }
        return;
    }
    // Without tabs the current index is -1 too, which the range check below turns away.
    if (index == -1)
        index = m_pages->currentIndex();
    if (index < 0 || index >= m_pages->count())
        return;
    auto* tab = qobject_cast<FileSearchResultTab*>(m_pages->widget(index));
    if (tab && m_slots.isRunning(tab->slot())) {
        m_slots.at(tab->slot())->stop();
        return;
    }
    QWidget* page = m_pages->widget(index);
    // removeTab() only takes the page out of the widget; it still has to be deleted.
    m_pages->removeTab(index);
    delete page;
    // The tab that moved into the gap becomes current. Closing index 2 of three tabs leaves two,
    // so min(2, 1) picks the new last one.
    if (m_pages->count() > 0)
        m_pages->setCurrentIndex(std::min(index, m_pages->count() - 1));
}

bool FileSearchResults::moveToFile(bool next)
{
    FileSearchResultTab* tab = activeTab();
    return tab && isVisible() && tab->moveToFile(next);
}
