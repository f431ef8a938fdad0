/*
 * Builds a modal password dialog on the stack, waits for the user and hands back the password and
 * the wish to save it. The widgets are children of the dialog and go with it when ask() returns,
 * so their values are copied out before that. Nothing is stored here: the caller acts on `save`.
 */
#include "PasswordPrompt.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

bool PasswordPrompt::ask(QWidget* parent, const QString& site, bool refused, QString& password, bool& save)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Jelszó"));
    auto* lay = new QVBoxLayout(&dialog);
    if (refused) {
        auto* said = new QLabel(
            QStringLiteral("<b>A kiszolgáló nem fogadta el a jelszót.</b> Add meg újra, vagy a Mégse gombbal hagyd abba."), &dialog);
        said->setObjectName(QStringLiteral("refused"));
        lay->addWidget(said);
    }
    lay->addWidget(new QLabel(QStringLiteral("A(z) %1 jelszava (üresen csak az SSH-kulcsok próbálkoznak):").arg(site), &dialog));
    auto* field = new QLineEdit(&dialog);
    field->setEchoMode(QLineEdit::Password);
    lay->addWidget(field);
    auto* keep = new QCheckBox(QStringLiteral("Jelszó mentése"), &dialog);
    keep->setToolTip(QStringLiteral("A jelszó az asztali jelszótárolóba kerül, állományba soha."));
    lay->addWidget(keep);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    lay->addWidget(buttons);
    // Cancel, or closing the window, leaves `password` and `save` as the caller set them. An empty
    // password that was accepted still returns true.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    password = field->text();
    save = keep->isChecked();
    return true;
}
