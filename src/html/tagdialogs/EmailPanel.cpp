/*
 * Collects the parts of a mail link and inserts the code made from them. open() fills the fields,
 * from an existing link's href or from the selection; state() reads them back into one value,
 * which accept() checks and passes to emailCode(). The text field is disabled for an existing
 * link, and that state travels along as textEnabled.
 */
#include "html/tagdialogs/EmailPanel.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/messages/Messages.h"

EmailPanel::EmailPanel(InputPanelHost& host, const TagDialogContext& context)
    : TagPanel(host, context, QStringLiteral("pEmail"), QStringLiteral("btninsert05"))
{
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_address = new QLineEdit(this);
    m_address->setObjectName(QStringLiteral("edteml1"));
    auto* at = new QPushButton(QStringLiteral("@"), this);
    at->setObjectName(QStringLiteral("grpeml1"));
    at->setToolTip(QStringLiteral("&#64; – a címgyűjtő programok elől rejtett @"));
    at->setMaximumWidth(30);
    auto* addressRow = new QHBoxLayout;
    addressRow->addWidget(m_address);
    addressRow->addWidget(at);
    m_subject = new QLineEdit(this);
    m_subject->setObjectName(QStringLiteral("edteml2"));
    m_message = new QPlainTextEdit(this);
    m_message->setObjectName(QStringLiteral("edteml3"));
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("edteml4"));
    m_status = new QLineEdit(this);
    m_status->setObjectName(QStringLiteral("edteml5"));
    form->addRow(QStringLiteral("E-mail cím:"), addressRow);
    form->addRow(QStringLiteral("A levél tárgya:"), m_subject);
    form->addRow(QStringLiteral("Üzenet:"), m_message);
    form->addRow(QStringLiteral("Szöveg:"), m_text);
    form->addRow(QStringLiteral("Állapotsor szövege:"), m_status);
    layout->addLayout(form, 1);
    addButtons(layout);
    connect(at, &QPushButton::clicked, this, [this] {
        // The entity goes to the end of the field, wherever the cursor stands, and the cursor
        // follows it, so the domain can be typed next.
        m_address->setText(m_address->text() + QStringLiteral("&#64;"));
        m_address->end(false);
        m_address->setFocus();
    });
}

void EmailPanel::open(const QString& caption, bool modify, const QString& href, const QString& status)
{
    setModifyMode(modify);
    showError(QString());
    if (modify) {
        const tagCode::EmailState s = tagCode::emailFromHref(href);
        m_address->setText(s.address);
        m_subject->setText(s.subject);
        // The text field separates lines with a bare line feed, and state() returns them that way.
        // The copy is there because s is const.
        m_message->setPlainText(QString(s.message).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        m_status->setText(status);
        m_text->clear();
    } else {
        // A new link replaces the link text alone; address, subject, message and status text stay
        // as the last use left them.
        m_text->setText(m_context.document().selectedText());
    }
    m_text->setEnabled(!modify);
    m_address->setFocus();
    runDialog(caption, QStringLiteral("tag-a-email"));
}

tagCode::EmailState EmailPanel::state() const
{
    tagCode::EmailState s;
    s.address = m_address->text().trimmed();
    s.subject = m_subject->text();
    s.message = m_message->toPlainText();
    s.text = m_text->text();
    s.textEnabled = m_text->isEnabled();
    s.status = m_status->text();
    return s;
}

void EmailPanel::accept()
{
    const tagCode::EmailState s = state();
    // A doubtful address brings up a warning but does not stop the insertion.
    if (tagCode::emailAddressDoubtful(s.address))
        nrv::messages().showInfo(nrv::texts().general(173), MessageLevel::Warning);
    closeDialog();
    m_context.insert(tagCode::emailCode(s, TagDialogContext::templates()));
}
