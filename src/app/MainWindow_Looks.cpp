// What the skins' window commands hand over to the main window: opening files, folders and pages.
#include "app/TfrmMain.h"

#include <QDesktopServices>
#include <QUrl>

#include "app/toolbars/FrameWiring.h"
#include "utils/FileRoutines.h"

void TfrmMain::connectLookHooks()
{
    if (!m_look)
        return;
    connect(m_look, &FrameWiring::openFileRequested, this, [this](const QString& file) { OpenPassedFile(file, 1); });
    connect(m_look, &FrameWiring::openRequested, this, [this](const QString& text) { OpenPassedFile(text.trimmed(), 1); });
    // Until the file manager and the page tabs exist, the desktop shows folders and pages.
    connect(m_look, &FrameWiring::folderRequested, this, [](const QString& folder) { ShowInExplorer(folder); });
    connect(m_look, &FrameWiring::pageRequested, this, [](const QString& address) { QDesktopServices::openUrl(QUrl(address)); });
}
