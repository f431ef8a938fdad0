#include "app/startup/MainWindowServices.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QDockWidget>
#include <QTabWidget>
#include <QFileInfo>
#include <Qsci/qsciscintilla.h>

#include "app/MainWindowCapabilities.h"
#include "app/TfrmMain.h"
#include "documents/DocumentWorkspace.h"
#include "editor/control/DocEditor.h"
#include "app/options/SettingsTransfer.h"
#include "core/windows/WindowTable.h"
#include "app/settings/SettingsLifecycle.h"
#include "core/ProcessFlags.h"
#include "core/TextFormat.h"
#include "core/TextTables.h"

MainWindowServices::MainWindowServices(TfrmMain* main)
    : m_main(main)
{
}

MainWindowServices::~MainWindowServices()
{
    if (!m_registered)
        return;
    if (&nrv::routineContext() == static_cast<IRoutineContext*>(this))
        nrv::setRoutineContext(nullptr);
    if (SettingsLifecycle* s = SettingsLifecycle::instance())
        s->setWriterSources(nullptr);
}

void MainWindowServices::registerAll()
{
    m_registered = true;
    nrv::setRoutineContext(this);
    if (SettingsLifecycle* s = SettingsLifecycle::instance())
        s->setWriterSources(this);
}

void MainWindowServices::collect(StoredRecords& out)
{
    if (SettingsLifecycle* s = SettingsLifecycle::instance())
        out = s->records();
    // Bounds from before maximising or full screen, so the tool bars and the size come back.
    const QRect r = m_main->isVisible() ? m_main->normalGeometry() : m_main->geometry();
    if (r.isValid())
        out.mainWindow = WindowBounds{r.x(), r.y(), r.width(), r.height(), m_main->isMaximized()};
    if (auto* left = m_main->findChild<QDockWidget*>(QStringLiteral("tool_left")); left && left->width() > 0)
        out.leftWidth = left->width();
    out.eventLog = m_main->Status2log().lines();
    // The documents' history rows and reopen list as they are now, not as start-up read them.
    if (DocumentWorkspace* documents = m_main->Documents()) {
        out.history = documents->history().rows();
        out.reopen = documents->reopen().list().entries();
    }
    const UserCommandTable& commands = m_main->Capabilities().userCommandTable();
    out.userCommands.clear();
    for (int i = 0; i < commands.rowCount(); ++i)
        out.userCommands.append(commands.row(i));
}

void MainWindowServices::storeDocumentViewStates()
{
    if (DocumentWorkspace* documents = m_main->Documents())
        documents->recordForShutdown();
}

void MainWindowServices::copyLiveSettings(ISettings& settings)
{
    WindowTable* windows = WindowTable::current();
    SettingsTransfer::storeDownloadTarget(settings, windows ? windows->window(QStringLiteral("fbeker")) : nullptr);
}

bool MainWindowServices::closing() const
{
    return nrv::closingFlag;
}

bool MainWindowServices::hasActiveDocument() const
{
    return m_main->Html(-1) != nullptr;
}

QString MainWindowServices::activeFileName() const
{
    return m_main->ActiveFileName();
}

bool MainWindowServices::activeDocumentSaved() const
{
    return !m_main->ActiveFileName().isEmpty();
}

QString MainWindowServices::selectedText() const
{
    QsciScintilla* e = m_main->Html(-1);
    return e ? e->selectedText() : QString();
}

bool MainWindowServices::startingUp() const
{
    return nrv::startingUp;
}

bool MainWindowServices::loaded() const
{
    return m_main->StartupDone();
}

QWidget* MainWindowServices::mainWindow() const
{
    return m_main;
}

bool MainWindowServices::requestClose()
{
    return m_main->close();
}

QStringList MainWindowServices::userCommandNames() const
{
    return m_main->Capabilities().userCommandTable().names();
}
