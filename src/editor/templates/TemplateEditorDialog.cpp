#include "editor/templates/TemplateEditorDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include "editor/control/DocEditor.h"

TemplateEditorDialog::TemplateEditorDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmcdemodify"));
    auto* layout = new QVBoxLayout(this);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pgsrc"));
    layout->addWidget(m_pages);

    // Page 0: one template and its variants.
    auto* templatePage = new QWidget(m_pages);
    templatePage->setObjectName(QStringLiteral("pcde"));
    auto* t = new QVBoxLayout(templatePage);
    t->setContentsMargins(0, 0, 0, 0);
    m_variantRow = new QWidget(templatePage);
    m_variantRow->setObjectName(QStringLiteral("pnlcdes"));
    auto* v = new QHBoxLayout(m_variantRow);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(new QLabel(QStringLiteral("Változatok:"), m_variantRow));
    m_variants = new QComboBox(m_variantRow);
    m_variants->setObjectName(QStringLiteral("lcdes"));
    v->addWidget(m_variants, 1);
    t->addWidget(m_variantRow);
    m_editor = new DocEditor(templatePage);
    m_editor->setObjectName(QStringLiteral("syncdemodify"));
    m_editor->setMarginWidth(0, 0);
    m_editor->setMarginWidth(1, 0);
    t->addWidget(m_editor, 1);
    auto* tb = new QHBoxLayout;
    auto* files = new QPushButton(QStringLiteral("Sablonfájlok..."), templatePage);
    files->setObjectName(QStringLiteral("btn_opt3"));
    auto* save = new QPushButton(QStringLiteral("Mentés"), templatePage);
    save->setObjectName(QStringLiteral("btn_opt4"));
    save->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Mégse"), templatePage);
    tb->addWidget(files);
    tb->addStretch(1);
    tb->addWidget(save);
    tb->addWidget(cancel);
    t->addLayout(tb);
    m_pages->addWidget(templatePage);

    // Page 1: the template files.
    auto* filePage = new QWidget(m_pages);
    auto* f = new QVBoxLayout(filePage);
    f->setContentsMargins(0, 0, 0, 0);
    m_files = new QListWidget(filePage);
    m_files->setObjectName(QStringLiteral("lstcodes"));
    f->addWidget(m_files, 1);
    auto* fb = new QHBoxLayout;
    auto* use = new QPushButton(QStringLiteral("Használat"), filePage);
    auto* open = new QPushButton(QStringLiteral("Megnyitás"), filePage);
    m_newFromTemplate = new QPushButton(QStringLiteral("Új dokumentum..."), filePage);
    auto* close = new QPushButton(QStringLiteral("Mégse"), filePage);
    fb->addWidget(use);
    fb->addWidget(open);
    fb->addWidget(m_newFromTemplate);
    fb->addStretch(1);
    fb->addWidget(close);
    f->addLayout(fb);
    m_pages->addWidget(filePage);

    connect(files, &QPushButton::clicked, this, [this] { finish(Choice::ShowFiles); });
    connect(save, &QPushButton::clicked, this, [this] { finish(Choice::SaveTemplate); });
    connect(use, &QPushButton::clicked, this, [this] { finish(Choice::UseFile); });
    connect(open, &QPushButton::clicked, this, [this] { finish(Choice::OpenFile); });
    connect(m_newFromTemplate, &QPushButton::clicked, this, [this] { finish(Choice::NewFromTemplate); });
    connect(m_files, &QListWidget::itemDoubleClicked, this, [this] { finish(Choice::UseFile); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Choosing a variant loads it; saving then stores that variant.
    connect(m_variants, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0 || index >= m_numbers.size())
            return;
        m_number = m_numbers[index];
        if (m_body)
            m_editor->setText(m_body(m_number));
        m_editor->setModified(false);
    });
}

void TemplateEditorDialog::showTemplate(int number, const QStringList& descriptions, const QList<int>& numbers, int selected,
                                        const std::function<QString(int)>& body)
{
    m_body = body;
    m_numbers = numbers;
    m_number = number;
    resize(519, 205);
    const QSignalBlocker block(m_variants);
    m_variants->clear();
    m_variants->addItems(descriptions);
    m_variantRow->setVisible(descriptions.size() > 1);
    m_variants->setCurrentIndex(selected);
    m_editor->setText(body ? body(number) : QString());
    m_editor->setModified(false);
    m_pages->setCurrentIndex(0);
}

void TemplateEditorDialog::showFiles(const QStringList& files, const QString& current)
{
    m_files->clear();
    m_files->addItems(files);
    const auto found = m_files->findItems(current, Qt::MatchExactly);
    if (!found.isEmpty())
        m_files->setCurrentItem(found.first());
    resize(305, 203);
    m_pages->setCurrentIndex(1);
}

void TemplateEditorDialog::setNewFromTemplateAvailable(bool available)
{
    m_newFromTemplate->setVisible(available);
}

QString TemplateEditorDialog::text() const
{
    return m_editor->text();
}

QString TemplateEditorDialog::selectedFile() const
{
    const QListWidgetItem* item = m_files->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void TemplateEditorDialog::finish(Choice choice)
{
    m_choice = choice;
    accept();
}
