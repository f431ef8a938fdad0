/*
 * Answers what the shared routines ask about the main window by passing each question on to
 * TfrmMain, or to a process flag for the start-up state. The routines reach it through the global
 * routine context, so registerAll has to run first, and the window must still exist whenever a
 * question is asked.
 */
#include "app/startup/MainWindowServices.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QTabWidget>
#include <QFileInfo>
#include <Qsci/qsciscintilla.h>

#include "app/MainWindowCapabilities.h"
#include "app/TfrmMain.h"
#include "editor/control/DocEditor.h"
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
    // Clears the context only while it still points here, so one registered later by another
    // object stays in place.
    if (&nrv::routineContext() == static_cast<IRoutineContext*>(this))
        nrv::setRoutineContext(nullptr);
}

void MainWindowServices::registerAll()
{
    m_registered = true;
    nrv::setRoutineContext(this);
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
    // Saved means the document has a file name; edits since the last save do not count.
    return !m_main->ActiveFileName().isEmpty();
}

QString MainWindowServices::selectedText() const
{
    // Without an active editor the answer is a null string.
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
