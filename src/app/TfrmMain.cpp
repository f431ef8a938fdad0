#include "app/TfrmMain.h"

#include <QTabWidget>
#include <Qsci/qsciscintilla.h>

#include "utils/TextTables.h"

namespace {
TfrmMain* g_frmMain = nullptr;
}

TfrmMain::TfrmMain(QWidget* parent)
    : QMainWindow(parent)
{
    g_frmMain = this;
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Norvane"));
    resize(1100, 750);

    m_page = new QTabWidget(this);
    m_page->setObjectName(QStringLiteral("Page"));
    m_page->setDocumentMode(true);
    m_page->setTabsClosable(true);
    setCentralWidget(m_page);
    NewDocumentTab();
}

TfrmMain::~TfrmMain()
{
    if (g_frmMain == this)
        g_frmMain = nullptr;
}

TfrmMain* TfrmMain::instance()
{
    return g_frmMain;
}

QsciScintilla* TfrmMain::Html(int index) const
{
    const int i = index < 0 ? m_page->currentIndex() : index;
    return qobject_cast<QsciScintilla*>(m_page->widget(i));
}

int TfrmMain::NewDocumentTab()
{
    auto* editor = new QsciScintilla(m_page);
    editor->setUtf8(true);
    editor->setMarginType(0, QsciScintilla::NumberMargin);
    editor->setMarginWidth(0, QStringLiteral("00000"));
    const int index = m_page->addTab(editor, QStringLiteral("Névtelen"));
    m_page->setCurrentIndex(index);
    return index;
}
