/*
 * Runs the update check and hands an offer to the update window. The menu command and the start of
 * the program both lead to check(), which sends the request and returns; the reply arrives later
 * in answered(). From there it goes to report() as a message or to the single UpdateWindow, which
 * is created at the first offer and reused. The askedByUser flag travels with the request, so each
 * reply is reported in the manner of the check that caused it.
 */
#include "files/download/ProgramUpdates.h"

#include "core/capabilities/Help.h"

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <QWidget>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/messages/Messages.h"
#include "core/panels/ControlTags.h"
#include "core/routines/HttpQueries.h"
#include "core/settings/Settings.h"
#include "files/download/ProgramUpdate.h"
#include "platform/HttpRequests.h"
#include "utils/TextPlaces.h"

namespace {
// What the version check keeps of the server's answer, at most.
constexpr qint64 kCheckAnswerBound = 1024 * 1024;

QString updateServerBase()
{
    // A blank setting counts as unset and gives the default server, so clearing the field does not
    // leave an address without a host.
    const QString s = nrv::settings().text(Setting::UpdateServer).trimmed();
    return s.isEmpty() ? nrv::settings().defaultText(Setting::UpdateServer) : s;
}
} // namespace

ProgramUpdates::ProgramUpdates(ActionRegistry& actions, QWidget* window, QObject* parent)
    : QObject(parent), m_actions(actions), m_window(window)
{
    const auto fileCommands = m_actions.forArea<Area::Files>();
    fileCommands.handle(cmd::mi_testing3, this, [this] { check(true); });
}

ProgramUpdates::~ProgramUpdates()
{
    // The window is a child of m_window and may already have been destroyed with it. The QPointer
    // is null then, and deleting null does nothing.
    delete m_updateWindow.data();
}

QString ProgramUpdates::checkAddress()
{
    // The executable's modification time is sent as the program's date, so copying or touching the
    // file changes what the server is told.
    const QDateTime built = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
    return ProgramUpdate::versionCheckUrl(updateServerBase(), built, QStringLiteral(NORVANE_VERSION), QStringLiteral("hu"));
}

void ProgramUpdates::checkAtStart()
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    // Both sides are compared as text in the form yyyyMMdd, the form in which check() stores the
    // day.
    if (nrv::settings().integer(Setting::ProgramUpdateAtStart) == 1 && nrv::settings().text(Setting::ProgramLastUpdateTry) != today)
        check(false);
}

void ProgramUpdates::check(bool askedByUser)
{
    // The day is stored before the request goes out, so a failed check also counts as today's try.
    // A check asked for by the user likewise replaces that day's automatic one.
    nrv::settings().setText(Setting::ProgramLastUpdateTry, QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    const QString address = checkAddress();
    // The answer is a few lines: a server that sends more is cut off at the bound.
    HttpRequests::getLater(
        address + QStringLiteral("&control=1"), httpTimeoutMs(), this,
        [this, address, askedByUser](const HttpResult& r) {
            answered(address, askedByUser, r.ok(), r.ok() ? QString::fromUtf8(r.body) : QString(),
                     r.ended == HttpResult::Ended::Normally ? QString() : r.errorText);
        },
        kCheckAnswerBound);
}

// Each way out emits checkFinished once, whether the request failed, nothing was offered or the
// window was shown.
void ProgramUpdates::answered(const QString& address, bool askedByUser, bool performed, const QString& body, const QString& reason)
{
    const auto& t = nrv::texts();
    if (!performed) {
        const QString unreachable = fillPlaces(t.message(119), {QUrl(address).host()});
        report(reason.isEmpty() ? unreachable : unreachable + QLatin1Char('\n') + reason, askedByUser);
        emit checkFinished();
        return;
    }
    const ProgramUpdate::Offer offer = ProgramUpdate::readReply(body);
    if (!offer.available) {
        report(t.message(129) + QStringLiteral("\n\n") + t.message(128), askedByUser);
        emit checkFinished();
        return;
    }
    // A visible window is only brought to the front, since offer() would reset its pages and could
    // disturb an installation in progress.
    if (m_updateWindow && m_updateWindow->isVisible()) {
        m_updateWindow->raise();
        m_updateWindow->activateWindow();
        emit checkFinished();
        return;
    }
    if (!m_updateWindow) {
        m_updateWindow = new UpdateWindow(controls::cleanCaption(m_actions.text(cmd::mi_testing3)), m_window);
        connect(m_updateWindow, &UpdateWindow::helpRequested, this, [this](const QString& topic) {
            if (m_help)
                m_help->openPage(topic);
        });
        connect(m_updateWindow, &UpdateWindow::restartRequested, this, [this] {
            // The new program starts only once this one has closed.
            if (!m_window || m_window->close())
                QProcess::startDetached(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
        });
    }
    m_updateWindow->offer(offer, address, ProgramUpdate::installedBySystem(QCoreApplication::applicationDirPath()));
    emit checkFinished();
}

void ProgramUpdates::report(const QString& text, bool askedByUser)
{
    // Only a check the user asked for may interrupt with a box; the automatic one stays in the
    // information bar.
    if (askedByUser)
        nrv::messages().showBox(text, Notice::Information);
    else
        nrv::messages().showInfo(text, MessageLevel::Plain);
}
