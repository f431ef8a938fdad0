/*
 * Fills a menu with four page commands and sets a window's stay-on-top flag. The actions go back
 * to the caller, which can check or disable them later. Each handler has the view as its context
 * object, so the connection ends when the view is destroyed.
 */
#include "preview/help/PageMenuCommands.h"

#include <QAction>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>

#include "core/Services.h"
#include "core/capabilities/WebPages.h"
#include "platform/DesktopLauncher.h"
#include "platform/web/WebView.h"

PageMenuCommands addPageMenuCommands(QMenu* menu, WebView* view, std::function<void(bool)> setStayOnTop, WebPages* webPages)
{
    PageMenuCommands c;
    c.find = menu->addAction(QStringLiteral("Keresés"));
    c.find->setObjectName(QStringLiteral("mi_websearch"));
    QObject::connect(c.find, &QAction::triggered, view, [view] {
        bool ok = false;
        const QString text =
            QInputDialog::getText(view->window(), QStringLiteral("Keresés"), QStringLiteral("Keresés"), QLineEdit::Normal, {}, &ok);
        if (ok && !text.isEmpty())
            view->findText(text, [](int) {});
    });
    c.stayOnTop = menu->addAction(QStringLiteral("Mindig legfelül"));
    c.stayOnTop->setObjectName(QStringLiteral("mi_webhelpstayontop"));
    c.stayOnTop->setCheckable(true);
    // `triggered` comes from the user choosing the entry, not from setChecked(), so a caller can
    // set the check to match the window without starting this handler.
    QObject::connect(c.stayOnTop, &QAction::triggered, view, [setStayOnTop = std::move(setStayOnTop)](bool on) {
        if (setStayOnTop)
            setStayOnTop(on);
    });
    c.openInTab = menu->addAction(QStringLiteral("Megnyitás Böngészőablakban"));
    c.openInTab->setObjectName(QStringLiteral("mi_webopenbrowser"));
    QObject::connect(c.openInTab, &QAction::triggered, view, [view, webPages] {
        if (view->isReady() && webPages)
            webPages->openInBrowserTab(view->url().toString());
    });
    c.openOutside = menu->addAction(QStringLiteral("Megnyitás külső programban"));
    c.openOutside->setObjectName(QStringLiteral("mi_webopenbrowser2"));
    QObject::connect(c.openOutside, &QAction::triggered, view, [view] {
        if (view->isReady())
            nrv::launcher().openUrl(view->url());
    });
    return c;
}

void applyStayOnTop(QWidget* window, bool on)
{
    if (bool(window->windowFlags() & Qt::WindowStaysOnTopHint) == on)
        return;
    // Read before the flag changes: setWindowFlag() hides a visible window, so isVisible() would
    // be false afterwards. A window that was hidden stays hidden.
    const bool shown = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown)
        window->show();
}
