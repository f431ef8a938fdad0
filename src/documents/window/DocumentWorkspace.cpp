/*
 * Builds the parts of the documents area, each from the ones before it, and joins them by signals:
 * a tab that needs its file is served by the opener, and a chosen reopen entry goes to the open
 * commands. The destructor takes them down in reverse, since the later parts were given references
 * to the earlier ones.
 */
#include "documents/window/DocumentWorkspace.h"

#include "editor/highlight/HighlighterChoice.h"

DocumentWorkspace::DocumentWorkspace(LangDefinitions& defs, QTabWidget* page, QWidget* background, DocumentDialogs& dialogs,
                                     QObject* parent, const QString& locksList)
    : QObject(parent), m_locks(m_documents, locksList), m_reloader(defs, m_documents, m_highlighters)
{
    // The parts get the relay, not the dialogs themselves, so a later setDialogs() reaches them
    // all.
    m_dialogs.target = &dialogs;
    m_tabs = std::make_unique<DocumentTabs>(page, background, m_documents, m_history, m_highlighters);
    m_opener = std::make_unique<TabOpener>(*m_tabs, m_history, m_locks, m_reopen, m_dialogs);
    m_openCommands = std::make_unique<OpenCommands>(*m_tabs, *m_opener, m_history, m_reopen, m_dialogs);
    m_handOver = std::make_unique<HandOver>(*m_tabs, *m_opener);
    HighlighterChoice::setEntries(&m_highlighterEntries);

    // A tab waiting for its file reads it when first shown; a missing file's tab tries again.
    connect(m_tabs.get(), &DocumentTabs::waitingTabShown, this, [this](int, const QString& file) {
        TabOpener::FileOptions o;
        o.activate = false;
        m_opener->openFile(file, o);
    });
    connect(m_tabs.get(), &DocumentTabs::openAgainRequested, this, [this](const QString& file) { m_opener->show(file); });
    connect(&m_reopen, &ReopenMenus::entryChosen, m_openCommands.get(), &OpenCommands::openReopenEntry);
    connect(m_opener.get(), &TabOpener::statusChanged, m_tabs.get(), &DocumentTabs::statusChanged);
}

DocumentWorkspace::~DocumentWorkspace()
{
    // The entries pointer is shared by the program, so it is cleared only while it still points to
    // this workspace's member.
    if (&HighlighterChoice::entries() == &m_highlighterEntries)
        HighlighterChoice::setEntries(nullptr);
    // The views go before the documents they show.
    m_handOver.reset();
    m_openCommands.reset();
    m_opener.reset();
    m_tabs.reset();
}

void DocumentWorkspace::recordForShutdown()
{
    m_tabs->recordOpenDocuments();
}
