/*
 * Builds a link to a chosen file along one of two paths. Without a selection open() shows the
 * dialog, where browse() fills the fields and accept() inserts; with one, m_direct makes open()
 * call browse() alone, and browse() goes on to accept() itself.
 */
#include "html/tagdialogs/DownloadLinkPanel.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/panels/OptionsUi.h"

DownloadLinkPanel::DownloadLinkPanel(InputPanelHost& host, const TagDialogContext& context)
    : TagPanel(host, context, QStringLiteral("pLetoltes"), QStringLiteral("btninsert07"))
{
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_file = new QLineEdit(this);
    m_file->setObjectName(QStringLiteral("edtdwn1"));
    auto* browseButton = new QPushButton(QStringLiteral("..."), this);
    browseButton->setObjectName(QStringLiteral("btnbrowse02"));
    browseButton->setMaximumWidth(30);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file);
    fileRow->addWidget(browseButton);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("edtdwn2"));
    form->addRow(QStringLiteral("Állománynév:"), fileRow);
    form->addRow(QStringLiteral("Megjelenő szöveg:"), m_text);
    layout->addLayout(form);
    layout->addStretch(1);
    addButtons(layout);
    connect(browseButton, &QPushButton::clicked, this, [this] { browse(); });
}

void DownloadLinkPanel::open(const QString& caption)
{
    showError(QString());
    m_file->clear();
    m_text->setText(m_context.document().selectedText());
    m_direct = !m_text->text().isEmpty();
    if (m_direct) {
        browse();
        // Reset after a cancelled choice too, so that a later browse() from the button does not
        // insert at once.
        m_direct = false;
        return;
    }
    m_file->setFocus();
    runDialog(caption, QStringLiteral("tag-a-download"));
}

void DownloadLinkPanel::browse()
{
    const QString filter = tagCode::formatted(nrv::texts().general(131), {QStringLiteral(" (*.*)|*.*")});
    const QString file = userInput::pickFile(nrv::texts().word(7), m_context.documentFolder(), filter, false);
    if (file.isEmpty())
        return;
    m_file->setText(m_context.relativeToDocument(file));
    m_file->end(false);
    // A link needs something to show: for "/tmp/a.zip" and no text the field gets "a.zip".
    if (m_text->text().isEmpty())
        m_text->setText(QFileInfo(file).fileName());
    // With m_direct set the text came from the selection, so nothing is left to ask.
    if (m_direct)
        accept();
    else
        m_text->setFocus();
}

void DownloadLinkPanel::accept()
{
    if (m_file->text().trimmed().isEmpty()) { // the dialog stays open
        m_file->setFocus();
        return;
    }
    const tagCode::Code code = tagCode::downloadCode(m_file->text().trimmed(), m_text->text(), TagDialogContext::templates());
    // On the direct path runDialog() was not called, so there is no dialog to close.
    if (!m_direct)
        closeDialog();
    m_context.insert(code);
}
