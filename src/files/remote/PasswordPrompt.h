#pragma once
// The password question of a site that has none stored, or whose server refused the one it was
// given (said first): a masked field and "Jelszó mentése". Left empty, only the user's SSH keys
// are offered.
#include <QString>

class QWidget;

class PasswordPrompt
{
public:
    // False when the user cancelled.
    static bool ask(QWidget* parent, const QString& site, bool refused, QString& password, bool& save);
};
