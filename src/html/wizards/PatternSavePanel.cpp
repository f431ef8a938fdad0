#include "html/wizards/PatternSavePanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/panels/InputPanelHost.h"

PatternSavePanel::PatternSavePanel(InputPanelHost& host) : InputPanel(host)
{
    setObjectName(QStringLiteral("pPatternsSave"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("edt_savepattern1"));
    m_name->setToolTip(QStringLiteral("Lehetőleg csak az angol ABC betűit használd speciális (pl. szóköz) karakterek nélkül"));
    m_extension = new QComboBox(this);
    m_extension->setObjectName(QStringLiteral("lst_savepattern1"));
    m_extension->setEditable(true);
    m_extension->addItems({QStringLiteral(".ptr"), QStringLiteral(".ins"), QStringLiteral(".clp"), QStringLiteral(".html"),
                           QStringLiteral(".php"), QStringLiteral(".js"), QStringLiteral(".css")});
    m_extension->setToolTip(
        QStringLiteral("Csak a kiterjesztést add meg, ponttal. Pl.: .html vagy .ptr (az első szóközig értelmezi a program)"));
    form->addRow(QStringLiteral("Név:"), m_name);
    form->addRow(QStringLiteral("Kiterjesztés:"), m_extension);
    layout->addLayout(form);
    m_open = new QCheckBox(QStringLiteral("Létrehozás után használat"), this);
    m_open->setObjectName(QStringLiteral("chk_savepattern1"));
    layout->addWidget(m_open);
    layout->addStretch(1);
    auto* manageRow = new QHBoxLayout;
    auto* manage = new QPushButton(QStringLiteral("Kezelés"), this);
    manage->setObjectName(QStringLiteral("btn_savepattern1"));
    manage->setToolTip(QStringLiteral("Létrehozott sablonok kezelése"));
    manage->setAutoDefault(false);
    manageRow->addWidget(manage);
    manageRow->addStretch(1);
    layout->addLayout(manageRow);
    QPushButton* save = addActionAndCancel(layout, QStringLiteral("Mentés"), QStringLiteral("btnsave04"), QStringLiteral("btncancel09"));
    connect(save, &QPushButton::clicked, this, [this] { leave(Result::Save); });
    connect(manage, &QPushButton::clicked, this, [this] { leave(Result::Manage); });
}

PanelCommand PatternSavePanel::enterCommand(Qt::KeyboardModifiers) const
{
    return {QStringLiteral("btnsave04Click"), QStringLiteral("btnsave04")};
}

PatternSavePanel::Result PatternSavePanel::run(const QString& caption)
{
    m_result = Result::Cancelled;
    m_name->setFocus();
    runOnDialog(caption, QStringLiteral("template"), true);
    return m_result;
}

void PatternSavePanel::leave(Result result)
{
    m_result = result;
    if (QDialog* d = this->host().dialog())
        d->close();
}

QString PatternSavePanel::name() const
{
    return m_name->text().trimmed();
}

QString PatternSavePanel::extensionText() const
{
    return m_extension->currentText();
}

bool PatternSavePanel::openAfterwards() const
{
    return m_open->isChecked();
}

void PatternSavePanel::rememberExtension(const QString& extension)
{
    if (extension.isEmpty() || m_extension->findText(extension) >= 0)
        return;
    m_extension->insertItem(0, extension);
    m_extension->setCurrentIndex(0);
}
