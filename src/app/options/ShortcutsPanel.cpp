#include "app/options/ShortcutsPanel.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "core/capabilities/CommandNames.h"
#include "core/panels/ControlTags.h"
#include "core/panels/PanelForm.h"

namespace {
using R = FormRow;
}

ShortcutsPanel::ShortcutsPanel(InputPanelHost& host, CommandNames& commands) : InputPanel(host), m_commands(commands)
{
    buildForm(this,
              {
                  {R::Tree, "lstshortcut", nullptr},
                  {R::Buttons, "btnclose33"},
              });
    m_list = controls::control<QTreeWidget>(this, "lstshortcut");
    m_list->setColumnCount(4);
    m_list->setHeaderLabels({QStringLiteral("Művelet"), QStringLiteral("Gyorsbillentyű"), QStringLiteral("Menü"), QString()});
    m_list->header()->setStretchLastSection(false);
}

void ShortcutsPanel::prepareToShow()
{
    m_list->clear();
    for (const QString& line : m_commands.keyList()) {
        const QStringList f = line.split(QLatin1Char('%'));
        if (f.size() < 2)
            continue;
        QStringList cols;
        for (int i = 1; i < f.size(); ++i)
            cols << controls::cleanCaption(f[i]);
        while (cols.size() < 3)
            cols << QString();
        cols << f[0];
        new QTreeWidgetItem(m_list, cols);
    }
    for (int c = 0; c < 3; ++c)
        m_list->resizeColumnToContents(c);
    m_list->setColumnWidth(3, 0);
    if (controls::tagOf(m_list) == 0)
        m_sortColumn = 0;
    if (m_list->topLevelItemCount() > 0) {
        m_list->setCurrentItem(m_list->topLevelItem(0));
        m_list->setFocus();
    }
    m_list->sortItems(m_sortColumn, Qt::AscendingOrder);
}
