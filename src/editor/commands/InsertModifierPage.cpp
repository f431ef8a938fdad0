/*
 * Edits the modifier's texts on a page that a popup window hosts. The caller fills it with
 * setModification, then calls prepare() for the form, and reads modification() after
 * finished(true). Typing in a box ticks its switch, so code that fills the boxes itself has to
 * restore or protect the ticks.
 */
#include "editor/commands/InsertModifierPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "core/TextTables.h"
#include "core/panels/ControlTags.h"

InsertModifierPage::InsertModifierPage(QWidget* parent) : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    m_beforeOn = new QCheckBox(QStringLiteral("Beszúrandó sorok elejére"), this);
    m_beforeOn->setObjectName(QStringLiteral("chk_inserttextmod1"));
    m_afterOn = new QCheckBox(QStringLiteral("Beszúrandó sorok végére"), this);
    m_afterOn->setObjectName(QStringLiteral("chk_inserttextmod2"));
    m_before = new QComboBox(this);
    m_before->setObjectName(QStringLiteral("lstinserttextmod1"));
    m_after = new QComboBox(this);
    m_after->setObjectName(QStringLiteral("lstinserttextmod2"));
    // Pairs each box with the switch it turns on. The switch is also the connection's context
    // object, so the connection ends with it.
    for (auto [box, on] : {std::pair{m_before, m_beforeOn}, std::pair{m_after, m_afterOn}}) {
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setToolTip(QStringLiteral("<#13> sortörés, <#9> tabulátor, <#-2> kijelölt szöveg, <#-4> vágólap, <#kód> a kódú karakter"));
        // Typing a text switches it on.
        connect(box, &QComboBox::editTextChanged, on, [on = on] { on->setChecked(true); });
    }
    grid->addWidget(m_beforeOn, 0, 0);
    grid->addWidget(m_before, 0, 1);
    grid->addWidget(m_afterOn, 1, 0);
    grid->addWidget(m_after, 1, 1);
    grid->setColumnStretch(1, 1);
    auto* codes = new QLabel(QStringLiteral("A szövegben használhatóak speciális karakterek (<#ASCII kód>) is"), this);
    codes->setObjectName(QStringLiteral("lbl_inserttextmod1"));
    codes->setTextFormat(Qt::PlainText);
    grid->addWidget(codes, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_ok = new QPushButton(nrv::texts().word(3), this);
    m_ok->setObjectName(QStringLiteral("btnok"));
    m_cancel = new QPushButton(nrv::texts().word(2), this);
    m_cancel->setObjectName(QStringLiteral("btncancel"));
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    grid->addLayout(buttons, 3, 0, 1, 2);
    connect(m_ok, &QPushButton::clicked, this, [this] { close(true); });
    // The form is read at the click, not here: this button cancels while asking, but is the only
    // button, and keeps the texts, while editing.
    connect(m_cancel, &QPushButton::clicked, this, [this] { close(m_form == Form::Edit); });
}

void InsertModifierPage::setModification(const InsertTextModification& m)
{
    m_beforeOn->setChecked(m.beforeOn);
    m_before->setEditText(m.before);
    m_afterOn->setChecked(m.afterOn);
    m_after->setEditText(m.after);
    // Filling the boxes does not switch them on.
    m_beforeOn->setChecked(m.beforeOn);
    // Example: with afterOn false and a new text ";", setEditText reports a change and ticks the
    // switch; this call clears it again. The first setChecked alone would be overridden.
    m_afterOn->setChecked(m.afterOn);
}

InsertTextModification InsertModifierPage::modification() const
{
    return {m_beforeOn->isChecked(), m_before->currentText(), m_afterOn->isChecked(), m_after->currentText()};
}

// Stores the form as well as setting up the buttons, since the second button's meaning depends on
// it. Call it before each showing, because the page is reused.
void InsertModifierPage::prepare(Form form)
{
    m_form = form;
    const bool ask = form == Form::Ask;
    m_ok->setVisible(ask);
    m_cancel->setText(ask ? nrv::texts().word(2) : nrv::texts().word(3));
    (ask ? m_ok : m_cancel)->setDefault(true);
}

void InsertModifierPage::close(bool keep)
{
    // A cancelled page leaves the lists as they were.
    if (keep) {
        // The lists change, not what the user typed: no switch turns on.
        const QSignalBlocker quietBefore(m_before);
        // Both blockers end with this block, so the boxes signal normally again before `finished`
        // goes out.
        const QSignalBlocker quietAfter(m_after);
        controls::rememberInList(m_before, m_before->currentText());
        controls::rememberInList(m_after, m_after->currentText());
    }
    // Sent last and for either answer, so a receiver finds the lists already updated.
    emit finished(keep);
}
