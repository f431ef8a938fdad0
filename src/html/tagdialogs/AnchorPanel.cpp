/*
 * Asks for an anchor name and inserts the code built from it. open() starts the name field from
 * the selection, refreshNames() fills the list from the buffer's text, and accept() checks the
 * name, closes the dialog and hands the code to the context. Names gathered in the list stay there
 * between openings, since open() replaces just the edit text.
 */
#include "html/tagdialogs/AnchorPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/capabilities/ActiveDocument.h"
#include "core/panels/OptionsUi.h"
#include "editor/control/TextBuffer.h"
#include "utils/AnchorScanner.h"

AnchorPanel::AnchorPanel(InputPanelHost& host, const TagDialogContext& context)
    : TagPanel(host, context, QStringLiteral("pHorgony"), QStringLiteral("btninsert08"))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Horgony neve:"), this));
    auto* row = new QHBoxLayout;
    m_name = new QComboBox(this);
    m_name->setObjectName(QStringLiteral("lst_anchr2"));
    m_name->setEditable(true);
    // Enter in the edit field must not add an item by itself; names enter the list through
    // refreshNames() and accept().
    m_name->setInsertPolicy(QComboBox::NoInsert);
    auto* refresh = new QPushButton(QStringLiteral("↻"), this);
    refresh->setObjectName(QStringLiteral("btn_anchr"));
    refresh->setToolTip(QStringLiteral("A dokumentum horgonyneveinek frissítése"));
    refresh->setMaximumWidth(30);
    row->addWidget(m_name, 1);
    row->addWidget(refresh);
    layout->addLayout(row);
    m_jump = new QCheckBox(QStringLiteral("Ugróhivatkozás beszúrása"), this);
    m_jump->setObjectName(QStringLiteral("chk_anchr1"));
    layout->addWidget(m_jump);
    layout->addStretch(1);
    addButtons(layout);
    connect(refresh, &QPushButton::clicked, this, [this] { refreshNames(); });
}

void AnchorPanel::refreshNames()
{
    const TextBuffer* text = m_context.document().buffer();
    if (!text)
        return;
    // Case counts in the comparison: "Top" and "top" become two entries, while a second "Top" is
    // skipped.
    for (const QString& name : AnchorScanner::scan(text->text()))
        if (m_name->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
            m_name->addItem(name);
}

void AnchorPanel::open(const QString& caption)
{
    showError(QString());
    m_name->setEditText(m_context.document().selectedText());
    m_name->setFocus();
    runDialog(caption, QStringLiteral("tag-a-anchor"));
}

void AnchorPanel::accept()
{
    const QString name = m_name->currentText().trimmed();
    if (name.isEmpty()) {
        showError(QStringLiteral("Add meg a horgony nevét!"));
        m_name->setFocus();
        return;
    }
    if (m_name->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
        m_name->addItem(name);
    // The name is already copied, so the dialog can close before the link text is asked for.
    closeDialog();
    QString jumpText;
    if (m_jump->isChecked()) {
        bool ok = false;
        jumpText = userInput::input(m_jump->text(), m_jump->text(), QString(), ok);
        // Cancelling drops the link text but not the anchor: the code is still inserted, with the
        // jump flag set.
        if (!ok)
            jumpText.clear();
    }
    m_context.insert(tagCode::anchorCode(name, m_jump->isChecked(), jumpText, TagDialogContext::templates()));
}
