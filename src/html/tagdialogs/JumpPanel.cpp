/*
 * Lets the user pick anchors found in the current document and inserts the links that jump to
 * them. Each opening scans the document's text afresh and fills the list, with the document's
 * selected text as the proposed link text. A click, the select-all button or typing changes that
 * text, and accepting hands the chosen names, the text and the check box to the code builder.
 */
#include "html/tagdialogs/JumpPanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/capabilities/ActiveDocument.h"
#include "editor/control/TextBuffer.h"
#include "utils/AnchorScanner.h"

JumpPanel::JumpPanel(InputPanelHost& host, const TagDialogContext& context)
    : TagPanel(host, context, QStringLiteral("pHorUgras"), QStringLiteral("btninsert09"))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Felismert horgonyok:"), this));
    m_anchors = new QListWidget(this);
    m_anchors->setObjectName(QStringLiteral("lst_anchr1"));
    m_anchors->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(m_anchors, 1);
    auto* all = new QPushButton(QStringLiteral("Összes kijelölése"), this);
    all->setObjectName(QStringLiteral("btn_anchr1"));
    layout->addWidget(all);
    layout->addWidget(new QLabel(QStringLiteral("Szöveg:"), this));
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("edt_anchr2"));
    layout->addWidget(m_text);
    m_nameAsText = new QCheckBox(QStringLiteral("= horgonynév"), this);
    m_nameAsText->setObjectName(QStringLiteral("chk_anchr2"));
    layout->addWidget(m_nameAsText);
    addButtons(layout);
    // A text left over from clicking one anchor would otherwise stay as the text for the whole
    // selection.
    connect(all, &QPushButton::clicked, this, [this] {
        m_anchors->selectAll();
        m_text->clear();
    });
    // The anchor's name is proposed as text only when nothing is selected in the document, so a
    // selection taken over on opening is not overwritten.
    connect(m_anchors, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (m_context.document().selectedText().isEmpty())
            m_text->setText(item->text());
    });
    connect(m_anchors, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
}

void JumpPanel::open(const QString& caption)
{
    showError(QString());
    m_anchors->clear();
    // Without a buffer the list simply stays empty.
    if (const TextBuffer* text = m_context.document().buffer())
        m_anchors->addItems(AnchorScanner::scan(text->text()));
    m_text->setText(m_context.document().selectedText());
    m_anchors->setFocus();
    runDialog(caption, QStringLiteral("tag-a-anchor"));
}

// Walking the rows from the top gives the names in list order, whatever order they were clicked
// in.
QStringList JumpPanel::chosenNames() const
{
    QStringList names;
    for (int i = 0; i < m_anchors->count(); ++i)
        if (m_anchors->item(i)->isSelected())
            names << m_anchors->item(i)->text();
    return names;
}

void JumpPanel::accept()
{
    const QStringList names = chosenNames();
    closeDialog();
    // Accepting with nothing chosen closes the dialog and leaves the document as it was.
    if (names.isEmpty())
        return;
    m_context.insert(tagCode::jumpCode(names, m_text->text(), m_nameAsText->isChecked(), TagDialogContext::templates()));
}
