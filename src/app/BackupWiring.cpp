#include "app/BackupWiring.h"

#include <QTimer>

#include "app/MainWindow.h"
#include "documents/backup/BackupPanel.h"
#include "app/InputDialogCommands.h"
#include "app/HelpPages.h"
#include "app/frame/MessageCentre.h"
#include "documents/backup/BackupPanel.h"
#include "app/options/InputDialog.h"
#include "documents/workspace/DocumentWorkspace.h"
#include "documents/compare/ComparisonCommands.h"

BackupWiring::BackupWiring(MainWindow& main)
    : QObject(&main),
      m_main(main),
      m_service(main.documents()->tabs(), main.documents()->history()),
      m_commands(*main.documents(), m_service, *this)
{
    m_commands.attach(main.actionRegistry());
    main.documents()->opener().setBackups(&m_service.store());
    connect(&m_service, &BackupService::information, this,
            [this](const QString& text, int level) { m_main.messageCentre().showInfo(text, static_cast<MessageLevel>(level)); });
    // The root, the index and the timers once the settings are read.
    QTimer::singleShot(0, this, [this] { m_service.start(); });
}

BackupWiring::~BackupWiring()
{
    if (m_main.documents())
        m_main.documents()->opener().setBackups(nullptr);
}

void BackupWiring::shutdown()
{
    m_service.shutdown();
}

bool BackupWiring::askComment(const QStringList& earlier, QString& comment)
{
    InputDialog* d = m_main.inputDialogs().inputDialog();
    auto panel = d ? qobject_cast<BackupPanel*>(d->panel(QStringLiteral("pBackup"))) : nullptr;
    return panel && panel->ask(earlier, comment);
}

void BackupWiring::showBackupOptions()
{
    m_main.inputDialogs().openOptions(131, 0);
}

void BackupWiring::showHelp(const QString& topic)
{
    m_main.help().openLocalHelp(topic);
}

void BackupWiring::compareWithDocument(const QString& copy, Document* document)
{
    if (ComparisonCommands* c = m_main.features().comparison)
        c->compareFileWithDocument(copy, document);
}
