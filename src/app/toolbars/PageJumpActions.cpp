/*
 * Provides ten window shortcuts, each selecting the tab whose zero-based index equals its digit.
 * setTabJumpActions() makes or removes the whole set, and a triggered action ends in
 * activateTab().
 */
#include "app/toolbars/PageJumpActions.h"

#include <QAction>
#include <QKeySequence>
#include <QTabWidget>
#include <QWidget>

#include "utils/ColorTexts.h"

PageJumpActions::PageJumpActions(QWidget* owner, QTabWidget* page, QObject* parent) : QObject(parent), m_owner(owner), m_page(page)
{}

void PageJumpActions::setTabJumpActions(int on)
{
    // The empty check keeps a repeated 1 from adding a second set, whose equal shortcuts would be
    // ambiguous to Qt.
    if (on == 1 && m_actions.isEmpty()) {
        for (int i = 0; i <= 9; ++i) {
            auto* a = new QAction(m_owner ? static_cast<QObject*>(m_owner.data()) : this);
            a->setObjectName(QStringLiteral("actpagepager%1").arg(i));
            a->setProperty("Tag", i);
            a->setShortcut(QKeySequence(QStringLiteral("Alt+%1").arg(i)));
            a->setShortcutContext(Qt::WindowShortcut);
            connect(a, &QAction::triggered, this, [this, i] { activateTab(i); });
            if (m_owner)
                m_owner->addAction(a);
            m_actions.append(a);
        }
    } else if (on == 0 && !m_actions.isEmpty()) {
        deleteActionsFrom(&m_actions, 0);
        m_actions.clear();
    }
}

void PageJumpActions::activateTab(int tag)
{
    // With three tabs Alt+2 selects the last one, while Alt+3 fails 3 < 3 and does nothing.
    if (!m_page || tag < 0 || tag >= m_page->count())
        return;
    m_page->setCurrentIndex(tag);
    emit jumped();
}
