#include "app/BackupWiring.h"

#include <QDesktopServices>
#include <QTimer>
#include <QUrl>

#include "app/InputDialogCommands.h"
#include "preview/help/HelpPages.h"
#include "app/frame/MessageCentre.h"
#include "documents/backup/BackupPanel.h"
#include "app/options/InputDialog.h"
#include "documents/workspace/DocumentWorkspace.h"
#include "documents/compare/ComparisonCommands.h"

BackupWiring::BackupWiring(QObject* parent, ActionRegistry& actions, DocumentWorkspace& documents, MessageCentre& messages, HelpPages& help,
                           ComparisonCommands* comparison, std::function<InputDialogCommands&()> inputDialogs,
                           std::function<void(const QString&)> showInFilePanel, PopupWindows& popups)
    : QObject(parent),
      m_documents(documents),
      m_help(help),
      m_comparison(comparison),
      m_inputDialogs(std::move(inputDialogs)),
      m_showInFilePanel(std::move(showInFilePanel)),
      m_service(documents.tabs(), documents.history()),
      m_commands(documents, m_service, *this),
      m_offers(new BackupOfferPages(
          popups, m_service.store(), documents.reopen(), documents.opener(), m_showInFilePanel,
          [](const QString& folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); }, this))
{
    m_commands.attach(actions);
    documents.opener().setBackups(&m_service.store());
    documents.opener().setBackupOffer([this](const QString& file) { return m_offers->offer(file); });
    connect(&m_service, &BackupService::information, this,
            [&messages](const QString& text, int level) { messages.showInfo(text, static_cast<MessageLevel>(level)); });
    // The root, the index and the timers once the settings are read.
    QTimer::singleShot(0, this, [this] { m_service.start(); });
}

BackupWiring::~BackupWiring()
{
    // The window removes its backups before its documents.
    m_documents.opener().setBackups(nullptr);
    m_documents.opener().setBackupOffer({});
}

void BackupWiring::shutdown()
{
    m_service.shutdown();
}

bool BackupWiring::askComment(const QStringList& earlier, QString& comment)
{
    InputDialog* d = m_inputDialogs().inputDialog();
    auto panel = d ? qobject_cast<BackupPanel*>(d->panel(QStringLiteral("pBackup"))) : nullptr;
    return panel && panel->ask(earlier, comment);
}

void BackupWiring::showBackupOptions()
{
    m_inputDialogs().openOptions(131, 0);
}

void BackupWiring::showHelp(const QString& topic)
{
    m_help.openLocalHelp(topic);
}

void BackupWiring::compareWithDocument(const QString& copy, Document* document)
{
    if (m_comparison)
        m_comparison->compareFileWithDocument(copy, document);
}
