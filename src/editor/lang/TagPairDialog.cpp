/*
 * Asks for a tag name in an editable combo box filled from one list that all these dialogs share.
 * The caller reads tag() once the dialog is accepted and calls remember() to move the entry to the
 * front, since accepting alone leaves the list as it was.
 */
#include "editor/lang/TagPairDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

TagPairDialog::TagPairDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("TAG-pár beszúrása"));
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("lsttagpair"));
    m_combo->setEditable(true);
    m_combo->addItems(history());
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("Rendben"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnok22"));
    ok->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_combo);
    layout->addWidget(buttons);
    // Wide enough for its whole title and a tag with attributes.
    setMinimumWidth(qMax(320, fontMetrics().horizontalAdvance(windowTitle()) + 160));
}

QString TagPairDialog::tag() const
{
    return m_combo->currentText().trimmed();
}

QStringList& TagPairDialog::history()
{
    // Created on the first call and handed out by reference, so remember() edits this one list and
    // its changes last until the program ends.
    static QStringList names{QStringLiteral("div"), QStringLiteral("span"), QStringLiteral("p")};
    return names;
}

void TagPairDialog::remember()
{
    const QString t = m_combo->currentText();
    if (t.trimmed().isEmpty())
        return;
    // Removing first prevents a second entry: choosing p from div, span, p gives p, div, span.
    history().removeAll(t);
    history().prepend(t);
}
