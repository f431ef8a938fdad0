/*
 * Builds a list beside a stack of pages and keeps the two in step: the row chosen in the list is
 * the index of the page shown. The pages are created empty in the constructor and the list is
 * filled in prepareAtCreation, so the list's entries must follow the order of the pages.
 */
#include "textops/panels/TextOperationsPanel.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/TextTables.h"
#include "core/panels/InputPanelHost.h"

TextOperationsPanel::TextOperationsPanel(InputPanelHost& host) : InputPanel(host)
{
    setObjectName(QStringLiteral("pTextOperations"));
    auto* lay = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lsttext1"));
    m_list->setMaximumWidth(140);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pgtext"));
    // The order of creation fixes the indexes: "pgtext1" answers to row 0 and "pgtext2" to row 1.
    for (const char* name : {"pgtext1", "pgtext2"}) {
        auto* page = new QWidget(m_pages);
        page->setObjectName(QString::fromLatin1(name));
        m_pages->addWidget(page);
    }
    row->addWidget(m_list);
    row->addWidget(m_pages, 1);
    lay->addLayout(row, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* save = new QPushButton(QStringLiteral("Mentés"), this);
    save->setObjectName(QStringLiteral("btnsave07"));
    save->setAutoDefault(false);
    buttons->addWidget(save);
    lay->addLayout(buttons);
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { showChosenPage(); });
    // The operation behind the button has no work of its own: it closes the dialog.
    connect(save, &QPushButton::clicked, this, [this] {
        if (QDialog* d = this->host().dialog())
            d->close();
    });
}

void TextOperationsPanel::prepareAtCreation()
{
    // Clearing first keeps a repeated call from doubling the entries.
    m_list->clear();
    m_list->addItems({nrv::texts().word(39), nrv::texts().word(105)});
    m_list->setCurrentRow(0);
    showChosenPage();
}

void TextOperationsPanel::showChosenPage()
{
    const int row = m_list->currentRow();
    // The current row is -1 while the list has no current entry, for instance when it is being
    // cleared; the page then stays as it was.
    if (row >= 0 && row < m_pages->count())
        m_pages->setCurrentIndex(row);
}
