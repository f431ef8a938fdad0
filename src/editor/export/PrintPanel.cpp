#include "editor/export/PrintPanel.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>
#include "editor/control/DocEditor.h"

PrintPanel::PrintPanel(DocEditor* editor, const QString& title, const PrintChoice& last, QWidget* parent)
    : QDialog(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("pNyomtatas"));
    setWindowTitle(QStringLiteral("Nyomtat\u00e1s"));
    m_printer.setTitle(title);
    m_pages = DocPrinter::pageCount(editor, m_printer.pageLayout());
    const bool hasSelection = editor && editor->selAvail();
    const PrintChoice start = DocPrinter::initialChoice(last, hasSelection, m_pages);

    m_pages_ = new QStackedWidget(this);
    m_pages_->setObjectName(QStringLiteral("pgprint"));
    auto* settings = new QWidget;
    auto* grid = new QGridLayout(settings);
    m_whole = new QRadioButton(QStringLiteral("Teljes dokumentum"));
    m_whole->setObjectName(QStringLiteral("chk_print5"));
    m_range = new QRadioButton(QStringLiteral("Oldalak (t\u00f3l-ig)"));
    m_range->setObjectName(QStringLiteral("chk_print4"));
    m_selection = new QRadioButton(QStringLiteral("Kijel\u00f6lt sz\u00f6veg"));
    m_selection->setObjectName(QStringLiteral("chk_print1"));
    m_selection->setEnabled(hasSelection);
    m_from = new QSpinBox;
    m_from->setObjectName(QStringLiteral("edtprint13"));
    m_to = new QSpinBox;
    m_to->setObjectName(QStringLiteral("edtprint14"));
    for (QSpinBox* s : {m_from, m_to})
        s->setRange(1, m_pages);
    m_from->setValue(start.fromPage);
    m_to->setValue(start.toPage);
    grid->addWidget(m_whole, 0, 0, 1, 3);
    grid->addWidget(m_range, 1, 0);
    grid->addWidget(m_from, 1, 1);
    grid->addWidget(m_to, 1, 2);
    grid->addWidget(m_selection, 2, 0, 1, 3);
    (start.range == PrintChoice::Selection ? m_selection : start.range == PrintChoice::Pages ? m_range : m_whole)->setChecked(true);
    m_pages_->addWidget(settings);

    m_preview = new QPrintPreviewWidget(&m_printer);
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* p) { static_cast<DocPrinter*>(p)->print(m_editor, choice()); });
    m_pages_->addWidget(m_preview);

    auto* buttons = new QDialogButtonBox;
    auto* preview = buttons->addButton(QStringLiteral("El\u0151n\u00e9zet"), QDialogButtonBox::ActionRole);
    preview->setObjectName(QStringLiteral("btn_print1"));
    auto* print = buttons->addButton(QStringLiteral("Nyomtat\u00e1s"), QDialogButtonBox::AcceptRole);
    print->setObjectName(QStringLiteral("btnprint"));
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(preview, &QPushButton::clicked, this, &PrintPanel::previewChosenRange);
    connect(print, &QPushButton::clicked, this, [this] {
        if (printChosenRange())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages_);
    layout->addWidget(buttons);
}

PrintChoice PrintPanel::choice() const
{
    PrintChoice c;
    c.range = m_selection->isChecked() ? PrintChoice::Selection : m_range->isChecked() ? PrintChoice::Pages : PrintChoice::Whole;
    c.fromPage = m_from->value();
    c.toPage = std::max(m_from->value(), m_to->value());
    return c;
}

void PrintPanel::previewChosenRange()
{
    m_pages_->setCurrentIndex(1);
    m_preview->updatePreview();
}

bool PrintPanel::printChosenRange(QPrinter* target)
{
    if (!target) {
        QPrintDialog dlg(&m_printer, this);
        if (dlg.exec() != QDialog::Accepted)
            return false;
        target = &m_printer;
    }
    auto* doc = dynamic_cast<DocPrinter*>(target);
    if (doc)
        return doc->print(m_editor, choice());
    DocPrinter copy;
    copy.setPageLayout(target->pageLayout());
    copy.setOutputFormat(target->outputFormat());
    copy.setOutputFileName(target->outputFileName());
    return copy.print(m_editor, choice());
}
