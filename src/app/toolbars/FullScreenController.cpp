/*
 * Switches the main window into and out of full screen. Entering records what is shown (three
 * digits, the window state, one flag per status widget) and then hides it; leaving reads those
 * records back. Both directions end in ToolBarManager, which moves the bars and writes the two
 * visibility settings. A close in full screen therefore has to call
 * storeVisibilityBeforeFullScreen() while m_on is still true.
 */
#include "app/toolbars/FullScreenController.h"

#include <QAction>
#include <QMainWindow>
#include <QWidget>

#include "app/toolbars/ToolBarManager.h"
#include "core/Services.h"

FullScreenController::FullScreenController(QMainWindow* window, ToolBarManager* bars, QWidget* menuBar, QAction* fullAction,
                                           QObject* parent)
    : QObject(parent), m_window(window), m_bars(bars), m_menuBar(menuBar), m_fullAction(fullAction)
{}

void FullScreenController::setStatusWidgets(const QList<QWidget*>& widgets)
{
    m_status.clear();
    for (QWidget* w : widgets)
        m_status.append(w);
}

void FullScreenController::toggleFullScreen(bool byCode)
{
    if (byCode && !m_on)
        return;
    QAction* general = m_bars->generalAction();
    QAction* palette = m_bars->paletteAction();
    if (!m_on) {
        const bool menuShown = m_menuBar && !m_menuBar->isHidden();
        const bool generalShown = m_bars->isMainDockVisible();
        const bool paletteShown = m_bars->isPaletteVisible();
        // The digits stand for menu bar, general tool bars and palette, in that order: "101" means
        // only the general tool bars were hidden. The restore below reads them by these positions.
        m_remembered = QString(menuShown ? u'1' : u'0') + (generalShown ? u'1' : u'0') + (paletteShown ? u'1' : u'0');
        if (m_menuBar)
            m_menuBar->hide();
        if (general)
            general->setChecked(false);
        if (palette)
            palette->setChecked(false);
        m_stateBefore = m_window->windowState();
        m_statusShown.clear();
        for (const auto& w : std::as_const(m_status)) {
            // A flag is added even for a widget that is gone, so that m_statusShown keeps the same
            // indexes as m_status.
            m_statusShown.append(w && !w->isHidden());
            if (w)
                w->hide();
        }
        m_window->showFullScreen();
        m_on = true;
    } else {
        // Full screen is masked out of the saved state, and a window that was maximized comes back
        // maximized rather than at its normal size.
        m_window->setWindowState(m_stateBefore & ~Qt::WindowFullScreen);
        if (m_stateBefore & Qt::WindowMaximized)
            m_window->showMaximized();
        else
            m_window->showNormal();
        if (m_menuBar)
            m_menuBar->setVisible(m_remembered.at(0) == u'1');
        if (general)
            general->setChecked(m_remembered.at(1) == u'1');
        if (palette)
            palette->setChecked(m_remembered.at(2) == u'1');
        for (int i = 0; i < m_status.size(); ++i)
            if (m_status.at(i) && m_statusShown.value(i, true))
                m_status.at(i)->show();
        m_on = false;
    }
    if (general && palette) {
        // In full screen this stores both settings as off, which is why the close has to write the
        // remembered digits over them.
        m_bars->applyToolBarMenuChecks();
    } else {
        // Without the menu items: apply the states directly.
        m_bars->setMainDockVisible(m_on ? false : m_remembered.at(1) == u'1');
        if (m_bars->paletteWidget())
            m_bars->paletteWidget()->setVisible(m_on ? false : m_remembered.at(2) == u'1');
        nrv::settings().setFlag(Setting::CompPaletteVisibleBasic, m_bars->isMainDockVisible());
        nrv::settings().setFlag(Setting::CompPaletteVisible, m_bars->isPaletteVisible());
    }
    if (m_fullAction) {
        m_fullAction->setCheckable(true);
        m_fullAction->setChecked(m_on);
    }
}

void FullScreenController::storeVisibilityBeforeFullScreen()
{
    // Outside full screen m_remembered is the initial "111" or left over from an earlier visit,
    // and storing it would overwrite the current settings.
    if (!m_on)
        return;
    nrv::settings().setFlag(Setting::CompPaletteVisibleBasic, m_remembered.at(1) == u'1');
    nrv::settings().setFlag(Setting::CompPaletteVisible, m_remembered.at(2) == u'1');
}
