/*
 * Lists the commands with their keys and hands a newly typed key to CommandNames, which decides
 * whether it is free. prepareToShow refills the tree from keyList(), with the action name in a
 * hidden last column; selecting a row loads its key into the key box, and assignKey sends name and
 * key back. A row's text changes only after the key was accepted, so the list keeps showing the
 * keys in force. The sort column survives between showings through the tag of the list.
 */
#include "app/options/ShortcutsPanel.h"

#include <QDialog>
#include <QHeaderView>
#include <QKeySequenceEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/capabilities/CommandNames.h"
#include "core/messages/Messages.h"
#include "core/panels/ControlTags.h"
#include "core/panels/InputPanelHost.h"
#include "core/panels/PanelForm.h"
#include "utils/TextPlaces.h"

namespace {
using R = FormRow;
}

ShortcutsPanel::ShortcutsPanel(InputPanelHost& host, CommandNames& commands) : InputPanel(host), m_commands(commands)
{
    buildForm(this,
              {
                  {R::Tree, "lstshortcut", nullptr},
                  {R::HotKey, "HotKey5", "Gyorsbillentyű:"},
                  {R::Buttons, "btnshortcut1=Módosítás,btnclose33"},
              });
    // The lookups need the controls that buildForm has just made from the rows above.
    m_list = controls::control<QTreeWidget>(this, "lstshortcut");
    // As many columns as the Column enum has, in its order.
    m_list->setColumnCount(4);
    m_list->setHeaderLabels({QStringLiteral("Művelet"), QStringLiteral("Gyorsbillentyű"), QStringLiteral("Menü"), QString()});
    // The action names stay out of sight; the menu column takes the rest of the width.
    m_list->setColumnHidden(Name, true);
    m_list->header()->setStretchLastSection(true);
    m_list->header()->setSectionsClickable(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_key = controls::control<QKeySequenceEdit>(this, "HotKey5");
    connect(m_list->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        // A second click on the same column turns the order round; another column starts
        // ascending.
        m_descending = column == m_sortColumn ? !m_descending : false;
        m_sortColumn = column;
        controls::setTag(m_list, 1); // the column chosen stays for the next showing
        sortBy(column);
    });
    connect(m_list, &QTreeWidget::currentItemChanged, this, &ShortcutsPanel::showSelectedKey);
    connect(controls::control<QPushButton>(this, "btnshortcut1"), &QPushButton::clicked, this, &ShortcutsPanel::assignKey);
    // "Bezár" only closes the page: every key is assigned as it is chosen.
    connect(controls::control<QPushButton>(this, "btnclose33"), &QPushButton::clicked, this, [this] {
        if (QDialog* dialog = this->host().dialog())
            dialog->close();
    });
}

// A line holds the action name first and then caption, key and menu, parted by "%".
// "cmd%Save%Ctrl+S" becomes "Save", "Ctrl+S", an empty menu and the hidden "cmd".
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
        // Padding to three columns puts the action name at index 3, where assignKey reads it.
        while (cols.size() < 3)
            cols << QString();
        cols << f[0];
        new QTreeWidgetItem(m_list, cols);
    }
    for (int c = 0; c < 3; ++c)
        m_list->resizeColumnToContents(c);
    // Tag 0 means no header was clicked yet, so the list sorts by caption. The direction starts
    // ascending at each showing.
    if (controls::tagOf(m_list) == 0)
        m_sortColumn = 0;
    if (m_list->topLevelItemCount() > 0) {
        m_list->setCurrentItem(m_list->topLevelItem(0));
        m_list->setFocus();
    }
    m_descending = false;
    sortBy(m_sortColumn);
    // Sorting may have moved the selected row away from the top, so it is scrolled into view
    // afterwards.
    if (QTreeWidgetItem* row = m_list->currentItem())
        m_list->scrollToItem(row);
}

void ShortcutsPanel::sortBy(int column)
{
    m_list->sortItems(column, m_descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// Without a row the box is emptied, so no key of an earlier selection remains in it.
void ShortcutsPanel::showSelectedKey()
{
    QTreeWidgetItem* row = m_list->currentItem();
    m_key->setKeySequence(row ? QKeySequence(row->text(Key), QKeySequence::PortableText) : QKeySequence());
}

bool ShortcutsPanel::assignKey()
{
    QTreeWidgetItem* row = m_list->currentItem();
    const QString key = m_key->keySequence().toString(QKeySequence::PortableText);
    // An empty key changes nothing: a key cannot be taken away here.
    if (!row || key.isEmpty())
        return false;
    // "1" means accepted; any other result is the caption of the command that holds the key, and
    // goes into the warning.
    const QString result = m_commands.assignKey(row->text(Name), key);
    if (result == QLatin1String("1")) {
        row->setText(Key, key);
        return true;
    }
    nrv::messages().showInfo(fillPlaces(nrv::texts().message(12), {controls::cleanCaption(result), QStringLiteral("\n")}),
                             MessageLevel::Warning);
    // Puts the row's own key back in place of the refused one.
    showSelectedKey();
    return false;
}
