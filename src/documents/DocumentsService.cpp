/*
 * Presents the tabs held by DocumentTabs through two interfaces: one for the rest of the program,
 * one for saving and closing. Most calls pass straight on to DocumentTabs. Saving and closing all
 * tabs build a ClosingLogic for that one call, which works back through the host half of this same
 * object. A tab's document state is made on first request and then owned by its sheet. The
 * callbacks for the message bar, the comparison and the written file are optional and are skipped
 * while empty.
 */
#include "documents/DocumentsService.h"

#include "documents/DocTabSheet.h"
#include "documents/DocumentTabs.h"
#include "documents/FileHelpers.h"
#include "documents/TabDocument.h"
#include "documents/save/ClosingLogic.h"
#include "documents/save/SaveActions.h"
#include "editor/control/DocEditor.h"
#include "editor/highlight/HighlighterChoice.h"
#include "editor/highlight/HtmlEditorConfig.h"
#include "utils/ReferenceTables.h"
#include "core/Services.h"
#include "core/TextTables.h"

#include <QTabWidget>
#include <QWidget>

namespace {
// Fills only the first "%s", so a later one stays: "a%sb%s" with "X" gives "aXb%s". A text without
// the mark comes back unchanged.
QString fillFirst(QString text, const QString& value)
{
    const qsizetype at = text.indexOf(QLatin1String("%s"));
    if (at >= 0)
        text.replace(at, 2, value);
    return text;
}
} // namespace

DocumentsService::DocumentsService(DocumentTabs& tabs, QWidget* window)
    : QObject(window), m_tabs(tabs), m_window(window)
{
    // The window is read from its QPointer at each call, so one destroyed in the meantime arrives
    // as null and not as a dangling pointer.
    saveDialog = [this](const QString& folder, const QString& name, const QString& filter, int& filterIndex) {
        return SaveActions::askSaveFileName(m_window, folder, name, filter, filterIndex);
    };
}

DocumentsService::~DocumentsService()
{
    // Unregisters only while this object is still the program-wide service; one installed later in
    // its place stays registered.
    if (&nrv::documents() == static_cast<IDocuments*>(this))
        nrv::setDocuments(nullptr);
}

IDocumentState* DocumentsService::documentOf(DocTabSheet* sheet)
{
    // findChild searches all descendants, so the editor may sit at any depth in the sheet.
    if (!sheet || !sheet->findChild<DocEditor*>())
        return nullptr;
    // Made once per sheet: later calls get the same object, so what it holds survives between
    // them.
    if (!sheet->documentState())
        sheet->setDocumentState(std::make_unique<TabDocument>(sheet, m_tabs.page(), m_tabs.hsty()));
    return sheet->documentState();
}

// ---------------------------------------------------------------- IDocuments

bool DocumentsService::OpenPassedFile(const QString& name, int mode)
{
    m_tabs.OpenPassedFile(name, mode);
    return true;
}

void DocumentsService::UjBetoltPageChange(QChar kind)
{
    m_tabs.UjBetoltPageChange(QString(), kind);
}

int DocumentsService::documentCount() const
{
    return tabCount();
}

int DocumentsService::activeIndex() const
{
    return activeTab();
}

void DocumentsService::activate(int index)
{
    // The switch keeps the default checkOutside = true, so a tab activated this way may have its
    // file compared with the disk.
    if (index >= 0 && index < tabCount())
        activateTab(index);
}

bool DocumentsService::OnlySaveFile(bool all, int tab)
{
    return ClosingLogic(*this).OnlySaveFile(all, tab);
}

void DocumentsService::mi_closeallExecute()
{
    // The close asked already: every tab goes, its view state and lock handled as one by one.
    ClosingLogic(*this).mi_closeallExecute(false, false);
}

void DocumentsService::SetPageVisible(bool hide)
{
    m_tabs.SetPageVisible(hide);
}

void DocumentsService::PageChange()
{
    m_tabs.PageChangeRun(true, -1, 1);
}

void DocumentsService::DeleteAFile(const QString& fileName)
{
    // Only queues the deletion, so the file may still exist on return. The false keeps the folder,
    // even when this was its last file.
    FileHelpers::DeleteAFile(fileName, false);
}

void DocumentsService::storeViewStates(bool)
{
    m_tabs.storeViewStates();
}

// ---------------------------------------------------------------- IDocumentHost

QObject* DocumentsService::hostObject()
{
    return this;
}

int DocumentsService::tabCount() const
{
    // Without a tab widget the count is 0 and the active index -1, so the range checks built on
    // them refuse every index from 0 up.
    return m_tabs.page() ? m_tabs.page()->count() : 0;
}

int DocumentsService::activeTab() const
{
    return m_tabs.page() ? m_tabs.page()->currentIndex() : -1;
}

IDocumentState* DocumentsService::document(int tab)
{
    // Only the upper bound is tested here. A negative tab goes on to DocumentTabs::sheet, and a
    // null sheet from there gives a null document.
    if (tab >= tabCount())
        return nullptr;
    return documentOf(m_tabs.sheet(tab));
}

void DocumentsService::activateTab(int tab, bool checkOutside)
{
    QTabWidget* page = m_tabs.page();
    if (!page || tab < 0 || tab >= page->count())
        return;
    // Must be set before the switch: the tab widget signals the change from inside
    // setCurrentIndex, and whoever handles it can ask checkOnActivation() only then. It goes back
    // to true afterwards, so the next switch by the user looks at the disk again.
    m_checkOnActivation = checkOutside;
    // Setting the index that is already current signals nothing. With tab 2 active and 2
    // requested, the page change therefore has to be run by hand.
    if (page->currentIndex() != tab)
        page->setCurrentIndex(tab);
    else
        m_tabs.PageChangeRun(checkOutside, tab, 1);
    m_checkOnActivation = true;
}

int DocumentsService::tabOfFile(const QString& fileName) const
{
    // An empty name would otherwise match the first tab whose hint is empty.
    if (fileName.isEmpty())
        return -1;
    for (int i = 0; i < tabCount(); ++i) {
        const DocTabSheet* s = m_tabs.sheet(i);
        const DocEditor* e = m_tabs.Html(i);
        // The editor's hint decides when there is an editor; the sheet's own counts only for a tab
        // without one. The comparison is exact, so another spelling of the same path is not found,
        // and the lowest matching index wins.
        if ((e && e->hint() == fileName) || (!e && s && s->hint() == fileName))
            return i;
    }
    return -1;
}

void DocumentsService::closeTab(int tab)
{
    m_tabs.closeTab(tab);
}

void DocumentsService::saveViewState(int tab)
{
    m_tabs.storeViewState(m_tabs.Html(tab));
}

void DocumentsService::showTopMessage(int tab, const QString& text, int level, int kind)
{
    nrv::messages().showDocumentBar(tab, text, level, kind);
}

void DocumentsService::hideTopMessage(int tab)
{
    if (tab < 0)
        return;
    // With hideBar any tab's bar can be hidden. Without it only the shared document bar can be
    // reached, so a request for a tab in the background does nothing.
    if (hideBar)
        hideBar(tab);
    else if (tab == activeTab())
        nrv::messages().hideDocumentBar();
}

void DocumentsService::compareFileWithDocument(const QString& fileName, int tab)
{
    if (compareWithFile)
        compareWithFile(fileName, tab);
}

void DocumentsService::createLockFile(const QString& fileName)
{
    m_tabs.CreateLockFile(fileName);
}

void DocumentsService::deleteLockFile(const QString& fileName)
{
    QString lock;
    m_tabs.DeleteLockFile(fileName, false, lock);
}

void DocumentsService::addToReopenList(const QString& fileName)
{
    m_tabs.UjraNyitAdd(fileName, true);
}

void DocumentsService::documentRenamed(IDocumentState& document, const QString& oldName)
{
    // The new name carries the old one's properties (encoding, key, line end) and counts as saved.
    DocProperties& hsty = m_tabs.hsty();
    // The document must carry its new name before this is called, since the name is read from it
    // here.
    const QString newName = document.fileName();
    // Taken before the rows change and written back after, so an encoding found under the old name
    // reaches the new one whichever branch runs.
    const QString encoding = hsty.ki(oldName, DocProperties::ColEncoding);
    if (hsty.hasRow(oldName))
        hsty.copy(oldName, newName);
    else
        hsty.beFirst(newName);
    if (!encoding.isEmpty())
        hsty.be(newName, DocProperties::ColEncoding, encoding);
    hsty.be(newName, DocProperties::ColSaved, QStringLiteral("1"));
    // The highlighter follows the new extension.
    if (auto* tabDoc = dynamic_cast<TabDocument*>(&document); tabDoc && tabDoc->editor()) {
        DocEditor* e = tabDoc->editor();
        // The copied row can still hold the old language. Clearing it first means that a new
        // extension for which ActHight returns no entry does not keep the previous one.
        hsty.setEntry(newName, QString());
        QString entry;
        HtmlEditorConfig::HtmlConfig(e, false);
        HighlighterChoice::ActHight(entry, true, true, true, e, newName);
        if (!entry.isEmpty())
            hsty.setEntry(newName, entry);
    }
}

void DocumentsService::afterWrite(const QString& fileName, bool ok)
{
    if (written)
        written(fileName, ok);
}

void DocumentsService::focusDocument()
{
    // A hidden editor is passed over, and the focus stays where it was.
    if (DocEditor* e = m_tabs.Html(-1); e && e->isVisible())
        e->setFocus();
}

QString DocumentsService::lastSavedDocument() const
{
    return m_tabs.lastActiveDocument();
}

QString DocumentsService::saveFilter() const
{
    // "All files (*.*)" first, then the languages, in the program's "name|masks|" form.
    return fillFirst(LangEgy(131), QStringLiteral(" (*.*)|*.*|")) + LanguageFileFor(QStringLiteral("x.txt"), 1);   // any name: the list of every language
}

QString DocumentsService::askSaveFileName(const QString& folder, const QString& name, const QString& filter,
                                          int& filterIndex)
{
    // With the callback cleared the answer is an empty name, and filterIndex stays as it came in.
    return saveDialog ? saveDialog(folder, name, filter, filterIndex) : QString();
}
