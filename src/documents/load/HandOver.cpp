/*
 * Turns names that arrive from outside into tabs, inserted text or messages. A drop sorts its
 * names into files, one folder and missing ones during the loop, then acts once on each group
 * after it. Single names go through pass, which strips "file:" forms and accepts regular files
 * only; passClipboard feeds it each local file or, failing that, the clipboard's text. The opener
 * reads a file at once, while a waiting tab holds just the name until it is shown.
 */
#include "documents/load/HandOver.h"

#include <QFileInfo>
#include <QMimeData>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/ProcessFlags.h"
#include "documents/model/Document.h"
#include "documents/dialogs/FileMessages.h"
#include "documents/load/TabOpener.h"
#include "documents/view/DocumentTabs.h"
#include "editor/control/EditorView.h"
#include "core/routines/FailureMessages.h"
#include "core/routines/TemplateFilling.h"
#include "utils/FileAccess.h"
#include "utils/FileNameBytes.h"
#include "utils/FileRoutines.h"

// Both references are kept, so the tabs and the opener must outlive this object.
HandOver::HandOver(DocumentTabs& tabs, TabOpener& opener, QObject* parent) : QObject(parent), m_tabs(tabs), m_opener(opener)
{}

void HandOver::addWaitingTab(const QString& file)
{
    const int t = m_tabs.addWaitingTab(file);
    m_tabs.refreshTabList(t, 0);
}

QStringList HandOver::drop(const QList<QUrl>& urls, DropAction action)
{
    QStringList missing, collected, files;
    QString folder;
    bool first = true;
    for (const QUrl& url : urls) {
        // No length cut: Linux paths are up to 4096 bytes.
        const QString name = resolveShortcut(url.isLocalFile() ? url.toLocalFile() : url.toString());
        const QFileInfo fi(name);
        // The returned list takes in each existing file whatever the action, so a caller also sees
        // files already opened or inserted here.
        if (fi.isFile()) {
            files.append(name);
            switch (action) {
            case DropAction::Open:
                // Only the first file is read now: dropping a.txt, b.txt and c.txt shows a.txt and
                // gives the other two waiting tabs.
                if (first)
                    m_opener.show(name);
                else
                    addWaitingTab(name);
                first = false;
                break;
            case DropAction::InsertPaths: {
                // Index -1 stands for the active tab. Without a view there the path is made
                // relative to an empty one.
                const Document* d = m_tabs.documentAt(-1);
                collected.append(relativeInsertPath(name, QFileInfo(d && m_tabs.view(-1) ? d->path() : QString()).path(),
                                                    nrv::settings().text(Setting::FileManagerInsertPathMask)));
                break;
            }
            case DropAction::InsertTags: {
                const Document* d = m_tabs.view(-1) ? m_tabs.documentAt(-1) : nullptr;
                collected.append(
                    buildFileTag(name, QString(), true, true, false, false, d && d->hasFile() ? d->path() : QString(), m_tagTemplates));
                break;
            }
            case DropAction::Names:
                collected.append(name);
                break;
            }
        } else if (fi.isDir()) {
            // With several folders dropped the last one wins, as the signal goes out once after
            // the loop.
            folder = name;
        } else {
            // A name ending in a slash has an empty file name, so it is listed whole.
            missing.append(fi.fileName().isEmpty() ? name : fi.fileName());
        }
    }
    if (!folder.isEmpty())
        emit folderShowRequested(folder);
    if (!missing.isEmpty())
        nrv::messages().showInfo(nrv::texts().message(26) + QLatin1Char('\n') + missing.join(QLatin1Char(',')), MessageLevel::Warning);
    // Inserted as one text after the loop, so the selection is replaced once and the pieces stand
    // on lines of their own, with no line break after the last. Without an active editor nothing
    // is inserted, but the files are still returned.
    if ((action == DropAction::InsertPaths || action == DropAction::InsertTags) && !collected.isEmpty()) {
        if (EditorView* e = m_tabs.view(-1)) {
            e->beginUpdate();
            e->replaceSelectedText(collected.join(QLatin1Char('\n')));
            e->endUpdate();
        }
    }
    return files;
}

void HandOver::pass(const QString& nameIn, bool openNow)
{
    QString name = nameIn;
    for (const char* prefix : {"file://", "file:/", "file:"})
        if (name.startsWith(QLatin1String(prefix), Qt::CaseInsensitive)) {
            name = name.mid(int(qstrlen(prefix)));
            if (!name.startsWith(QLatin1Char('/')) && QLatin1String(prefix) != QLatin1String("file:"))
                name.prepend(QLatin1Char('/'));
            break;
        }
    if (name.isEmpty())
        return;
    // A folder, FIFO or device is no document: said, not handed on (nor waited for).
    const FileAccess::Kind kind = FileAccess::kindOf(name);
    if (kind == FileAccess::Kind::Missing) {
        nrv::messages().showInfo(nrv::texts().message(26) + QLatin1Char('\n') + FileNameBytes::forDisplay(name), MessageLevel::Plain);
        return;
    }
    if (kind != FileAccess::Kind::Regular) {
        nrv::messages().showBox(FileMessages::notARegularFile(name, kind), Notice::Error);
        return;
    }
    // Made absolute so that a tab read later does not depend on the working folder of that moment.
    const QString full = QFileInfo(name).absoluteFilePath();
    if (openNow) {
        m_opener.show(full);
        return;
    }
    const int t = m_tabs.addWaitingTab(full);
    m_tabs.refreshTabList(t, 0);
    // The first tab of an empty window becomes current without being read: read it now.
    if ((m_tabs.count() == 1 || !m_tabs.view(-1)) && (m_tabs.currentIndex() == t || !m_tabs.view(-1)))
        m_tabs.activateTab(-1);
}

bool HandOver::passClipboard(const QMimeData* clipboard)
{
    if (clipboard && clipboard->hasUrls()) {
        bool any = false;
        const auto urls = clipboard->urls();
        for (const QUrl& u : urls) {
            if (!u.isLocalFile())
                continue;
            const QString file = u.toLocalFile();
            if (file.isEmpty() || file.size() > 4096)
                continue;
            // Set before the file is tried: a name that pass refuses with a message still counts
            // as handled, and the clipboard's text is then not looked at.
            any = true;
            pass(file, true);
        }
        if (any)
            return true;
    }
    if (clipboard && clipboard->hasText()) {
        const QString text = clipboard->text().trimmed();
        if (!text.isEmpty()) {
            // Folders are caught here because pass would refuse them with a message.
            if (QFileInfo(text).isDir())
                emit folderShowRequested(text);
            else
                pass(text, true);
            return true;
        }
    }
    nrv::messages().showBox(nrv::texts().message(2));
    return false;
}
