/*
 * Turns timer ticks and commands into backup jobs and books their results. createBackups() goes
 * through the tabs, asks BackupPlan whether each is wanted, takes a slot and hands a request to
 * the pool; finished() frees the slot, logs the outcome and reports idle when no job is left. The
 * changed marks link the two with the editors: edits set them, normal backups clear them. start()
 * must run before the timers do anything, and the stop flag ends the work for good.
 */
#include "documents/backup/BackupService.h"

#include <QDir>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

#include "core/ProcessFlags.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "core/operations/Operations.h"
#include "documents/model/DocProperties.h"
#include "documents/model/Document.h"
#include "documents/model/DocumentRegistry.h"
#include "documents/view/DocumentTab.h"
#include "documents/view/DocumentTabs.h"
#include "editor/control/DocEditor.h"
#include "utils/AtomicFile.h"

namespace {
// A timer's interval of a setting in minutes: counted in 64 bits and held to what a timer takes,
// so that a long interval (30 days) still runs rather than stopping the timer.
int timerInterval(Setting s, int fallback)
{
    // Zero or a negative number gives the fallback, so 0 with a fallback of 10 becomes 600,000 ms.
    // The limit applies before the multiplication: 43,200 minutes would make 2,592,000,000 ms,
    // more than an int holds.
    const qint64 m = nrv::settings().integer(s);
    return int(std::min<qint64>(m > 0 ? m : fallback, BackupService::kMaxIntervalMinutes) * 60000);
}
} // namespace

BackupService::BackupService(DocumentTabs& tabs, DocProperties& rows, QObject* parent) : QObject(parent), m_tabs(tabs), m_rows(rows)
{
    qRegisterMetaType<BackupResult>();
    // As many threads as slots, so a job that got a slot does not have to queue behind the others.
    m_pool.setMaxThreadCount(BackupSlots::kCount);
    m_pool.setThreadPriority(QThread::IdlePriority);
    // Off until the settings are read.
    m_backupTimer.setInterval(10000);
    m_lastTimer.setInterval(10000);
    connect(&m_backupTimer, &QTimer::timeout, this, &BackupService::backupTick);
    connect(&m_lastTimer, &QTimer::timeout, this, &BackupService::lastCopyTick);
    trackDocuments();
}

BackupService::~BackupService()
{
    // The jobs work with this object's store and stop flag, so they must end before the members
    // go. The pool's own destructor would wait too late: m_stop is declared after the pool and is
    // destroyed before it.
    m_stop = true;
    m_pool.waitForDone();
}

void BackupService::trackDocuments()
{
    DocumentRegistry& registry = m_tabs.documents();
    connect(&m_tabs, &DocumentTabs::editorCreated, this, [this, &registry](DocEditor* e) {
        Document* d = nullptr;
        for (Document* candidate : registry.documents())
            if (candidate->editors().contains(e))
                d = candidate;
        if (!d)
            return;
        // A document counts as changed from its first editor on. That alone starts no timed
        // backup, since BackupPlan also wants it modified.
        m_changed[d] = true;
        connect(e, &DocEditor::textChanged, this, [this, doc = QPointer<Document>(d)] {
            // The text also changes when a document is loaded or undone to its saved state; only a
            // change that leaves it modified sets the mark.
            if (doc && doc->isModified())
                m_changed[doc.data()] = true;
        });
    });
    // The key is a bare address, which a later document could get again, so the entry goes with
    // its document.
    connect(&registry, &DocumentRegistry::closed, this, [this](Document* d) { m_changed.remove(d); });
}

bool BackupService::changedSinceBackup(const Document* document) const
{
    return m_changed.value(document, false);
}

void BackupService::start()
{
    // The root comes first, because load() looks for the index below it.
    m_store.setRoot(BackupStore::rootFromSetting(nrv::settings().text(Setting::BackupDir)));
    m_store.load();
    setTimers();
    removeLeftoverCopies(m_store.root());
}

QFuture<int> BackupService::removeLeftoverCopies(const QString& root)
{
    // A backup cut off mid-write (the program killed) leaves its hidden partial copy beside the
    // backups; nothing else ever removes it. Off the window's thread: the root may hold many folders.
    return QtConcurrent::run([root] {
        const QDir dir(root);
        // QDir takes an empty path as the working directory, so without this test the removal
        // would run there.
        if (root.isEmpty() || !dir.exists())
            return 0;
        // A copy still being written holds its lock and stays.
        int removed = AtomicFile::removeStaleTemporariesIn(root);
        for (const QString& folder : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            removed += AtomicFile::removeStaleTemporariesIn(dir.filePath(folder));
        return removed;
    });
}

void BackupService::setTimers()
{
    const Settings& s = nrv::settings();
    bool anyOwn = false;
    // One file that asks for its own timed backups is enough to run the timer, even with the
    // general setting off. createBackups() then sorts out the other files at each tick.
    for (const QStringList& row : m_rows.rows())
        anyOwn = anyOwn || row.value(DocProperties::ColAutoBackup) == QLatin1String("1");
    m_backupTimer.stop();
    m_backupTimer.setInterval(timerInterval(Setting::BackupInterval, 10));
    if (s.text(Setting::BackupAutobackup) == QLatin1String("1") || anyOwn)
        m_backupTimer.start();
    m_lastTimer.stop();
    m_lastTimer.setInterval(timerInterval(Setting::BackupCreateLastInterval, 5));
    if (s.text(Setting::BackupCreateLast) == QLatin1String("1"))
        m_lastTimer.start();
}

void BackupService::backupTick()
{
    if (!nrv::closingFlag)
        createBackups({-1, QString(), true, BackupPlan::Kind::Normal});
}

void BackupService::lastCopyTick()
{
    if (!nrv::closingFlag)
        createBackups({-1, QString(), true, BackupPlan::Kind::LastCopy});
}

void BackupService::logFor(const QString& file, const QString& text, BackupLog::Outcome outcome)
{
    m_log.add(file + QStringLiteral(": ") + text, outcome);
}

// A tab number past the end starts no backup: with 3 tabs and run.tab 5 the loop would go from 5
// to 2. Problems with one tab are logged and the others still get their turn.
void BackupService::createBackups(const Run& run)
{
    if (m_tabs.count() == 0 || m_stop)
        return;
    const Settings& s = nrv::settings();
    BackupPlan::Settings plan;
    plan.autoBackup = s.text(Setting::BackupAutobackup) == QLatin1String("1");
    plan.createLast = s.text(Setting::BackupCreateLast) == QLatin1String("1");
    plan.exceptions = s.text(Setting::BackupExceptions);

    const int first = run.tab < 0 ? 0 : run.tab;
    const int last = run.tab < 0 ? m_tabs.count() - 1 : qMin(run.tab, m_tabs.count() - 1);
    for (int i = first; i <= last; ++i) {
        if (nrv::closingFlag)
            return;
        DocumentTab* tab = m_tabs.tab(i);
        if (!tab)
            continue;
        Document* d = tab->document();
        BackupRequest request;
        request.kind = run.kind;
        request.comment = run.comment;
        request.announce = !run.timed;
        BackupPlan::DocumentState state;
        if (!d) {
            // A tab not read yet: its file as it is on disk.
            request.file = tab->file();
            if (request.file.isEmpty() || !QFileInfo(request.file).isFile())
                continue;
            request.fromFile = true;
            // Marked as changed but not modified: a timed run therefore passes over a tab not read
            // yet, while a commanded one copies its file.
            state = {true, true, false, m_rows.cell(request.file, DocProperties::ColAutoBackup) == QLatin1String("1")};
        } else {
            request.file = d->path();
            if (!d->hasFile()) {
                logFor(request.file, nrv::texts().message(164), BackupLog::Error);
                continue;
            }
            state = {true, changedSinceBackup(d), d->isModified(),
                     m_rows.cell(request.file, DocProperties::ColAutoBackup) == QLatin1String("1")};
        }
        bool wanted = false;
        switch (run.kind) {
        case BackupPlan::Kind::Normal:
            wanted = BackupPlan::wantsNormal(state, run.timed, plan, request.file);
            break;
        case BackupPlan::Kind::LastCopy:
            wanted = BackupPlan::wantsLastCopy(state, run.timed, plan, request.file);
            break;
        case BackupPlan::Kind::ForCompare:
            wanted = true;
            break;
        }
        if (!wanted)
            continue;

        const bool lastCopy = run.kind == BackupPlan::Kind::LastCopy;
        // A copy for comparison takes its slot as a normal backup does, so the two exclude each
        // other for the same file.
        const int slot = m_slots.take(request.file, lastCopy);
        // A commanded backup that cannot start says why; a timed one only logs it.
        if (slot == BackupSlots::Running) {
            logFor(request.file, nrv::texts().message(20), BackupLog::Warning);
            if (!run.timed)
                emit information(nrv::texts().message(20), 2);
            continue;
        }
        if (slot == BackupSlots::Full) {
            const QString full = nrv::texts().message(152).replace(QStringLiteral("%s"), QString::number(BackupSlots::kCount));
            logFor(request.file, full, BackupLog::Error);
            if (!run.timed)
                emit information(full, 3);
            continue;
        }
        request.slot = slot;
        if (!request.fromFile) {
            BackupJob::takeDocument(request, *d);
            request.document = d;
            // Cleared when the document's state is taken, so that an edit made while the copy is
            // written marks it again. Last copies leave the mark, or they would keep the next
            // timed normal backup from running.
            if (run.kind == BackupPlan::Kind::Normal)
                m_changed[d] = false;
        }
        // Kept under the slot number, by which finished() finds the operation and ends it.
        if (run.kind == BackupPlan::Kind::ForCompare)
            m_operations.insert(slot, nrv::operations().begin(QStringLiteral("Táskába mentés (A későbbi összefésüléshez)")));
        ++m_running;
        m_pool.start(new BackupJob(m_store, std::move(request), m_stop, this, [this](const BackupResult& r) { finished(r); }));
    }
}

// The slot, the operation and the count are settled in every case, also when the program is
// closing; only the messages and marks are left out then. An error is reported apart from the
// written copy, so one result can bring both.
void BackupService::finished(const BackupResult& r)
{
    m_slots.release(r.request.slot);
    if (const auto op = m_operations.find(r.request.slot); op != m_operations.end()) {
        nrv::operations().end(op.value());
        m_operations.erase(op);
    }
    --m_running;
    if (!r.closing && !nrv::closingFlag) {
        const QString& file = r.request.file;
        if (r.identical) {
            emit information(nrv::texts().general(177), 1);
            logFor(file, nrv::texts().general(177), BackupLog::Warning);
            // The document may have been closed while the job ran. Looking for it among the open
            // ones keeps its removed entry from coming back.
            for (Document* d : m_tabs.documents().documents())
                if (d == r.request.document)
                    m_changed[d] = false;
        } else if (r.written) {
            logFor(file, r.target, BackupLog::Success);
            if (r.request.announce)
                emit information(QStringLiteral("Biztonsági mentés elkészült: ") + QDir::toNativeSeparators(r.target), 1);
        }
        if (!r.error.isEmpty()) {
            logFor(file, r.error, BackupLog::Error);
            emit information(file + QStringLiteral(": ") + r.error, 3);
        }
    }
    if (m_running == 0)
        emit idle();
}

// The flag goes up first, so that no new run starts and workers can see it. This does not wait for
// them; the destructor does.
void BackupService::shutdown()
{
    m_stop = true;
    m_backupTimer.stop();
    m_lastTimer.stop();
    m_store.save();
}
