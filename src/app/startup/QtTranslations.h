#pragma once
// Qt's own dialogs (file dialogs, standard buttons) speak the program's language, Hungarian.
#include <QTranslator>
#include <mutex>

class QCoreApplication;

// Qt's Hungarian catalogue, read when Qt first asks for a text a start does not: the few that
// every start asks for (tab bar and dock buttons, key names) come with the program, copied from
// the catalogue when it was built, and the catalogue file is not held in memory from the start on.
class QtCatalogueOnDemand : public QTranslator
{
public:
    explicit QtCatalogueOnDemand(const QString& folder, QObject* parent = nullptr);

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }
    // Whether the catalogue has been read.
    bool isRead() const;
    // The wording the program holds for a start's text; null for any other text.
    static QString startText(const char* context, const char* sourceText, const char* disambiguation = nullptr);

private:
    QString m_folder;
    mutable std::once_flag m_once;
    mutable QTranslator m_catalogue;
    mutable bool m_read = false;
};

// Installs Qt's Hungarian catalogue from Qt's translations folder on `app`, to be read on first
// use. False when the catalogue is not installed (the dialogs then stay English).
bool installQtTranslations(QCoreApplication& app);
