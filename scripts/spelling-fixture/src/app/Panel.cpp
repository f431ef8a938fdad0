#include "app/Panel.h"

void Panel::build()
{
    m_title->setText(QStringLiteral("Ajánlott alapbeállíások"));
    m_browse->setText(QStringLiteral("tallozas"));
    const QString section = QStringLiteral("Default Applications"); // a key of a file, not a text
    m_hint->setToolTip(QStringLiteral("%1 állomány(ok) a Norvane-ben, a szkinnel együtt"));
}

bool Panel::open()
{
    m_error = QStringLiteral("Unable to open file");
    return false;
}
