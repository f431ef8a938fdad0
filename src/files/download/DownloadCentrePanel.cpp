/*
 * Leads the user through a paged wizard: welcome, component list, progress, downloaded, finished,
 * with a separate page when nothing can be offered. Each network or install step runs on its own
 * thread through one shared helper, and its result returns to the panel's thread, where it fills
 * the widgets and picks the next page. A stop flag and a run number tell a current result from a
 * cancelled or outdated one. Archives that were downloaded but not installed belong to the panel,
 * which deletes them on cancel, on closing and before a new opening.
 */
#include "files/download/DownloadCentrePanel.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

#include "core/ProcessFlags.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "core/operations/Operations.h"
#include "core/panels/InputPanelHost.h"
#include "core/routines/HttpQueries.h"
#include "utils/NumberWords.h"
#include "utils/TextPlaces.h"

namespace {
QLabel* wrappedLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// A blank or whitespace-only setting falls back to the default server, so clearing the field does
// not leave the centre without an address.
QString settingsServer()
{
    const QString s = nrv::settings().text(Setting::UpdateServer).trimmed();
    return s.isEmpty() ? nrv::settings().defaultText(Setting::UpdateServer) : s;
}
} // namespace

// Builds the pages and buttons once; prepare resets them for each opening. The stop flag is
// allocated here already because stopWork dereferences it, and prepare calls stopWork before any
// worker has run.
DownloadCentrePanel::DownloadCentrePanel(InputPanelHost& host, QString folder)
    : InputPanel(host), m_folder(std::move(folder)), m_stop(std::make_shared<std::atomic_bool>(false))
{
    setObjectName(QStringLiteral("pLetoltesek"));
    const TextTables& t = nrv::texts();
    auto* lay = new QVBoxLayout(this);
    // The order of the addWidget calls below fixes the page numbers that showPage, page and back
    // work with, so a page inserted in between shifts those after it.
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pnldown"));
    lay->addWidget(m_pages, 1);

    // 0 welcome
    auto* welcome = new QWidget(m_pages);
    auto* wl = new QVBoxLayout(welcome);
    auto* title = wrappedLabel(QStringLiteral("lbl_down1"), QStringLiteral("Üdvözöllek a Letöltőközpontban!"), welcome);
    QFont big = title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    title->setFont(big);
    wl->addWidget(title);
    m_welcome = wrappedLabel(QStringLiteral("lbl_down2"), QString(), welcome);
    wl->addWidget(m_welcome, 1);
    m_pages->addWidget(welcome);

    // 1 component list
    auto* listPage = new QWidget(m_pages);
    auto* ll = new QVBoxLayout(listPage);
    ll->setContentsMargins(0, 0, 0, 0);
    m_list = new QListWidget(listPage);
    m_list->setObjectName(QStringLiteral("lstdown"));
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    ll->addWidget(m_list, 1);
    // Holds the raw columns of the server's reply; it stays hidden unless developer mode lets the
    // list's context menu show it.
    m_grid = new QTableWidget(0, 6, listPage);
    m_grid->setObjectName(QStringLiteral("sgdown"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->hide();
    ll->addWidget(m_grid, 1);
    m_details = new QPlainTextEdit(listPage);
    m_details->setObjectName(QStringLiteral("memodown"));
    m_details->setReadOnly(true);
    m_details->setMaximumHeight(100);
    ll->addWidget(m_details);
    auto* row = new QHBoxLayout;
    m_all = new QCheckBox(QStringLiteral("Minden ki/be"), listPage);
    m_all->setObjectName(QStringLiteral("chk_upd1"));
    row->addWidget(m_all);
    m_address = new QLineEdit(listPage);
    m_address->setObjectName(QStringLiteral("edtupd1"));
    m_address->setReadOnly(true);
    row->addWidget(m_address, 1);
    m_sizeButton = new QPushButton(listPage);
    m_sizeButton->setObjectName(QStringLiteral("btn_downsize"));
    m_sizeButton->setToolTip(QStringLiteral("Letöltési idő megjelenítése"));
    row->addStretch(1);
    row->addWidget(m_sizeButton);
    ll->addLayout(row);
    m_pages->addWidget(listPage);

    // 2 unreachable or nothing found
    m_pages->addWidget(
        wrappedLabel(QStringLiteral("lbl_down3"),
                     QStringLiteral("Nem érhető el letölthető összetevő.\n\nLehetséges okok:\n"
                                    "- nincs internetkapcsolat, vagy a tűzfal nem engedi a kapcsolódást a letöltőszerverhez;\n"
                                    "- a szerveren jelenleg nincs elérhető összetevő ehhez a programváltozathoz."),
                     m_pages));

    // 3 progress
    auto* progressPage = new QWidget(m_pages);
    auto* pl = new QVBoxLayout(progressPage);
    m_progressLabel = wrappedLabel(QStringLiteral("lbldown4"), t.general(7), progressPage);
    pl->addWidget(m_progressLabel);
    m_progress = new QProgressBar(progressPage);
    m_progress->setObjectName(QStringLiteral("gdown"));
    m_progress->setRange(0, 100);
    pl->addWidget(m_progress);
    m_unpackMeter = new QProgressBar(progressPage);
    m_unpackMeter->setObjectName(QStringLiteral("AbMeter1"));
    // An empty range makes the bar a busy indicator, which suits installing because that step
    // reports labels but no percentage.
    m_unpackMeter->setRange(0, 0);
    m_unpackMeter->hide();
    pl->addWidget(m_unpackMeter);
    pl->addStretch(1);
    m_pages->addWidget(progressPage);

    // 4 downloaded
    m_pages->addWidget(wrappedLabel(
        QStringLiteral("lbl_down6"),
        QStringLiteral("A letöltések befejeződtek.\n\nAz összetevők telepítéséhez kattints a \"Következő\" gombra!"), m_pages));

    // 5 finished
    auto* finishPage = new QWidget(m_pages);
    auto* fl = new QVBoxLayout(finishPage);
    m_finishLabel = wrappedLabel(QStringLiteral("lbldown7"), QString(), finishPage);
    fl->addWidget(m_finishLabel, 1);
    m_openUpdate = new QCheckBox(finishPage);
    m_openUpdate->setObjectName(QStringLiteral("chk_openupdate"));
    m_openUpdate->hide();
    fl->addWidget(m_openUpdate);
    m_pages->addWidget(finishPage);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_back = new QPushButton(QStringLiteral("Vissza"), this);
    m_back->setObjectName(QStringLiteral("btnprev01"));
    m_next = new QPushButton(t.word(42), this);
    m_next->setObjectName(QStringLiteral("btnnext01"));
    m_cancel = new QPushButton(t.word(2), this);
    m_cancel->setObjectName(QStringLiteral("btncancel09"));
    for (QPushButton* b : {m_back, m_next, m_cancel}) {
        // An auto-default button in a dialog can be pressed by Enter when it has the focus; with
        // this off, Enter is left to enterCommand.
        b->setAutoDefault(false);
        b->setMinimumWidth(80);
        buttons->addWidget(b);
    }
    lay->addLayout(buttons);

    connect(m_next, &QPushButton::clicked, this, &DownloadCentrePanel::next);
    connect(m_back, &QPushButton::clicked, this, &DownloadCentrePanel::back);
    connect(m_cancel, &QPushButton::clicked, this, &DownloadCentrePanel::cancel);
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { showDetails(); });
    // Ticking a box changes the item, so this keeps the total size and the Next button in step
    // with the ticks.
    connect(m_list, &QListWidget::itemChanged, this, [this] { showDetails(); });
    connect(m_list, &QListWidget::itemDoubleClicked, this,
            [](QListWidgetItem* item) { item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); });
    connect(m_list, &QWidget::customContextMenuRequested, this, [this] {
        if (nrv::developerMode)
            m_grid->setVisible(!m_grid->isVisible());
    });
    connect(m_all, &QCheckBox::toggled, this, [this](bool on) {
        // Without the blocker each item would run showDetails and add up the sizes again; with 20
        // items that is 20 passes instead of the single one below.
        const QSignalBlocker block(m_list);
        for (int i = 0; i < m_list->count(); ++i)
            m_list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        showDetails();
    });
    connect(m_sizeButton, &QPushButton::clicked, this, &DownloadCentrePanel::showDownloadTime);
}

// Asks a running worker to end but does not wait for it. The flag is shared, so the thread can
// still read it after the panel is gone.
DownloadCentrePanel::~DownloadCentrePanel()
{
    stopWork();
}

// Returns after the dialog has closed. m_finishMark carries the outcome: 0 means the wizard did
// not reach its end, 1 that something failed, 2 that the install step ended without an error, and
// just the last counts as success.
bool DownloadCentrePanel::open(int componentId, const QString& title, const QString& caption)
{
    prepare(componentId, title);
    runOnDialog(caption, QStringLiteral("download-center"), true);
    stopWork();
    return m_finishMark == 2;
}

void DownloadCentrePanel::prepare(int componentId, const QString& title)
{
    // The old worker is told to stop and its leftover archives are deleted before the state is
    // cleared, because m_downloads is the record of which files those are.
    stopWork();
    deletePendingArchives();
    m_componentId = componentId;
    m_finishMark = 0;
    m_rows.clear();
    m_components.clear();
    m_list->clear();
    m_grid->setRowCount(0);
    const TextTables& t = nrv::texts();
    // The title may be a menu caption, so the accelerator mark and the dots are taken off:
    // "&Voices..." becomes "Voices".
    QString shownTitle = title.isEmpty() ? t.general(152) : title;
    shownTitle.remove(QLatin1Char('&'));
    shownTitle.remove(QStringLiteral("..."));
    m_welcome->setText(fillPlaces(t.general(150),
                                  {QStringLiteral("\n  - ") + shownTitle + QStringLiteral("\n\n"), QStringLiteral("\n"),
                                   QStringLiteral("\n\n"), QStringLiteral("\n\n\n")}));
    m_address->setVisible(nrv::developerMode);
    m_grid->setVisible(false);
    m_next->setText(t.word(42));
    // startQuery and refreshTotal may have left Next disabled in an earlier run, so it has to be
    // enabled again for the welcome page.
    m_next->setEnabled(true);
    m_cancel->setText(t.word(2));
    showPage(Welcome);
    setButtons(false, true);
}

int DownloadCentrePanel::page() const
{
    return m_pages->currentIndex();
}

void DownloadCentrePanel::showPage(int page)
{
    m_pages->setCurrentIndex(page);
}

void DownloadCentrePanel::setButtons(bool backShown, bool nextShown)
{
    m_back->setVisible(backShown);
    m_next->setVisible(nextShown);
}

// The current page decides which step starts. While a worker runs the call is ignored, so two
// steps cannot overlap.
void DownloadCentrePanel::next()
{
    if (m_busy)
        return;
    switch (page()) {
    case Welcome:
        startQuery();
        break;
    case ComponentList:
        startDownloads();
        break;
    case Downloaded:
        startInstall();
        break;
    case Finished:
        if (QDialog* d = host().dialog())
            d->close();
        break;
    default:
        if (page() + 1 < Finished)
            showPage(page() + 1);
    }
}

// Going back keeps the loaded components, but Next on the welcome page sends a new query, whose
// answer replaces them.
void DownloadCentrePanel::back()
{
    if (m_busy || page() == Welcome)
        return;
    // The progress page is only a step: back from the list goes to the welcome page.
    const int to = page() == ComponentList || page() == Unreachable ? Welcome : page() - 1;
    showPage(to);
    m_back->setVisible(to != Welcome);
    m_next->setVisible(true);
    // With nothing ticked the list page leaves Next disabled; without this the user would be stuck
    // on the welcome page.
    m_next->setEnabled(true);
}

// The worker is told to stop before the archives go and the dialog closes. On the finished page
// the same button merely closes: m_downloads is empty by then and m_finishMark is not touched, so
// open still reports the result.
void DownloadCentrePanel::cancel()
{
    if (page() == Unreachable)
        m_sizeButton->setProperty("total", 0);
    stopWork();
    deletePendingArchives();
    if (QDialog* d = host().dialog())
        d->close();
}

void DownloadCentrePanel::closing()
{
    // Closing the dialog any other way cancels too: a running transfer stops and archives
    // that were not installed go.
    stopWork();
    deletePendingArchives();
}

// The second name has to match the object name given to the button in the constructor; the same
// holds for escapeCommand.
PanelCommand DownloadCentrePanel::enterCommand(Qt::KeyboardModifiers) const
{
    return {QStringLiteral("btnnext01Click"), QStringLiteral("btnnext01")};
}

PanelCommand DownloadCentrePanel::escapeCommand() const
{
    return {QStringLiteral("btncancel09Click"), QStringLiteral("btncancel09")};
}

// Reads the server and the time-out from the settings at each call, so a changed setting applies
// from the next query or download. Each call makes a new object without a manifest, so installing
// must reuse the one that downloaded.
ComponentTransfers DownloadCentrePanel::transfers() const
{
    return ComponentTransfers(UpdateServer(settingsServer()), m_folder, httpTimeoutMs());
}

// Runs work on a new thread and hands its result to done on the panel's thread. work must not
// touch the panel or its widgets, so callers pass it copies; done also runs after a stop, with
// current false, which gives it the chance to clean up.
template <typename Result>
void DownloadCentrePanel::runWorker(const QString& text,
                                    std::function<Result(const ComponentTransfers::Stop&, const ComponentTransfers::Report&)> work,
                                    std::function<void(const Result&, bool current)> done)
{
    m_busy = true;
    // Each run gets a new flag. Setting the old one back to false would let a worker that was
    // already cancelled carry on.
    m_stop = std::make_shared<std::atomic_bool>(false);
    const int run = ++m_run;
    m_progress->setValue(0);
    auto stopFlag = m_stop;
    QPointer<DownloadCentrePanel> self(this);
    const QString group = QStringLiteral("Letöltőközpont");
    QThread* thread = QThread::create([self, run, stopFlag, text, group, work = std::move(work), done = std::move(done)] {
        RunningOperation operation({group, text, QStringLiteral("pLetoltesek"), QString(), QString(), true});
        const int id = operation.id();
        // Three things can end the work: the panel's own flag, the program closing, and a stop
        // asked for through the list of operations.
        const ComponentTransfers::Stop stop = [stopFlag, id] {
            return stopFlag->load() || nrv::closingFlag.load() || nrv::operations().stopRequested(id);
        };
        const ComponentTransfers::Report report = [self, &operation](const QString& label, int percent) {
            if (percent >= 0)
                operation.setProgress(percent);
            // Widgets may be used on the panel's thread only, so the update is queued there, and
            // the panel is checked again when it arrives. A percentage of -1 or an empty label
            // leaves that widget as it is.
            QMetaObject::invokeMethod(
                self.data(),
                [self, label, percent] {
                    if (!self)
                        return;
                    if (!label.isEmpty())
                        self->m_progressLabel->setText(label);
                    if (percent >= 0)
                        self->m_progress->setValue(percent);
                },
                Qt::QueuedConnection);
        };
        const Result result = work(stop, report);
        operation.setResult(QString(), stop());
        QMetaObject::invokeMethod(
            self.data(),
            [self, run, stopFlag, result, done] {
                if (!self)
                    return;
                // A result counts if no later run has started and this one was not stopped. If run
                // 3 is cancelled and run 4 begins, the late result of run 3 sees m_run at 4, is
                // passed on as not current and leaves m_busy to run 4.
                const bool current = self->m_run == run && !stopFlag->load();
                if (self->m_run == run)
                    self->m_busy = false;
                done(result, current);
                emit self->stepFinished();
            },
            Qt::QueuedConnection);
    });
    // The thread has no parent, so it deletes itself once it has finished.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

void DownloadCentrePanel::startQuery()
{
    m_back->setVisible(true);
    showPage(Progress);
    m_progressLabel->setText(nrv::texts().general(7));
    // Names the page to show once the worker is done; the progress page stands in for it until
    // then.
    m_nextPage = ComponentList;
    setButtons(false, false);
    m_next->setEnabled(false);
    const ComponentTransfers work = transfers();
    const UpdateServer server(settingsServer());
    const int id = m_componentId;
    m_address->setText(server.queryUrl(QStringLiteral("hu"), QStringLiteral(NORVANE_VERSION), id));
    // The transfers object and the component number are copied into the work, so the thread reads
    // nothing from the panel.
    runWorker<ComponentQuery>(
        server.base(),
        [work, id](const ComponentTransfers::Stop&, const ComponentTransfers::Report&) {
            return work.query(QStringLiteral("hu"), QStringLiteral(NORVANE_VERSION), id);
        },
        [this](const ComponentQuery& q, bool current) {
            if (current)
                queryDone(q);
        });
}

// Sorts the answer into three cases: a blank reply warns and closes the centre, a failed query or
// a reply without components shows the unreachable page, and the rest fills the list.
void DownloadCentrePanel::queryDone(const ComponentQuery& q)
{
    const TextTables& t = nrv::texts();
    if (q.reachable && q.reply.trimmed().isEmpty()) {
        nrv::messages().showInfo(t.message(2), MessageLevel::Warning);
        cancel();
        return;
    }
    m_rows = parseComponentRows(q.reply);
    if (!q.reachable || !replyListsComponents(m_rows)) {
        if (!q.error.isEmpty())
            nrv::messages().showInfo(q.error, MessageLevel::Warning);
        showPage(Unreachable);
        setButtons(false, false);
        m_cancel->setText(t.word(10));
        return;
    }
    // The list gets one item per component in this order, and showDetails, ticked and
    // startDownloads rely on the same index in both.
    m_components = componentsOf(m_rows);
    m_grid->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r)
        for (int c = 0; c < 6; ++c)
            m_grid->setItem(r, c, new QTableWidgetItem(m_rows[r].value(c)));
    {
        // Keeps showDetails from running while the list is half filled; it is called once further
        // down instead.
        const QSignalBlocker block(m_list);
        m_list->clear();
        for (const Component& c : std::as_const(m_components)) {
            auto* item = new QListWidgetItem(c.name, m_list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // A component asked for by number comes ticked and ready to download; in the full list
            // the user has to choose.
            item->setCheckState(m_componentId != 0 ? Qt::Checked : Qt::Unchecked);
        }
        m_list->setCurrentRow(0);
    }
    setButtons(true, true);
    showPage(m_nextPage);
    // Comes after the buttons are shown because it also sets whether Next is enabled: with nothing
    // ticked the total is 0 and Next stays disabled.
    showDetails();
    m_list->setFocus();
}

void DownloadCentrePanel::showDetails()
{
    const int row = m_list->currentRow();
    if (row >= 0 && row < m_components.size())
        m_details->setPlainText(m_components[row].details());
    // Runs even without a current row, since the ticks may have changed although the details text
    // has not.
    refreshTotal();
}

// Adds up the sizes of the ticked components from a list of yes or no values in list order.
qint64 DownloadCentrePanel::ticked() const
{
    QList<bool> on;
    for (int i = 0; i < m_list->count(); ++i)
        on.append(m_list->item(i)->checkState() == Qt::Checked);
    return totalSize(m_components, on);
}

// Keeps the total in the button's property, where showDownloadTime reads it. At 0 the size button
// and Next are both disabled and the size text is empty.
void DownloadCentrePanel::refreshTotal()
{
    const qint64 total = ticked();
    m_sizeButton->setProperty("total", total);
    m_sizeButton->setEnabled(total > 0);
    m_next->setEnabled(total > 0);
    m_sizeButton->setText(total > 0 ? sizeToText(0, total) : QString());
}

void DownloadCentrePanel::showDownloadTime()
{
    const qint64 total = m_sizeButton->property("total").toLongLong();
    if (total > 0)
        emit downloadTimeWanted({total});
}

void DownloadCentrePanel::startDownloads()
{
    m_nextPage = Downloaded;
    QList<ComponentDownload> items;
    // Stops at the shorter of the two lists, so an item without a component behind it is not read.
    for (int i = 0; i < m_list->count() && i < m_components.size(); ++i)
        if (m_list->item(i)->checkState() == Qt::Checked)
            items.append({i, m_components[i].serverFile, m_components[i].name, QString(), false, QString()});
    // Leaves before the buttons and the page change, so the list stays usable.
    if (items.isEmpty())
        return;
    setButtons(false, false);
    showPage(Progress);
    // Shared because the manifest that download stores in it is needed again by install; the
    // callback passes the same object on to m_transfers.
    auto work = std::make_shared<ComponentTransfers>(transfers());
    const qint64 total = ticked();
    const bool developer = nrv::developerMode;
    const QString key = nrv::settings().text(Setting::UpdatePublicKey);
    m_address->setText(UpdateServer(settingsServer()).downloadUrl(items.first().serverFile, developer));
    runWorker<QList<ComponentDownload>>(
        items.first().name,
        [work, items, total, developer, key](const ComponentTransfers::Stop& stop, const ComponentTransfers::Report& report) {
            return work->download(items, total, developer, key, stop, report);
        },
        [this, work](const QList<ComponentDownload>& done, bool current) {
            if (!current) {
                // Cancelled after the last transfer ended: what came in goes too.
                for (const ComponentDownload& d : done)
                    if (d.downloaded)
                        QFile::remove(QDir(m_folder).filePath(d.localName));
                return;
            }
            // From here on the panel answers for these archives: pendingArchives finds them
            // through m_downloads until they are installed or deleted.
            m_downloads = done;
            m_transfers = work;
            downloadsDone(done);
        });
}

// Reports the failed items in one message but goes on to the next page all the same, so the
// archives that did arrive can be installed.
void DownloadCentrePanel::downloadsDone(const QList<ComponentDownload>& items)
{
    QStringList failures;
    for (const ComponentDownload& d : items) {
        if (d.downloaded)
            continue;
        // An item that never got a local name, for instance after a manifest error, is listed by
        // its server name instead of a path.
        const QString where = d.localName.isEmpty() ? d.serverFile : QDir(m_folder).filePath(d.localName);
        failures.append(where + (d.error.isEmpty() ? QString() : QStringLiteral(" (") + d.error + QLatin1Char(')')));
    }
    if (!failures.isEmpty()) {
        nrv::messages().showInfo(nrv::texts().message(98) + QLatin1Char('\n') + failures.join(QLatin1Char('\n')), MessageLevel::Error);
        m_finishMark = 1;
    }
    setButtons(false, true);
    m_next->setEnabled(true);
    showPage(m_nextPage);
}

void DownloadCentrePanel::startInstall()
{
    setButtons(false, false);
    // The busy bar takes the place of the percentage bar for this step; installDone swaps them
    // back.
    m_progress->hide();
    m_unpackMeter->show();
    showPage(Progress);
    const std::shared_ptr<ComponentTransfers> work = m_transfers;
    const QList<ComponentDownload> items = m_downloads;
    if (!work) {
        installDone({});
        return;
    }
    // The work holds its own reference to the transfers object and a copy of the items, so it does
    // not depend on the panel's members while it runs.
    runWorker<QStringList>(
        QStringLiteral("telepítés"),
        [work, items](const ComponentTransfers::Stop& stop, const ComponentTransfers::Report& report) {
            return work->install(items, stop, report);
        },
        [this](const QStringList& failures, bool current) {
            if (current)
                installDone(failures);
        });
}

// Shows one message per failure, then the closing page.
void DownloadCentrePanel::installDone(const QStringList& failures)
{
    const TextTables& t = nrv::texts();
    m_downloads.clear(); // installed or refused: the archives are gone either way
    for (const QString& f : failures)
        nrv::messages().showInfo(fillPlaces(t.message(44), f + QStringLiteral("\n\n")) + QStringLiteral("\n\n"), MessageLevel::Error);
    if (!failures.isEmpty())
        m_finishMark = 1;
    m_unpackMeter->hide();
    m_progress->show();
    m_progressLabel->setText(t.general(7));
    m_back->hide();
    // The mark may already be 1 from the download step. If one of three components failed to
    // download and the other two were installed, the run still ends with the error text and open
    // returns false.
    if (m_finishMark == 1) {
        m_finishLabel->setText(fillPlaces(t.general(179), {QStringLiteral("\n\n"), QStringLiteral("\n")}));
    } else {
        m_finishMark = 2;
        m_finishLabel->setText(fillPlaces(t.general(160), {QStringLiteral("\n\n"), QStringLiteral("\n")}));
    }
    m_openUpdate->hide();
    m_next->hide();
    m_cancel->setText(t.word(3));
    showPage(Finished);
}

// Does not wait: the worker notices the flag the next time it asks, and its result then arrives as
// not current. m_busy is cleared at once so the panel can start another step, and repeated calls
// do no harm.
void DownloadCentrePanel::stopWork()
{
    *m_stop = true;
    m_busy = false;
}

// Lists the archives that came in but were not yet installed; failed items are left out.
QStringList DownloadCentrePanel::pendingArchives() const
{
    QStringList list;
    for (const ComponentDownload& d : m_downloads)
        if (d.downloaded)
            list.append(QDir(m_folder).filePath(d.localName));
    return list;
}

void DownloadCentrePanel::deletePendingArchives()
{
    for (const QString& path : pendingArchives())
        QFile::remove(path);
    // Emptied so that a second call, such as closing after cancel, finds nothing to delete.
    m_downloads.clear();
}
