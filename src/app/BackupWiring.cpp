/*
 * Joins the backup service, its commands and the offer pages to the window, and passes what the
 * commands ask of the window on to the host, the help or the comparison. The document opener is
 * lent the service's store and the offer pages for the lifetime of this object. The service starts
 * from the event loop, after the constructor has returned.
 */
#include "app/BackupWiring.h"

#include <QTimer>

#include "core/capabilities/DocumentOpener.h"
#include "core/capabilities/ProgramOptions.h"
#include "editor/capabilities/WindowHost.h"
#include "preview/help/HelpPages.h"
#include "app/frame/MessageCentre.h"
#include "documents/backup/BackupPanel.h"
#include "documents/window/DocumentWorkspace.h"
#include "documents/compare/ComparisonCommands.h"

BackupWiring::BackupWiring(QObject* parent, WindowHost& host, DocumentWorkspace& documents, MessageCentre& messages, HelpPages& help,
                           ComparisonCommands* comparison, PopupWindows& popups)
    : QObject(parent),
      m_documents(documents),
      m_help(help),
      m_comparison(comparison),
      m_host(host),
      m_service(documents.tabs(), documents.history()),
      m_commands(documents, m_service, *this),
      m_offers(new BackupOfferPages(popups, m_service.store(), documents.reopen(), documents.opener(), host.documentOpener(), this))
{
    m_commands.attach(host.actions());
    documents.opener().setBackups(&m_service.store());
    documents.opener().setBackupOffers(m_offers);
    connect(&m_service, &BackupService::information, this,
            [&messages](const QString& text, int level) { messages.showInfo(text, static_cast<MessageLevel>(level)); });
    // The root, the index and the timers once the settings are read.
    QTimer::singleShot(0, this, [this] { m_service.start(); });
}

// The store lives inside m_service, which is destroyed right after this body, so the opener has to
// let go of both pointers here; the documents must still exist at this point.
BackupWiring::~BackupWiring()
{
    // The window removes its backups before its documents.
    m_documents.opener().setBackups(nullptr);
    m_documents.opener().setBackupOffers(nullptr);
}

void BackupWiring::shutdown()
{
    m_service.shutdown();
}

bool BackupWiring::askComment(const QStringList& earlier, QString& comment)
{
    // The cast gives null when the panel is missing or of another type, and the caller then gets
    // false with the comment untouched.
    auto panel = qobject_cast<BackupPanel*>(m_host.inputPanel(QStringLiteral("pBackup")));
    return panel && panel->ask(earlier, comment);
}

void BackupWiring::showBackupOptions()
{
    m_host.programOptions().openOptions(131);
}

void BackupWiring::showInFilePanel(const QString& path)
{
    m_host.documentOpener().showInFilePanel(path);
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
