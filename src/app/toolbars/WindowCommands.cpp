/*
 * Decides how a few window commands behave, as functions that keep no state: the caller passes in
 * the situation and gets an answer, or has its own function called. Settings and message boxes are
 * reached through the nrv services.
 */
#include "app/toolbars/WindowCommands.h"

#include <QAction>

#include "core/Services.h"
#include "utils/TextSearch.h"
#include "core/TextTables.h"

namespace WindowCommands {

bool isSafeToOpenOutside(const QUrl& target)
{
    const QString scheme = target.scheme().toLower();
    // A mailto address has no host, so its path, the recipient, is tested instead.
    if (scheme == QLatin1String("mailto"))
        return !target.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !target.host().isEmpty();
}

bool mustCancelReferenceNavigation(const QUrl& target, bool ctrlHeld, bool listBusy, const std::function<void(const QUrl&)>& openOutside)
{
    if (listBusy || !ctrlHeld)
        return false;
    // A refused address, such as a file: one, is still cancelled: Ctrl+click then opens nothing.
    if (isSafeToOpenOutside(target) && openOutside)
        openOutside(target);
    return true;
}

void showPasteSpecial(QAction* action, bool haveEditor, const std::function<void(int kind, int tag)>& popup)
{
    if (haveEditor && popup)
        popup(25, action ? action->property("Tag").toInt() : 0);
    // The Tag is cleared even when no popup was shown, so it cannot affect the next call.
    if (action)
        action->setProperty("Tag", 0);
}

bool styleBrowserSilent()
{
    return !nrv::settings().flag(Setting::ModulesSlientError);
}

int imageConvertPage(const QString& actionName, int currentPage, const QString& videoCaption, const QString& convertCaption,
                     QString& caption, QString& helpKey)
{
    int page = currentPage;
    // Page 2 is kept whatever the command, and shares the video caption and help key with page 1.
    if (page != 2)
        page = actionName == QLatin1String("mi_videocreate") ? 1 : 0;
    if (page == 0) {
        caption = cleanCaption(convertCaption);
        helpKey = QStringLiteral("image-convert");
    } else {
        caption = cleanCaption(videoCaption);
        helpKey = QStringLiteral("capture_video");
    }
    return page;
}

bool htmlToImageAllowed(bool pageLoaded)
{
    if (!pageLoaded)
        nrv::messages().showBox(nrv::texts().message(131));
    return pageLoaded;
}

} // namespace WindowCommands
