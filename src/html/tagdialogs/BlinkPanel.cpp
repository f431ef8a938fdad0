/*
 * Inserts blink code around a text taken from the selection or, when nothing is selected, typed in
 * the dialog. Both ways meet at one insertion in open(), which m_confirmed guards.
 */
#include "html/tagdialogs/BlinkPanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "editor/capabilities/ActiveDocument.h"

BlinkPanel::BlinkPanel(InputPanelHost& host, const TagDialogContext& context)
    : TagPanel(host, context, QStringLiteral("pVillog"), QStringLiteral("btninsert10"))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Megjelenő szöveg, vagy Html Tag:"), this));
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("edtbln1"));
    layout->addWidget(m_text);
    layout->addStretch(1);
    addButtons(layout);
}

void BlinkPanel::open(const QString& caption)
{
    m_confirmed = false;
    m_text->setText(m_context.document().selectedText());
    if (m_text->text().isEmpty()) {
        m_text->setFocus();
        runDialog(caption, QStringLiteral("tag-blink"));
    } else {
        m_confirmed = true;
    }
    // Set by accept() while runDialog() runs; a dialog closed otherwise leaves it false and the
    // document unchanged.
    if (m_confirmed)
        m_context.insert(tagCode::blinkCode(m_text->text(), TagDialogContext::templates()));
}

void BlinkPanel::accept()
{
    m_confirmed = true;
    closeDialog();
}
