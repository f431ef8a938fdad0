/*
 * Shows the link checker's rows as a tickable list and hands the unticked ones to LinkCheckRows
 * whenever an item changes. The constructor builds the widgets without connecting them;
 * prepareAtCreation() connects them and finds two buttons by object name. prepareToShow() reads
 * the list file and refills the list when its rows differ from those last loaded. The list widget
 * is the one place where the marks live, so checkedRows() and uncheckedRows() turn the shown texts
 * back into rows.
 */
#include "files/linkcheck/LinkCheckSettingsPanel.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/panels/InputPanelHost.h"
#include "core/routines/LinkCheckRows.h"
#include "files/linkcheck/LinkCheckPatterns.h"

LinkCheckSettingsPanel::LinkCheckSettingsPanel(InputPanelHost& host) : InputPanel(host)
{
    setObjectName(QStringLiteral("pLinkcontrol"));
    auto* lay = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Ellenőrizendők (Nyelv > Tag > Tulajdonság)"), this);
    group->setObjectName(QStringLiteral("grp_lnkctrl3"));
    auto* inGroup = new QVBoxLayout(group);
    m_list = new QListWidget(group);
    m_list->setObjectName(QStringLiteral("lstlnkctrl1"));
    inGroup->addWidget(m_list, 1);
    auto* row = new QHBoxLayout;
    m_all = new QCheckBox(QStringLiteral("Mind kijelöl"), group);
    m_all->setObjectName(QStringLiteral("chk_lnkctrl5"));
    // Matches the state fill() produces, with the rows ticked. Nothing is connected yet, so no
    // handler runs.
    m_all->setChecked(true);
    auto* edit = new QPushButton(QStringLiteral("Lista szerkesztése"), group);
    edit->setObjectName(QStringLiteral("btnlnkctrl1"));
    // Inside a dialog a push button is auto-default, so Enter could press it. Turning that off
    // keeps Enter from opening the list file or closing the dialog.
    edit->setAutoDefault(false);
    edit->setToolTip(LinkCheckPatterns::fileName());
    row->addWidget(m_all);
    row->addStretch(1);
    row->addWidget(edit);
    inGroup->addLayout(row);
    lay->addWidget(group, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("Mentés"), this);
    ok->setObjectName(QStringLiteral("btnok2"));
    ok->setAutoDefault(false);
    ok->setMinimumWidth(80);
    buttons->addWidget(ok);
    lay->addLayout(buttons);
}

void LinkCheckSettingsPanel::prepareAtCreation()
{
    // toggled comes on a change of state, and unticking a single row does not touch this box. Each
    // row whose mark really changes fires itemChanged, so clearing three ticked rows reports one,
    // then two, then three skipped rows.
    connect(m_all, &QCheckBox::toggled, this, [this](bool on) {
        for (int i = 0; i < m_list->count(); ++i)
            m_list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    });
    // A double click on an entry turns its mark over.
    connect(m_list, &QListWidget::itemDoubleClicked, this, [](QListWidgetItem* item) {
        if (item && !item->text().isEmpty())
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    // The checker reads the marks as they stand whenever a check starts.
    connect(m_list, &QListWidget::itemChanged, this, [this] { LinkCheckRows::setSkipped(uncheckedRows()); });
    // The lookup relies on the object names set in the constructor. A name changed there alone
    // gives a null sender here, and the button does nothing.
    connect(findChild<QPushButton*>(QStringLiteral("btnlnkctrl1")), &QPushButton::clicked, this, &LinkCheckSettingsPanel::editListFile);
    // The marks were already passed on as they changed, so this button has nothing to store and
    // just closes the dialog.
    connect(findChild<QPushButton*>(QStringLiteral("btnok2")), &QPushButton::clicked, this, [this] {
        if (QDialog* d = host().dialog())
            d->close();
    });
}

void LinkCheckSettingsPanel::prepareToShow()
{
    // The ticks stay unless the file's rows changed (edited and saved in the meantime). The rows
    // are compared rather than the file's time: a file rewritten within one tick of the clock
    // keeps its time.
    const QStringList rows = LinkCheckPatterns::load(LinkCheckPatterns::fileName());
    // An empty list is refilled even when the rows are equal, which covers the first showing. A
    // changed file drops the user's ticks, because fill() starts again with the rows ticked.
    if (m_list->count() > 0 && rows == m_loadedRows)
        return;
    m_loadedRows = rows;
    fill(rows);
}

void LinkCheckSettingsPanel::fill(const QStringList& rows)
{
    m_list->clear();
    for (const QString& row : rows) {
        // Passing the list as parent inserts the item at once, before it has a check state. The
        // itemChanged signals that follow can therefore report this row as skipped for a moment;
        // the last line of fill() settles that.
        auto* item = new QListWidgetItem(LinkCheckPatterns::displayText(row), m_list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    // The rows are ticked already, so the handler behind this box need not walk them again.
    const QSignalBlocker quiet(m_all);
    m_all->setChecked(true);
    LinkCheckRows::setSkipped({});
}

QStringList LinkCheckSettingsPanel::rowsMarked(Qt::CheckState mark) const
{
    QStringList rows;
    // The row is rebuilt from the item's text, so LinkCheckPatterns::rowOf() has to undo
    // displayText(). A change to one needs the same change in the other.
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->checkState() == mark)
            rows << LinkCheckPatterns::rowOf(m_list->item(i)->text());
    return rows;
}

void LinkCheckSettingsPanel::editListFile()
{
    const QString file = LinkCheckPatterns::fileName();
    QString error;
    // On failure the message names the file and the reason, and the method returns before the
    // signal, so the dialog stays open.
    if (!LinkCheckPatterns::ensureFile(file, &error)) {
        nrv::messages().showInfo(nrv::texts().message(2) + QStringLiteral(" ") + file + QStringLiteral(": ") + error, MessageLevel::Error);
        return;
    }
    emit openWanted(file);
    if (QDialog* d = host().dialog())
        d->close();
}
