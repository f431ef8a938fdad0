/*
 * Shows a tab's document in a browser view that lies in the same tab as the editor, and switches
 * back. toggle() goes by whether the editor is hidden; open() then loads the document's own file,
 * or a copy of the text published by the page server, and close() blanks the view and withdraws
 * that copy. Copy and published page share one key per tab. The last text and scroll position are
 * kept once for the whole object, not for each tab.
 */
#include "preview/TabPreview.h"
#include "core/capabilities/TablePreview.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QTabWidget>
#include <QUrl>

#include "core/Services.h"
#include "core/TextFormat.h"
#include "core/TextTables.h"
#include "core/messages/DisplayTextRules.h"
#include "core/routines/DocumentFolders.h"
#include "documents/model/Document.h"
#include "core/SoftAssert.h"
#include "documents/view/DocumentTab.h"
#include "documents/view/DocumentTabs.h"
#include "editor/control/DocEditor.h"
#include "platform/web/LocalPageServer.h"
#include "platform/web/WebView.h"
#include "preview/ScriptMessages.h"
#include "preview/WebEngineAvailability.h"
#include "preview/engine/PreviewCopies.h"
#include "preview/engine/PreviewCopy.h"
#include "utils/TextPlaces.h"

namespace {
// The view is found again by this name among the tab's direct children, so no separate list of
// views has to be kept in step.
const char* const kBrowserName = "tabPreview";
}

TabPreview::TabPreview(DocumentTabs& tabs, PreviewCopies& copies, LocalPageServer& pages, std::function<void()> save, QObject* parent)
    : QObject(parent), m_tabs(tabs), m_copies(copies), m_pages(pages), m_save(std::move(save))
{}

TabPreview::~TabPreview() = default;

QString TabPreview::copyKey(const DocumentTab* tab)
{
    // The tab's address in hexadecimal, for example "tab-1f40". It is unique only while the tab
    // lives, as a later tab may get the same address.
    return QStringLiteral("tab-%1").arg(quintptr(tab), 0, 16);
}

void TabPreview::forget(DocumentTab* tab)
{
    // The tab serves only as a key and is not dereferenced, which lets this run from the tab's
    // destroyed signal.
    m_copies.remove(copyKey(tab));
    m_pages.withdraw(copyKey(tab));
}

WebView* TabPreview::browser(int index, bool create)
{
    DocumentTab* tab = m_tabs.tab(index);
    if (!tab)
        return nullptr;
    if (auto* view = tab->findChild<WebView*>(QString::fromLatin1(kBrowserName), Qt::FindDirectChildrenOnly))
        return view;
    if (!create)
        return nullptr;
    auto* view = new WebView(tab);
    view->setObjectName(QString::fromLatin1(kBrowserName));
    view->setMenuRole(WebView::MenuRole::Program);
    // Hidden before it joins the layout, so a new view does not count as an open preview until
    // open() shows it.
    view->hide();
    tab->layout()->addWidget(view);
    connect(view, &WebView::menuRequested, this, [this, view](const QPoint& at) { emit menuRequested(view, at); });
    connect(view, &WebView::loadFinished, this, [this, view](bool ok) {
        if (view->isVisible() && view->hasDocument()) {
            view->setFocus();
            // (-1, -1) stands for no remembered position, which close() stores when the view had
            // no document.
            if (m_jump && m_lastScroll != QPoint(-1, -1))
                view->scrollByPixels(m_lastScroll.x(), m_lastScroll.y());
        }
        emit loaded(view, ok);
    });
    connect(view, &WebView::consoleMessage, this,
            [](int level, const QString& message, int line, const QString&) { reportScriptMessage(level, message, line); });
    // Drops the copy and the published page with the tab, before another tab can get the same key.
    connect(tab, &QObject::destroyed, this, [this, tab] { forget(tab); });
    emit viewCreated(view);
    return view;
}

bool TabPreview::isOpen(int index) const
{
    DocumentTab* tab = m_tabs.tab(index);
    const auto* view = tab ? tab->findChild<WebView*>(QString::fromLatin1(kBrowserName), Qt::FindDirectChildrenOnly) : nullptr;
    // isHidden() is asked rather than isVisible(): a preview in a background tab is not visible,
    // yet it is open.
    return view && !view->isHidden();
}

bool TabPreview::showsPage(int index, bool report)
{
    WebView* view = browser(index, false);
    const bool ok = view && !view->isHidden() && view->isReady();
    if (!ok && report)
        nrv::messages().showOperationFailed(nrv::texts().word(43), view ? view->url().toString() : QString(), MessageLevel::Error);
    return ok;
}

void TabPreview::toggle(bool repeatLast)
{
    // The script test may take over a fresh preview; repeating the last one skips it.
    if (!repeatLast && m_scriptTest && m_scriptTest())
        return;
    DocumentTab* tab = m_tabs.tab(-1);
    DocEditor* editor = m_tabs.editor(-1);
    if (!tab || !editor || !tab->document()) {
        nrv::messages().showInfo(nrv::texts().message(161), MessageLevel::Information);
        return;
    }
    WebView* view = webEngineAvailable() ? browser(-1, true) : nullptr;
    if (!view)
        return;
    const bool tip = !editor->selAvail();
    // A hidden editor means that the preview is showing, so the same command closes it.
    if (editor->isHidden()) {
        if (tip)
            nrv::messages().showTip(14, nrv::texts().word(43));
        close(-1);
        return;
    }
    // The tip bar slides in a pixel a tick, and each tick resizes the page's window: while the
    // engine starts, that held the first page back by most of a second. The tip comes with the page.
    if (tip)
        connect(
            view, &WebView::loadFinished, this, [] { nrv::messages().showTip(14, nrv::texts().word(43)); }, Qt::SingleShotConnection);
    open(tab, repeatLast);
}

bool TabPreview::saveFirst()
{
    Document* d = m_tabs.documentAt(-1);
    const int mode = nrv::settings().integer(Setting::ProgramTestView);
    if (mode == 2 && nrv::messages().ask(fillPlaces(nrv::texts().message(47), {QStringLiteral("\n")}), Question::YesNo) != Answer::Yes)
        return false;
    if (m_save)
        m_save();
    // The save function returns nothing, so the document is asked: a cancelled or failed save
    // leaves it modified or without a file.
    return d && !d->isModified() && d->hasFile();
}

void TabPreview::open(DocumentTab* tab, bool repeatLast)
{
    Document* d = tab->document();
    DocEditor* editor = tab->editor();
    // A document tab holds its document and its editor from its making to its closing.
    NRV_CHECK(d && editor, return );
    WebView* view = browser(m_tabs.page() ? m_tabs.page()->indexOf(tab) : -1, true);
    const bool selection = editor->selAvail();
    // Must come before the choices below, which use this text when the last preview is repeated.
    if (!repeatLast)
        m_lastText = d->text();

    // A page that names no charset is read in the document's own encoding.
    const PreviewFormat format = PreviewCopy::formatOf(*d, LineEnds::defaultEnd());
    view->setDefaultTextEncoding(PreviewCopy::charsetOf(format));
    QUrl target;
    const bool table = m_table && m_table->previewsTable();
    if (table) {
        if (!(repeatLast && !m_lastText.isEmpty()))
            m_lastText = m_table->tablePage();
        // Set so that the table's page, now in m_lastText, is what the copy is made from below.
        repeatLast = true;
    }
    // The file itself is shown only when it matches what the user sees. With setting 3, a modified
    // document without a selection is saved and its file shown, but a selection goes into a copy
    // even then.
    if (!table && !d->isModified() && d->hasFile() && QFileInfo::exists(d->path()) && !selection && !repeatLast) {
        target = QUrl::fromLocalFile(d->path());
    } else if (!table && nrv::settings().integer(Setting::ProgramTestView) > 1 && !selection && !repeatLast) {
        // Settings 81 = 2 and 3: a preview shows saved files only.
        if (!saveFirst())
            return;
        target = QUrl::fromLocalFile(d->path());
    } else {
        QString text;
        if (repeatLast && !m_lastText.isEmpty())
            text = m_lastText;
        else if (selection && !table)
            text = PreviewCopy::selectionPage(d->text(), editor->selectedText());
        else
            text = d->text();
        // A repeat with nothing remembered shows the current text without storing it as the last
        // one.
        if (!(repeatLast && m_lastText.isEmpty()))
            m_lastText = text;
        QString error;
        const QString copy = m_copies.write(copyKey(tab), PreviewCopy::bytes(text, format), &error);
        if (copy.isEmpty()) {
            nrv::messages().showInfo(error, MessageLevel::Error);
            return;
        }
        // The copy shows at the document's place: its links resolve in the document's folder.
        const QString place = d->hasFile() ? d->path() : QDir(documentBaseFolder(QString())).filePath(QFileInfo(d->path()).fileName());
        target = m_pages.publish(copyKey(tab), place, copy, PreviewCopy::charsetOf(format));
    }
    // The editor is hidden only now, after the steps that can fail, so a refused save or an
    // unwritten copy leaves it in place.
    editor->hide();
    view->show();
    view->raise();
    // The property holds the path of the temporary copy and is empty when the document's own file
    // is shown.
    view->setProperty("copy", target.scheme() == QLatin1String("file") ? QString() : m_copies.pathOf(copyKey(tab)));
    view->setToolTip(target.isLocalFile() ? target.toLocalFile() : QLatin1Char(' ') + m_copies.pathOf(copyKey(tab)));
    view->open(target);
}

void TabPreview::close(int index)
{
    DocumentTab* tab = m_tabs.tab(index);
    WebView* view = browser(index, false);
    if (!tab || !view || view->isHidden())
        return;
    // Read before the view is blanked, since the position belongs to the page that goes away.
    m_lastScroll = view->hasDocument() ? view->scrollPosition() : QPoint(-1, -1);
    view->blank();
    // The copy is withdrawn only after the view has been told to leave the page that uses it.
    forget(tab);
    view->hide();
    if (DocEditor* editor = tab->editor()) {
        editor->show();
        editor->raise();
        editor->setFocus();
    }
}
