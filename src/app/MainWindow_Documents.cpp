// The main window's side of its documents: the documents area itself is WindowDocuments's.
#include "app/MainWindow.h"

#include <QFileInfo>
#include <QTabWidget>

#include "documents/window/WindowDocuments.h"
#include "documents/window/DocumentWorkspace.h"

// Forwards document lookups and opening to the workspace behind m_windowDocuments; while that
// pointer is null, the lookups give null and opening gives -1.
DocumentWorkspace* MainWindow::documents() const
{
    return m_windowDocuments ? &m_windowDocuments->workspace() : nullptr;
}

DocEditor* MainWindow::editorAt(int index) const
{
    return m_windowDocuments ? m_windowDocuments->workspace().tabs().editor(index) : nullptr;
}

int MainWindow::openDocument(const QString& fileName)
{
    if (!m_windowDocuments)
        return -1;
    // The path is made absolute first, so the opener does not depend on the current folder.
    m_windowDocuments->workspace().opener().show(QFileInfo(fileName).absoluteFilePath());
    return m_tabs->currentIndex();
}
