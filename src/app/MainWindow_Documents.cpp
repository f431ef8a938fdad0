// The main window's side of its documents: the documents area itself is DocumentsWiring's.
#include "app/MainWindow.h"

#include <QFileInfo>
#include <QTabWidget>

#include "documents/DocumentsWiring.h"
#include "documents/workspace/DocumentWorkspace.h"

DocumentWorkspace* MainWindow::documents() const
{
    return m_documentsWiring ? &m_documentsWiring->workspace() : nullptr;
}

DocEditor* MainWindow::editorAt(int index) const
{
    return m_documentsWiring ? m_documentsWiring->workspace().tabs().editor(index) : nullptr;
}

int MainWindow::openDocument(const QString& fileName)
{
    if (!m_documentsWiring)
        return -1;
    m_documentsWiring->workspace().opener().show(QFileInfo(fileName).absoluteFilePath());
    return m_tabs->currentIndex();
}
