#pragma once
// Qt's own dialogs (file dialogs, standard buttons) speak the program's language, Hungarian.
class QCoreApplication;

// Loads Qt's Hungarian catalogue from Qt's translations folder and installs it on `app`.
// False when the catalogue is not installed (the dialogs then stay English).
bool installQtTranslations(QCoreApplication& app);
