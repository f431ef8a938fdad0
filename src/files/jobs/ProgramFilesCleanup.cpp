/*
 * Lets the user choose cleanups on a popup page and runs them in two stages. The constructor
 * registers the page and the menu command; saving the page turns the boxes into a flag string and
 * queues run(). Work that touches open documents, own locks or tabs is done there at once on the
 * main thread, then the rest goes to a background job that sees only copies. Its end step, back on
 * the main thread, takes over the reopen list, enables the command again and reports the total of
 * both stages.
 */
#include "files/jobs/ProgramFilesCleanup.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>
#include <memory>

#include "core/Services.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/messages/DisplayTextRules.h"
#include "core/messages/Messages.h"
#include "core/LoadedFiles.h"
#include "core/settings/Settings.h"
#include "core/windows/PopupWindows.h"
#include "documents/backup/BackupStore.h"
#include "documents/save/ClosingLogic.h"
#include "documents/window/DocumentWorkspace.h"
#include "core/jobs/FileJobRunner.h"
#include "files/jobs/FileJobWork.h"

namespace {
// One check box of the page. The name becomes its object name, by which the save step finds the
// box again, so it must be unique in the table; caption and hint hold UTF-8 text.
struct Box
{
    const char* name;
    const char* caption;
    const char* hint;
};
// The order is a contract: the box at index i decides the flag at index i. A fifth entry would
// also need the limit of 4 in flagsOf() raised, or its box would have no effect.
const Box kBoxes[] = {
    {"chk_pc1", "Korábbi \"lock\" maradvány állományok eltávolítása",
     "Az előzményekben szereplő, most nem megnyitott dokumentumok mellett maradt zárolási állományok törlése"},
    {"chk_pc2", "Munkakörnyezet elérhetetlen hivatkozásainak törlése",
     "A betöltött állományok listájából a már nem létező állományok kihagyása"},
    {"chk_pc3", "Újranyit menüpont elérhetetlen hivatkozásainak törlése", "Az Előzmények menüből a már nem létező állományok eltávolítása"},
    {"chk_pc4", "Üres biztonsági mentések eltávolítása", "A biztonsági mentések üres könyvtárainak törlése"},
};
} // namespace

ProgramFilesCleanup::ProgramFilesCleanup(PopupWindows& popups, ActionRegistry& actions, DocumentWorkspace& documents, FileJobRunner& jobs,
                                         QObject* parent)
    : QObject(parent), m_popups(popups), m_actions(actions), m_documents(documents), m_jobs(jobs)
{
    const auto fileCommands = actions.forArea<Area::Files>();
    PopupWindows::Page page;
    page.size = QSize(405, 190);
    page.modal = true;
    page.helpKey = QStringLiteral("programfilescleaning");
    page.make = [](QWidget* parent) {
        auto* w = new QWidget(parent);
        auto* lay = new QVBoxLayout(w);
        lay->setContentsMargins(0, 0, 0, 0);
        for (const Box& b : kBoxes) {
            auto* box = new QCheckBox(QString::fromUtf8(b.caption), w);
            box->setObjectName(QLatin1String(b.name));
            box->setToolTip(QString::fromUtf8(b.hint));
            box->setChecked(true);
            lay->addWidget(box);
        }
        lay->addStretch(1);
        return w;
    };
    page.save = [this](QWidget* w) {
        QList<bool> checked;
        for (const Box& b : kBoxes)
            checked << w->findChild<QCheckBox*>(QLatin1String(b.name))->isChecked();
        // After the window has closed: the job's end step may show a message.
        QMetaObject::invokeMethod(
            this, [this, flags = flagsOf(checked)] { run(flags); }, Qt::QueuedConnection);
    };
    popups.setPage(kPage, std::move(page));
    fileCommands.handle(cmd::mi_programfilescleaning, this, [this] { open(); });
}

QString ProgramFilesCleanup::flagsOf(const QList<bool>& checked)
{
    // Missing entries count as checked: an empty list gives "111111111", and {true, false, true,
    // true} gives "101111111". Entries past the fourth are ignored.
    QString flags(9, QLatin1Char('1'));
    for (int i = 0; i < 4 && i < checked.size(); ++i)
        if (!checked.at(i))
            flags[i] = QLatin1Char('0');
    return flags;
}

void ProgramFilesCleanup::open()
{
    m_popups.exec(kPage, frame::cleanCaption(m_actions.text(cmd::mi_programfilescleaning)));
}

void ProgramFilesCleanup::run(const QString& flags)
{
    Operations::Start listed;
    listed.group =
        m_actions.contains(cmd::menu::mi_progfiles) ? frame::cleanCaption(m_actions.menuTitle(cmd::menu::mi_progfiles)) : QString();
    listed.text = m_actions.contains(cmd::mi_programfilescleaning) ? frame::cleanCaption(m_actions.text(cmd::mi_programfilescleaning))
                                                                   : QStringLiteral("Program állományok karbantartása");
    listed.path = flags;
    listed.askBeforeStop = false;

    FileJobs::CleanupInput input;
    input.which = flags;
    // The input's other lists stay empty, since the steps for the first two flags run below on
    // this thread; the worker gets the reopen entries and the backup root.
    input.reopenFiles = m_documents.reopen().list().entries();
    // The backup root folder as the setting names it at the time of the run.
    input.backupRoot = BackupStore::rootFromSetting(nrv::settings().text(Setting::BackupDir));
    // Lock files are removed here, on the main thread that owns the list of own locks; only
    // those that exist are listed. Another user's lock always stays.
    QStringList removedHere;
    if (flags.startsWith(QLatin1Char('1'))) {
        // Open documents are passed over below, because their locks may still be in use.
        const QStringList open = m_documents.documents().paths();
        const QString pattern = nrv::settings().text(Setting::ProgramLockFile);
        for (const QString& file : m_documents.history().fileNames()) {
            if (file.isEmpty() || open.contains(file) || !QFileInfo::exists(DocLocks::lockFileName(file, pattern)))
                continue;
            QString lock;
            m_documents.locks().own().remove(file, true, lock);
            if (!lock.isEmpty())
                removedHere << lock;
        }
    }
    // The loaded files are the open tabs: a missing file's tab closes as its own close would,
    // asking first when it holds changes, and stays when the user keeps it.
    if (flags.mid(1, 1) == QLatin1String("1")) {
        ClosingLogic closing(m_documents.documents(), m_documents.dialogs());
        for (const QString& file : loadedFileList()) {
            if (QFileInfo::exists(file))
                continue;
            // A file with a tab goes through closing, and a refusal there also keeps it out of the
            // removed list; one that is listed without a tab is just dropped from the loaded
            // files.
            if (m_documents.documents().find(file)) {
                if (!closing.closeFile(file, true))
                    continue;
            } else {
                removeLoadedFile(file);
            }
            removedHere << file;
        }
    }
    // Once at a time.
    m_actions.setEnabled(cmd::mi_programfilescleaning, false);
    // The job may outlive this object; the guard is null then, and the end step returns before
    // touching a member.
    QPointer<ProgramFilesCleanup> self(this);
    // Shared by the worker and the end step, because the job hands on just the outcome while the
    // reopen list and its changed mark must travel too.
    auto result = std::make_shared<FileJobs::CleanupResult>();
    m_jobs.runListed(
        listed,
        [input, removedHere, result](const FileJobs::StopCheck& stop) {
            *result = FileJobs::cleanProgramFiles(input, stop);
            // Main-thread removals come first, and the final message counts the joined list: 2
            // locks and 1 tab here plus 3 worker lines give 6.
            result->outcome.resultLines = removedHere + result->outcome.resultLines;
            return result->outcome;
        },
        [self, result](const FileJobs::Outcome& outcome) {
            if (!self)
                return;
            self->m_actions.setEnabled(cmd::mi_programfilescleaning, true);
            if (result->reopenFilesChanged) {
                ReopenMenus& reopen = self->m_documents.reopen();
                reopen.list().setEntries(result->reopenFiles);
                reopen.refresh(false);
            }
            nrv::messages().showInfo(
                QStringLiteral("Program állományok karbantartása: %1 elem eltávolítva.").arg(outcome.resultLines.size()),
                MessageLevel::Information);
        });
}
