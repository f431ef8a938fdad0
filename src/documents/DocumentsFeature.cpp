/*
 * Connects the document commands of the window (new, open, reopen, binary view, properties) to the
 * workspace that carries them out. The constructor installs the handlers; from then on each
 * command either goes straight to the workspace's open, hand-over or reopen parts, or through a
 * member here that adds checks and messages. Plain-text tabs, binary views and tabs filled from
 * the clipboard or a selection share one path: openTextTab makes the tab and returns its index,
 * and the caller then fills the editor found at that index. The same object also answers the
 * context menus' questions about folders and tabs, once contributeMenus has registered it as their
 * source.
 */
#include "documents/DocumentsFeature.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTabWidget>
#include <QWidget>

#include "core/ProcessFlags.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/WindowHost.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/settings/Settings.h"
#include "documents/model/Document.h"
#include "documents/window/DocumentWorkspace.h"
#include "documents/DocumentMenuItems.h"
#include "documents/load/HandOver.h"
#include "documents/load/OpenCommands.h"
#include "documents/reopen/ReopenMenus.h"
#include "documents/reopen/ReopenPanel.h"
#include "documents/save/FileProperties.h"
#include "documents/save/FilePropertiesPanel.h"
#include "documents/text/HexDump.h"
#include "platform/FileDialogs.h"
#include "utils/ReferenceTables.h"
#include "utils/EditorTextLimit.h"
#include "utils/TextPlaces.h"
#include "documents/view/DocumentTabs.h"
#include "editor/contextmenu/ContextMenuHost.h"
#include "editor/control/EditorView.h"
#include "editor/control/TextBuffer.h"
#include "editor/highlight/HighlighterChoice.h"

// The host's widget becomes the QObject parent, so this object is destroyed together with the
// window it keeps in m_window.
DocumentsFeature::DocumentsFeature(WindowHost& host, DocumentWorkspace& documents)
    : QObject(host.parentWidget()), m_host(host), m_window(host.parentWidget()), m_actions(host.actions()), m_documents(documents)
{
    ActionRegistry& actions = m_actions;
    const auto documentCommands = actions.forArea<Area::Documents>();
    // Both plain-text commands go through openTextTab, which also handles the highlighter's
    // starting flag; the html, php and js ones call newDocument directly with their kind letter.
    documentCommands.handle(cmd::mi_new, this, [this] { openTextTab(m_documents, m_window); });
    documentCommands.handle(cmd::mi_newtxt, this, [this] { openTextTab(m_documents, m_window); });
    documentCommands.handle(cmd::mi_newhtml, this, [this] { m_documents.openCommands().newDocument(QLatin1Char('h')); });
    documentCommands.handle(cmd::mi_newphp, this, [this] { m_documents.openCommands().newDocument(QLatin1Char('p')); });
    documentCommands.handle(cmd::mi_newjs, this, [this] { m_documents.openCommands().newDocument(QLatin1Char('j')); });
    documentCommands.handle(cmd::mi_reopenclosed, this, [this] {
        if (m_documents.openCommands().reopenClosed().isEmpty())
            nrv::messages().showInfo(QStringLiteral("Nincs újranyitható, bezárt állomány."), MessageLevel::Information);
    });
    documentCommands.handle(cmd::mi_open, this, [this] { m_documents.openCommands().openSelection(); });
    // What the clipboard names: files, a folder or a name.
    documentCommands.handle(cmd::mi_openother, this,
                            [this] { m_documents.handOver().passClipboard(QApplication::clipboard()->mimeData()); });
    // New documents with the clipboard's text or the selection.
    documentCommands.handle(cmd::mi_newclipboard, this, [this] { openWithText(QApplication::clipboard()->text()); });
    // The selection is read before openWithText runs, because the new tab becomes the current one.
    // Without an editor the text is empty and an empty document still opens.
    documentCommands.handle(cmd::mi_newsel, this, [this] {
        EditorView* from = m_documents.tabs().view(-1);
        openWithText(from ? from->selectedText() : QString());
    });
    // The search for older documents of the history.
    connect(&m_documents.reopen(), &ReopenMenus::moreWanted, this, &DocumentsFeature::searchHistory);
    documentCommands.handle(cmd::mishowrecentothers, this, [this] { searchHistory(); });
    documentCommands.handle(cmd::mi_properties, this, [this] { showProperties(); });
    // The dialog starts in the active document's folder; an empty result means nothing was chosen,
    // and nothing happens.
    documentCommands.handle(cmd::mi_openbinary, this, [this] {
        const QString file = selectOpenFile(m_window, documentFolder(), QString(), QString());
        if (!file.isEmpty())
            openBinaryView(file);
    });
}

// Writes a hex dump of the file into a new text tab and returns whether the whole dump was read.
// Opening the file and both size checks come before the tab is made, so a refusal leaves no empty
// tab behind.
bool DocumentsFeature::openBinaryView(const QString& file)
{
    QFile input(file);
    Messages& messages = nrv::messages();
    if (!input.open(QIODevice::ReadOnly)) {
        messages.showInfo(nrv::texts().message(2) + QStringLiteral(" ") + file + QStringLiteral(": ") + input.errorString(),
                          MessageLevel::Error);
        return false;
    }
    // Every 16 bytes make a line of some 77 characters (up to 110 bytes in the editor): a view
    // the editor could not hold is refused, a very large one asked about first.
    if (const qint64 view = (input.size() + 15) / 16 * 110; !EditorTextLimit::fits(view)) {
        // The size is rounded up to whole lines: 100 bytes give (100 + 15) / 16 = 7 lines, hence
        // an estimate of 770 bytes.
        messages.showBox(QStringLiteral("A(z) %1 állomány bináris nézete nem nyitható meg: %2.")
                             .arg(QFileInfo(file).fileName(), EditorTextLimit::reason(view)),
                         Notice::Error);
        return false;
    }
    // A file of exactly 32 MiB still opens without a question. The size in the question is cut to
    // whole MiB, so 40.9 shows as 40.
    constexpr qint64 kLargeFile = 32LL * 1024 * 1024;
    if (input.size() > kLargeFile
        && messages.ask(QStringLiteral("A(z) %1 állomány %2 MiB méretű; a bináris nézete ennél négyszer nagyobb szöveg lesz.\r\n"
                                       "Folytatod?")
                            .arg(QFileInfo(file).fileName())
                            .arg(input.size() / (1024 * 1024)),
                        Question::YesNo)
            != Answer::Yes)
        return false;
    // This progress message stays up during the dump and is replaced at the end by an error or an
    // empty text.
    messages.showInfo(fillPlaces(nrv::texts().general(264), QFileInfo(file).fileName()));
    const int tab = openTextTab(m_documents, m_window);
    EditorView* editor = m_documents.tabs().view(tab);
    if (!editor)
        return false;
    QString text;
    bool first = true;
    // Moves the collected lines into the editor and empties the collector, so memory holds only
    // about one block beside the editor's own text.
    const auto flush = [&] {
        editor->buffer().append(text);
        text.clear();
    };
    const bool read = hexDumpDevice(
        input,
        [&](const QString& line) {
            // The line break goes before every line but the first, so the text ends without an
            // empty line. As the flag outlives a flush, a later block begins with its break and
            // joins the previous one correctly.
            if (!first)
                text += QLatin1Char('\n');
            first = false;
            text += line;
            if (text.size() > (1 << 20))
                flush();
        },
        [] { return nrv::closingFlag.load(); });
    // The last block rarely reaches the limit of 1048576 characters, so it is appended here. This
    // also runs after a failed read, which keeps the lines obtained so far in the tab.
    flush();
    if (!read)
        messages.showInfo(nrv::texts().message(2) + QStringLiteral(" ") + input.errorString(), MessageLevel::Error);
    else
        messages.showInfo(QString());
    editor->takeFocus();
    return read;
}

void DocumentsFeature::searchHistory()
{
    // The cast gives null when the host has no such panel or it is of another type; then only the
    // focus returns to the editor.
    if (auto page = qobject_cast<ReopenPanel*>(m_host.inputPanel(QStringLiteral("pReopen"))))
        page->run();
    if (EditorView* e = m_documents.tabs().view(-1))
        e->takeFocus();
}

void DocumentsFeature::showProperties()
{
    Document* doc = m_documents.documents().active();
    if (!doc || !doc->editor())
        return;
    // A selected web address takes precedence over the document: its details are requested and the
    // file panel is not shown. A blank prefix setting falls back to the default list.
    const QString selected = doc->view()->selectedText().trimmed();
    QString prefixes = nrv::settings().text(Setting::EditorHyperLinkBrowserPrefixes);
    if (prefixes.trimmed().isEmpty())
        prefixes = nrv::settings().defaultText(Setting::EditorHyperLinkBrowserPrefixes);
    if (!selected.isEmpty() && hasBrowserPrefix(selected, prefixes)) {
        emit addressDetailsRequested(selected);
        return;
    }
    // Path and key are copied before the panel runs, since the panel may change the document; the
    // old key is what the later comparison needs.
    const QString path = doc->path();
    const QString keyBefore = doc->key();
    if (!FilePropertiesPanel::showFor([this](const QString& name) { return m_host.inputPanel(name); }, path, doc, m_documents, m_actions)
        || QFileInfo(path).isDir())
        return;
    // A switched or changed key writes the file in its new form at once.
    if (!FileProperties::saveIfKeyChanged(m_documents.documents(), m_documents.dialogs(), path, keyBefore))
        m_documents.documents().requestFocus(doc);
}

// Returns the current tab's index after newDocument, so it relies on the new tab having been
// activated.
int DocumentsFeature::openTextTab(DocumentWorkspace& documents, const QWidget* window)
{
    // The shared flag is raised only for this call while the window is still hidden, then put
    // back. If it was already set, it stays set afterwards.
    const bool wasStarting = HighlighterChoice::starting;
    HighlighterChoice::starting = wasStarting || !window->isVisible();
    documents.openCommands().newDocument(QLatin1Char('t'));
    HighlighterChoice::starting = wasStarting;
    return documents.tabs().currentIndex();
}

QStringList DocumentsFeature::standardFolders() const
{
    QStringList folders;
    for (auto location : {QStandardPaths::DesktopLocation, QStandardPaths::DocumentsLocation, QStandardPaths::HomeLocation})
        folders << QStandardPaths::writableLocation(location);
    // Removable and network drives stand where the drives and the network were.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // The closing slash in the prefixes admits volumes below these folders, such as /mnt/usb,
        // but not /mnt itself.
        const QString root = volume.rootPath();
        if (volume.isValid() && volume.isReady()
            && (root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/mnt/"))
                || root.startsWith(QLatin1String("/run/media/"))))
            folders << root;
    }
    return folders;
}

QString DocumentsFeature::documentFolder() const
{
    // The document is asked for only when an active view exists. One without a file gives an empty
    // folder name.
    const Document* d = m_documents.tabs().view(-1) ? m_documents.tabs().documentAt(-1) : nullptr;
    return d && d->hasFile() ? QFileInfo(d->path()).absolutePath() : QString();
}

QString DocumentsFeature::tabCaption(int index) const
{
    QTabWidget* page = m_documents.tabs().page();
    return page && index >= 0 && index < page->count() ? page->tabText(index) : QString();
}

QStringList DocumentsFeature::tabHistory() const
{
    return m_documents.tabs().tabList().entries();
}

QString DocumentsFeature::autoRefreshHint() const
{
    return m_actions.text(cmd::mi_compare14);
}

void DocumentsFeature::openWithText(const QString& text)
{
    // The index returned by openTextTab addresses the new editor directly; if the tab has no
    // editor, the text is dropped.
    const int tab = openTextTab(m_documents, m_window);
    if (EditorView* e = m_documents.tabs().view(tab))
        e->buffer().setText(text);
}

DocumentMenuItems* DocumentsFeature::contributeMenus(ContextMenuHost& menus)
{
    // The sources are registered and the items built on the first call only; later calls return
    // the same object, whatever menus they pass.
    if (!m_menuItems) {
        UniversalMenuSources& sources = menus.sources();
        sources.documentFolders = this;
        sources.tabs = this;
        sources.comparison = this;
        m_menuItems = new DocumentMenuItems(menus, m_actions, m_documents, this);
    }
    return m_menuItems;
}
