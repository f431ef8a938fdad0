/*
 * Asks for the texts around inserted lines in a modal dialog of its own. A caller fills it with
 * setModification, calls run() and then reads modification(). One set of widgets serves both
 * forms; run() adapts the buttons just before showing them.
 */
#include "editor/commands/InsertModifierDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

#include "core/TextTables.h"
#include "core/panels/ControlTags.h"

InsertModifierDialog::InsertModifierDialog(const QString& caption, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPopupWindows"));
    setWindowTitle(caption);
    auto* grid = new QGridLayout(this);
    m_beforeOn = new QCheckBox(QStringLiteral("Beszúrandó sorok elejére"), this);
    m_beforeOn->setObjectName(QStringLiteral("chk_inserttextmod1"));
    m_afterOn = new QCheckBox(QStringLiteral("Beszúrandó sorok végére"), this);
    m_afterOn->setObjectName(QStringLiteral("chk_inserttextmod2"));
    m_before = new QComboBox(this);
    m_before->setObjectName(QStringLiteral("lstinserttextmod1"));
    m_after = new QComboBox(this);
    m_after->setObjectName(QStringLiteral("lstinserttextmod2"));
    for (QComboBox* box : {m_before, m_after}) {
        box->setEditable(true);
        // Enter must not add the typed text to the list by itself; run() does that once the dialog
        // has closed.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setToolTip(QStringLiteral("<#kód> : a megadott kódú karakter (pl. <#9> tabulátor)"));
    }
    grid->addWidget(m_beforeOn, 0, 0);
    grid->addWidget(m_before, 0, 1);
    grid->addWidget(m_afterOn, 1, 0);
    grid->addWidget(m_after, 1, 1);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_ok = new QPushButton(nrv::texts().word(3), this);
    m_ok->setObjectName(QStringLiteral("btnok"));
    m_cancel = new QPushButton(nrv::texts().word(2), this);
    m_cancel->setObjectName(QStringLiteral("btncancel"));
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    grid->addLayout(buttons, 2, 0, 1, 2);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(365, 170);
}

void InsertModifierDialog::setModification(const InsertTextModification& m)
{
    m_beforeOn->setChecked(m.beforeOn);
    m_before->setEditText(m.before);
    m_afterOn->setChecked(m.afterOn);
    m_after->setEditText(m.after);
}

// Takes the edit fields' text as it stands, whether or not it is in the lists, and also returns a
// text whose switch is off.
InsertTextModification InsertModifierDialog::modification() const
{
    return {m_beforeOn->isChecked(), m_before->currentText(), m_afterOn->isChecked(), m_after->currentText()};
}

bool InsertModifierDialog::run(Form form)
{
    const bool ask = form == Form::Ask;
    m_ok->setVisible(ask);
    // In the editing form OK is hidden, and the remaining button takes over the caption OK was
    // given in the constructor.
    m_cancel->setText(ask ? nrv::texts().word(2) : nrv::texts().word(3));
    (ask ? m_ok : m_cancel)->setDefault(true);
    const bool ok = exec() == QDialog::Accepted;
    // Both texts enter the lists even after a cancel; only the return value tells whether to apply
    // them.
    controls::rememberInList(m_before, m_before->currentText());
    controls::rememberInList(m_after, m_after->currentText());
    // The editing form's button is wired to reject, so `ok` is false there although the texts
    // count. Closing that form with Esc keeps them too.
    return ask ? ok : true;
}
