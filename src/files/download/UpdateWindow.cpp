/*
 * Shows an offered release and carries out its installation. offer() resets the dialog and loads
 * the release page, and the update button leads to startInstall(), which downloads the package and
 * its signature on a worker thread and lets ProgramUpdate install them. The result is queued back
 * to the main thread, where installDone() shows it and decides whether the close button becomes a
 * restart button. m_busy is set from the start of the worker until installDone(), and m_offer has
 * to stay the same during that time because the package's path is derived from it.
 */
#include "files/download/UpdateWindow.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>

#include "core/ProcessFlags.h"
#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "core/messages/Messages.h"
#include "core/operations/Operations.h"
#include "core/routines/HttpQueries.h"
#include "core/settings/Settings.h"
#include "platform/HttpRequests.h"
#include "utils/TextPlaces.h"

namespace {
// A signature is a line of base64: a server that sends more is cut off.
constexpr qint64 kSignatureBound = 64 * 1024;

QString updateFolder()
{
    // The package is downloaded and unpacked here, and the backups get a subfolder named after the
    // version.
    return ProgramFolders::dataPath(QStringLiteral("Update"));
}

QString windowServerBase()
{
    const QString s = nrv::settings().text(Setting::UpdateServer).trimmed();
    return s.isEmpty() ? nrv::settings().defaultText(Setting::UpdateServer) : s;
}
} // namespace

UpdateWindow::UpdateWindow(const QString& checkCaption, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmupdate"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowTitle(nrv::texts().word(70));
    resize(466, 525);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { emit helpRequested(QStringLiteral("update")); });
    const auto& t = nrv::texts();

    // The stack numbers its pages in the order they are added, and setCurrentIndex() and page()
    // rely on those numbers, so the three blocks below must keep their order.
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pgmain"));

    // Page 0: the release page and the installation's settings.
    auto* release = new QWidget;
    auto* rl = new QVBoxLayout(release);
    auto* title = new QLabel(QStringLiteral("Elérhető új frissítés az alkalmazásból"));
    title->setObjectName(QStringLiteral("lbl_update1"));
    m_release = new QTextBrowser;
    m_release->setObjectName(QStringLiteral("wbupdate"));
    // The server's page is shown as text only: nothing of it is run or fetched.
    m_release->setOpenLinks(false);
    m_update = new QPushButton(t.general(262));
    m_update->setObjectName(QStringLiteral("btnupdate1"));
    auto* group = new QGroupBox(t.word(28));
    group->setObjectName(QStringLiteral("grpupdate1"));
    auto* gl = new QVBoxLayout(group);
    auto* backupRow = new QHBoxLayout;
    m_backup = new QCheckBox(QStringLiteral("Meglévő állományok mentése felülírás előtt ide:"));
    m_backup->setObjectName(QStringLiteral("chk_update1"));
    m_backup->setChecked(nrv::settings().flag(Setting::ProgramBackupWhenUpdate));
    // The "#" leads nowhere; it only makes the label emit linkActivated, which is handled below.
    auto* folderLink = new QLabel(QStringLiteral("<a href=\"#\">(Update)</a>"));
    folderLink->setObjectName(QStringLiteral("lbl_update4"));
    backupRow->addWidget(m_backup);
    backupRow->addWidget(folderLink);
    backupRow->addStretch();
    m_daily = new QCheckBox(checkCaption);
    m_daily->setObjectName(QStringLiteral("chkupdate1"));
    m_daily->setChecked(nrv::settings().integer(Setting::ProgramUpdateAtStart) == 1);
    gl->addLayout(backupRow);
    gl->addWidget(m_daily);
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("lblupdate2"));
    m_status->hide();
    rl->addWidget(title);
    rl->addWidget(m_release, 1);
    rl->addWidget(m_update);
    rl->addWidget(group);
    rl->addWidget(m_status);
    m_pages->addWidget(release);

    // Page 1: the installation's progress and what it did.
    auto* unpack = new QWidget;
    auto* ul = new QVBoxLayout(unpack);
    m_unpackLabel = new QLabel(QStringLiteral("Kicsomagolás"));
    m_unpackLabel->setObjectName(QStringLiteral("lbl_update3"));
    auto* meter = new QProgressBar;
    meter->setObjectName(QStringLiteral("pnunpackmeter"));
    // An empty range turns the bar into a busy indicator without a percentage.
    meter->setRange(0, 0);
    m_log = new QPlainTextEdit;
    m_log->setObjectName(QStringLiteral("mupd"));
    m_log->setReadOnly(true);
    ul->addWidget(m_unpackLabel);
    ul->addWidget(meter);
    ul->addWidget(m_log, 1);
    m_pages->addWidget(unpack);

    // Page 2: a message.
    auto* message = new QWidget;
    auto* ml = new QVBoxLayout(message);
    m_info = new QLabel;
    m_info->setObjectName(QStringLiteral("lblinfo"));
    m_info->setWordWrap(true);
    m_info->setAlignment(Qt::AlignCenter);
    ml->addWidget(m_info, 1);
    m_pages->addWidget(message);

    m_close = new QPushButton(t.word(2));
    m_close->setObjectName(QStringLiteral("btncancel1"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_close);
    layout->addLayout(buttons);

    // One button serves two purposes: after a replaced program it asks for the restart, otherwise
    // it closes. Closing only hides the dialog, so a running worker carries on and its result
    // still reaches installDone().
    connect(m_close, &QPushButton::clicked, this, [this] {
        if (m_restart) {
            emit restartRequested();
            return;
        }
        close();
    });
    connect(m_update, &QPushButton::clicked, this, &UpdateWindow::startInstall);
    // Connected after the box got its first value, so building the window creates no folder. The
    // choice itself is stored only when an installation starts, unlike the daily check below,
    // which is stored at once.
    connect(m_backup, &QCheckBox::toggled, this, [](bool on) {
        if (on)
            QDir().mkpath(updateFolder());
    });
    connect(m_daily, &QCheckBox::toggled, this, [](bool on) { nrv::settings().setInteger(Setting::ProgramUpdateAtStart, on ? 1 : 0); });
    // Following the link also ticks the backup box and creates the subfolder for this version, but
    // it opens the update folder above it. If the desktop cannot open it, the message gives the
    // path instead.
    connect(folderLink, &QLabel::linkActivated, this, [this] {
        const QString folder = updateFolder() + QLatin1Char('/') + QStringLiteral(NORVANE_VERSION);
        QDir().mkpath(folder);
        m_backup->setChecked(true);
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(updateFolder())))
            nrv::messages().showInfo(nrv::texts().message(2) + QStringLiteral("\n") + updateFolder(), MessageLevel::Warning);
    });
}

UpdateWindow::~UpdateWindow() = default;

int UpdateWindow::page() const
{
    return m_pages->currentIndex();
}

QString UpdateWindow::packageFile() const
{
    // Computed from the current offer at each call: startInstall() downloads to this path and
    // installDone() deletes from it.
    return updateFolder() + QLatin1Char('/') + m_offer.fileName;
}

void UpdateWindow::showMessage(const QString& text, bool closeCaption)
{
    if (closeCaption)
        m_close->setText(nrv::texts().word(3));
    m_pages->setCurrentIndex(MessagePage);
    m_info->setText(text);
}

// The window appears at once with a waiting text and turns to the release page when the reply
// comes. Every control an earlier offer or installation may have changed is set back here, because
// the same window is reused.
void UpdateWindow::offer(const ProgramUpdate::Offer& offer, const QString& releaseAddress, bool systemInstall)
{
    m_offer = offer;
    m_restart = false;
    m_backup->setChecked(nrv::settings().flag(Setting::ProgramBackupWhenUpdate));
    m_info->setText(nrv::texts().general(22));
    m_pages->setCurrentIndex(MessagePage);
    m_update->setText(nrv::texts().general(262));
    // For a program installed by the system the window only informs, so there is no button to
    // start an installation.
    m_update->setVisible(!systemInstall);
    // Without a file name there is no path to download to; startInstall() checks the same
    // condition again.
    m_update->setEnabled(!m_offer.fileName.isEmpty());
    m_close->setText(nrv::texts().word(2));
    m_status->hide();
    m_unpackLabel->show();
    m_log->clear();
    if (systemInstall)
        m_release->setPlainText(QString());
    show();
    QPointer<UpdateWindow> self(this);
    HttpRequests::getLater(releaseAddress, httpTimeoutMs(), this, [self, systemInstall](const HttpResult& r) {
        // The reply can come after the window is gone or after an installation has started. In the
        // second case, showing the release page would cover the installation's own display.
        if (!self || self->m_busy)
            return;
        // A failed request gives an empty page but still leads to the release page, so the update
        // can be started without its description.
        QString page = r.ok() ? QString::fromUtf8(r.body) : QString();
        if (systemInstall)
            page = QStringLiteral("<p><b>A program a rendszer csomagkezelőjével lett telepítve: a frissítést is azzal végezd "
                                  "(pl. apt).</b></p>")
                + page;
        self->m_release->setHtml(page);
        self->m_pages->setCurrentIndex(ReleasePage);
        self->raise();
        if (self->m_update->isVisible())
            self->m_update->setFocus();
        emit self->releasePageShown();
    });
}

void UpdateWindow::startInstall()
{
    // A second start during a run would write to the same package file.
    if (m_busy || m_offer.fileName.isEmpty())
        return;
    nrv::settings().setFlag(Setting::ProgramBackupWhenUpdate, m_backup->isChecked());
    // The button stays hidden after a failure too; the next offer() shows it again.
    m_update->hide();
    const QString folder = updateFolder();
    QDir().mkpath(folder);
    const QString package = packageFile();
    const bool backup = m_backup->isChecked();
    if (backup && QFileInfo::exists(package)) {
        // Some platforms do not delete a read-only file, so write permission is given first.
        QFile::setPermissions(package, QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(package);
    }
    // The result of mkpath() is not looked at above; this test covers it, along with an old
    // package that could not be removed.
    if (!QFileInfo(folder).isDir() || (backup && QFileInfo::exists(package))) {
        showMessage(fillPlaces(nrv::texts().message(174),
                               {QStringLiteral("\n\n"), QStringLiteral("\n"), QStringLiteral("\n") + folder + QStringLiteral("\n"),
                                m_offer.fileName}),
                    true);
        emit installFinished(false);
        return;
    }
    m_log->clear();
    m_status->setText(nrv::texts().word(61) + QStringLiteral("..."));
    m_status->show();
    m_busy = true;

    // Settings and paths are read here, on the main thread, and the worker gets copies. A setting
    // changed during the download therefore does not affect this run.
    const QString base = windowServerBase();
    const QString reference = m_offer.reference;
    const QString key = nrv::settings().text(Setting::UpdatePublicKey);
    const int timeout = httpTimeoutMs();
    const QString programFolder = ProgramFolders::dataDir();
    // planInstall compares the package's file names with this one to find out whether the running
    // program is being replaced.
    const QString executable = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // The worker only carries this pointer along. It is tested and used in the queued call on the
    // main thread, where the window lives.
    QPointer<UpdateWindow> self(this);
    // Listed with the running operations, with its progress; a stop ends the download.
    const int operation = nrv::operations().begin(nrv::texts().word(70) + QStringLiteral(": ") + m_offer.fileName);
    QThread* worker = QThread::create([=] {
        // Returning false ends the transfer, on a stop or when the program closes. With 3,000,000
        // of 12,000,000 bytes received the progress is 25; an unknown total leaves it unchanged.
        // The product is formed in 64 bits before the division, so large packages do not overflow
        // it.
        const auto keepGoing = [operation](qint64 received, qint64 total) {
            if (total > 0)
                nrv::operations().setProgress(operation, int(received * 100 / total));
            return !nrv::closingFlag.load() && !nrv::operations().stopRequested(operation);
        };
        QString downloadError;
        ProgramUpdate::InstallResult result;
        const HttpResult got = HttpRequests::get(ProgramUpdate::packageUrl(base, reference), timeout, package, keepGoing);
        // The signature is requested only once the package is on disk. It is kept in memory, and
        // its progress starts again from the beginning under the same operation.
        const HttpResult signature = got.saved
            ? HttpRequests::get(ProgramUpdate::signatureUrl(base, reference), timeout, {.progress = keepGoing, .maxBytes = kSignatureBound})
            : HttpResult();
        if (!got.ok() || !got.saved)
            downloadError = got.errorText.isEmpty() ? QStringLiteral("HTTP %1").arg(got.status) : got.errorText;
        else if (!nrv::closingFlag)
            result = ProgramUpdate::installPackage(package, signature.ok() ? signature.body : QByteArray(), key, programFolder,
                                                   QStringLiteral(NORVANE_VERSION), backup, executable);
        // The operation is finished on the worker itself, so its entry is closed even if the
        // window no longer exists.
        nrv::operations().finish(operation, downloadError.isEmpty() ? result.failures.join(QLatin1Char('\n')) : downloadError,
                                 !downloadError.isEmpty() || !result.ok);
        // The application object is the receiver, because the window may be destroyed before the
        // call runs; the result is then dropped.
        QMetaObject::invokeMethod(
            qApp,
            [self, downloadError, result] {
                if (self)
                    self->installDone(downloadError, result);
            },
            Qt::QueuedConnection);
    });
    // Nobody waits for the thread, so it deletes itself once it has finished.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

void UpdateWindow::installDone(const QString& downloadError, const ProgramUpdate::InstallResult& result)
{
    m_busy = false;
    const auto& t = nrv::texts();
    // After a failed or stopped download, whatever part of the package was saved is removed. The
    // window stays on top of others, so it is closed before the message box opens.
    if (!downloadError.isEmpty()) {
        QFile::remove(packageFile());
        close();
        nrv::messages().showBox(t.message(2) + QStringLiteral("\n") + downloadError, Notice::Warning);
        emit installFinished(false);
        return;
    }
    // This branch also takes an unreadable package, a missing key and a run cut short because the
    // program was closing, as verified is still false in each of them.
    if (!result.verified) {
        // A package that is not the maker's is never unpacked.
        QFile::remove(packageFile());
        showMessage(t.message(2) + QStringLiteral("\n\n") + result.failures.join(QLatin1Char('\n')), true);
        emit installFinished(false);
        return;
    }
    m_status->setText(t.word(163) + QStringLiteral("..."));
    // The work is already over when this page appears, so the label and the busy bar are hidden
    // and only the log remains.
    m_pages->setCurrentIndex(UnpackPage);
    m_unpackLabel->hide();
    findChild<QProgressBar*>(QStringLiteral("pnunpackmeter"))->hide();
    // The log lists the replaced files first, then a blank line, a heading and one line for each
    // failure.
    QStringList lines = result.installed;
    if (!result.failures.isEmpty())
        lines << QString() << t.word(4) + QLatin1Char(':') << result.failures;
    m_close->setText(t.word(10));
    // A restart is offered only when the executable was replaced and nothing failed, so a partly
    // installed update does not prompt for one. Setting m_restart is what changes the effect of
    // the close button.
    if (result.replacesProgram && result.ok) {
        lines << QString() << t.word(5) + QLatin1Char(':') << t.general(176);
        m_restart = true;
        m_close->setText(t.word(164));
    }
    m_log->setPlainText(lines.join(QLatin1Char('\n')));
    emit installFinished(result.ok);
}
