#include "app/startup/FirstRunWindow.h"

#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

QWidget* createFirstRunWindow(QWidget* owner)
{
    // A dialog-class window, so that skins paint its background under their label colours.
    auto* w = new QDialog(owner, Qt::Window);
    w->setObjectName(QStringLiteral("frmfirstrun"));
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowTitle(QStringLiteral("Norvane"));
    auto* lay = new QVBoxLayout(w);
    auto* text = new QLabel(QStringLiteral("Üdvözöl a Norvane!"), w);
    text->setWordWrap(true);
    lay->addWidget(text);
    w->resize(300, 400);
    return w;
}
