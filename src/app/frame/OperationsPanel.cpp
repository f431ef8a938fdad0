#include "app/frame/OperationsPanel.h"

#include <QCursor>
#include <QMenu>

#include "app/frame/PanelStatusBar.h"
#include "core/TextTables.h"
#include "core/operations/Operations.h"

OperationsPanel::OperationsPanel(Operations& operations, PanelStatusBar* bar, QObject* parent)
    : QObject(parent), m_operations(operations), m_bar(bar)
{
    // Workers report from their threads: the panel follows in the window's thread.
    connect(&m_operations, &Operations::changed, this, &OperationsPanel::refresh, Qt::QueuedConnection);
    connect(m_bar, &PanelStatusBar::panelClicked, this, [this](int panel) {
        if (panel == kPanel)
            showMenu();
    });
    refresh();
}

QString OperationsPanel::text() const
{
    const QList<Operations::Entry> running = m_operations.running();
    if (running.isEmpty())
        return {};
    const Operations::Entry& last = running.last();
    QString t = last.caption;
    if (last.progress >= 0)
        t += QStringLiteral(" %1%").arg(last.progress);
    if (running.size() > 1)
        t += QStringLiteral(" (+%1)").arg(running.size() - 1);
    return t;
}

void OperationsPanel::refresh()
{
    const QString t = text();
    m_bar->setPanelText(kPanel, t);
    m_bar->setPanelWidth(kPanel, t.isEmpty() ? 0 : qMin(260, m_bar->fontMetrics().horizontalAdvance(t) + 24));
    QStringList all;
    for (const Operations::Entry& e : m_operations.running())
        all.append(e.caption + (e.stopRequested ? QStringLiteral(" …") : QString()));
    m_bar->setPanelHint(kPanel, all.join(QLatin1Char('\n')));
}

void OperationsPanel::showMenu()
{
    const QList<Operations::Entry> running = m_operations.running();
    if (running.isEmpty())
        return;
    QMenu menu;
    for (const Operations::Entry& e : running) {
        // "Megszakítás" (stop) before each running operation's caption.
        QAction* a = menu.addAction(nrv::texts().word(2) + QStringLiteral(": ") + e.caption);
        a->setEnabled(!e.stopRequested);
        const int id = e.id;
        connect(a, &QAction::triggered, this, [this, id] { m_operations.requestStop(id); });
    }
    menu.exec(QCursor::pos());
}
