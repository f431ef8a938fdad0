/*
 * Shows the user command table as tool bar buttons and as menu items, and turns a click on either
 * into runRequested with the command's name. The constructor sets up the two empty containers;
 * rebuild then clears and refills both from the table, so it has to be called after each change of
 * the table. Running the command is left to whoever receives the signal.
 */
#include "tools/userprograms/UserCommandBar.h"

#include <QAction>
#include <QFileInfo>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QStandardPaths>
#include <QToolBar>

#include "core/Services.h"
#include "core/TextTables.h"
#include "tools/userprograms/UserCommandTable.h"
#include "tools/userprograms/UserProgramsPanel.h"

using Col = UserCommandTable::Column;

UserCommandBar::UserCommandBar(QMainWindow* window, UserCommandTable& table) : QObject(window), m_table(table)
{
    m_bar = window->findChild<QToolBar*>(QStringLiteral("tool_useractions"));
    // A tool bar of this name already on the window is reused, so it may hold actions that are not
    // user commands.
    if (!m_bar) {
        m_bar = new QToolBar(QStringLiteral("Felhasználói műveletek"), window);
        m_bar->setObjectName(QStringLiteral("tool_useractions"));
        m_bar->setIconSize(QSize(16, 16));
        window->addToolBar(Qt::TopToolBarArea, m_bar);
    }
    m_menu = new QMenu(QStringLiteral("Felhasználói"), window);
    m_menu->setObjectName(QStringLiteral("miuserMenu"));
}

QStringList UserCommandBar::menuCaptions(const QStringList& names)
{
    QStringList out;
    for (int i = 0; i < names.size(); ++i) {
        // "&" marks the shortcut letter in a menu text, so one inside a name is doubled to be
        // shown: "R&D" as the first name becomes "&1: R&&D". The tenth name gets "&0: ", and later
        // ones have no digit.
        const QString name = QString(names[i]).replace(QLatin1Char('&'), QStringLiteral("&&"));
        if (i < 9)
            out << QLatin1Char('&') + QString::number(i + 1) + QStringLiteral(": ") + name;
        else if (i == 9)
            out << QStringLiteral("&0: ") + name;
        else
            out << name;
    }
    return out;
}

void UserCommandBar::rebuild()
{
    // The object name prefix tells the buttons made here from other actions on the bar, which
    // stay. deleteLater keeps a removed button's action alive until control is back in the event
    // loop, in case its own signal is still being handled.
    for (QAction* a : m_bar->actions())
        if (a->objectName().startsWith(QStringLiteral("toolbaritem"))) {
            m_bar->removeAction(a);
            a->deleteLater();
        }
    m_menu->clear();
    QStringList listed;
    // The first action left on the bar, or null when there is none; insertAction appends when
    // given null. Since each button goes in before this same action, rows 0, 1, 2 appear as 2, 1,
    // 0, followed by the other actions.
    QAction* first = m_bar->actions().value(0);
    // Newer commands stand first.
    for (int i = m_table.rowCount() - 1; i >= 0; --i) {
        const QStringList row = m_table.row(i);
        const QString name = row.value(Col::Name);
        if (name.isEmpty())
            continue;
        QIcon icon;
        if (const QString file = expandWindowsFolderVariables(row.value(Col::Icon)); !file.isEmpty() && QFileInfo(file).isFile())
            icon = QIcon(file);
        // Without a usable icon file the theme is asked for an icon named like the program,
        // "/usr/bin/xdg-open" giving "xdg-open", and then for the general "system-run".
        if (icon.isNull()) {
            const QString program = QFileInfo(expandWindowsFolderVariables(row.value(Col::Program))).completeBaseName();
            icon = QIcon::fromTheme(program, QIcon::fromTheme(QStringLiteral("system-run")));
        }
        auto* a = new QAction(icon, name, m_bar);
        a->setObjectName(QStringLiteral("toolbaritem") + QString::number(i));
        a->setToolTip(name + QLatin1Char('\n') + nrv::texts().general(283) + QStringLiteral(" [ ") + row.value(Col::Program)
                      + QLatin1Char(' ') + row.value(Col::Params) + QStringLiteral(" ]"));
        if (!row.value(Col::HotKey).isEmpty())
            a->setShortcut(QKeySequence(row.value(Col::HotKey)));
        // The name is captured by value, not the row number, so a click still names the right
        // command if rows have moved since.
        connect(a, &QAction::triggered, this, [this, name] { emit runRequested(name); });
        m_bar->insertAction(first, a);
        first = m_bar->actions().value(m_bar->actions().indexOf(a) + 1);
    }
    // The menu follows the table's order, the reverse of the bar's, and takes only rows flagged
    // "1".
    for (int i = 0; i < m_table.rowCount(); ++i) {
        const QStringList row = m_table.row(i);
        if (!row.value(Col::Name).isEmpty() && row.value(Col::ListAlways) == QStringLiteral("1"))
            listed << row.value(Col::Name);
    }
    const QStringList captions = menuCaptions(listed);
    // captions and listed run in parallel: the caption is for display, while the signal must carry
    // the plain name without digit or doubled "&".
    for (int i = 0; i < listed.size(); ++i) {
        QAction* item = m_menu->addAction(captions[i]);
        item->setToolTip(listed[i]);
        connect(item, &QAction::triggered, this, [this, name = listed[i]] { emit runRequested(name); });
    }
}
