/*
 * Turns a clicked target and an action name into a launch, a call back into the program or an
 * error message. Unless several actions are offered as a menu, the target goes through resolve,
 * which joins a relative one to the base folder. Addresses meant for the browser or the desktop
 * also pass browsableAddress, whose empty answer means refusal. In openInBrowser and
 * runWithDefaultApplication a refused address or a failed start ends in notOpened.
 */
#include "editor/events/LinkRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/routines/DesktopActions.h"
#include "platform/DesktopLauncher.h"
#include "utils/FileRoutines.h"
#include "utils/WebAddresses.h"

namespace {
QString cutAnchor(const QString& t)
{
    const qsizetype hash = t.indexOf(QLatin1Char('#'));
    return hash < 0 ? t : t.left(hash);
}

void notOpened(const QString& what)
{
    nrv::messages().showInfo(nrv::texts().message(2) + QStringLiteral(" (") + what + QLatin1Char(')'), MessageLevel::Error);
}
} // namespace

LinkRunner::LinkRunner(LinkTargets& targets, const QString& baseFolder) : m_targets(targets), m_base(baseFolder)
{}

QString LinkTargets::browserProgram() const
{
    return defaultBrowserProgram();
}

QString LinkRunner::resolve(const QString& target, bool keepAnchor) const
{
    QString t = target;
    // A web address is never joined to the base folder, and without a base folder a relative
    // target stays relative.
    if (!isWebAddress(t) && !m_base.isEmpty())
        t = absoluteFromBase(t, m_base);
    // The cut applies to web addresses too: "page.htm#top" becomes "page.htm".
    return keepAnchor ? t : cutAnchor(t);
}

QString LinkRunner::browsableAddress(const QString& target)
{
    QString t = target.trimmed();
    if (t.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        t.prepend(QStringLiteral("http://"));
    // A drive path such as "C:/a.htm" parses with the scheme "c", so it fails the scheme test and
    // is caught by the file test below.
    const QUrl url(t, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("file")))
        return url.toString();
    if (QFileInfo(t).isAbsolute() && QFileInfo::exists(t))
        return QUrl::fromLocalFile(t).toString();
    return QString();
}

void LinkRunner::run(const QString& action, const QString& target, bool alt)
{
    if (alt) {
        runWithDefaultApplication(target);
        return;
    }
    if (action.contains(QLatin1Char('|'))) {
        // "nrv_open|nrv_exec" offers two actions; empty parts are dropped, and the target goes
        // along unresolved.
        m_targets.offerActions(action.split(QLatin1Char('|'), Qt::SkipEmptyParts), target);
        return;
    }
    const QString verb = action.isEmpty() ? QStringLiteral("nrv_open") : action;
    // Only nrv_open keeps the "#" part, which openInProgram reads as a line. nrv_exec hands on the
    // raw target below, because runWithDefaultApplication resolves it itself.
    const QString t = resolve(target, verb == QLatin1String("nrv_open"));
    if (verb == QLatin1String("nrv_openwebbrowser"))
        openInBrowser(t);
    else if (verb == QLatin1String("nrv_open"))
        m_targets.openInProgram(t);
    else if (verb == QLatin1String("nrv_openexplorer"))
        revealInFileManager(t);
    else if (verb == QLatin1String("nrv_exec"))
        runWithDefaultApplication(target);
    else
        m_targets.runUserCommand(verb, t);
}

void LinkRunner::openInBrowser(const QString& target)
{
    const QString address = browsableAddress(target);
    if (address.isEmpty()) {
        // Anything else could reach the browser as a switch.
        notOpened(target);
        return;
    }
    const QString browser = m_targets.browserProgram();
    const bool ok =
        browser.isEmpty() ? nrv::launcher().openUrl(QUrl(address)) : nrv::launcher().startDetached(browser, {address}, QString());
    if (!ok)
        notOpened(address);
}

void LinkRunner::runWithDefaultApplication(const QString& target)
{
    const QString t = resolve(target, false).trimmed();
    if (t.isEmpty())
        return;
    bool ok = false;
    const QFileInfo file(t);
    // The scheme must be longer than one letter so that a drive letter does not count as one.
    // "mailto:x" does count, gets no address from browsableAddress and ends in notOpened.
    if (isWebAddress(t) || (!file.isAbsolute() && QUrl(t).scheme().size() > 1)) {
        const QString address = browsableAddress(t);
        ok = !address.isEmpty() && nrv::launcher().openUrl(QUrl(address));
    } else if (file.exists() && file.isFile() && file.isExecutable()) {
        // A program file runs only after the user said yes.
        if (!nrv::messages().confirm(QStringLiteral("Futtatja a programot?\n") + file.absoluteFilePath(), true))
            return;
        ok = nrv::launcher().startDetached(file.absoluteFilePath(), {}, file.absolutePath());
    } else if (file.exists()) {
        // Folders and files that are not executable go to the desktop as file addresses. A path
        // that does not exist matches no branch and leaves ok false.
        ok = nrv::launcher().openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
    }
    if (!ok)
        notOpened(t);
}
