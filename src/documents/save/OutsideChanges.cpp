/*
 * Compares the stamp a document keeps with the stamp its file has now, and turns the difference
 * into a message bar. The direct check runs at once on the calling thread and can turn a document
 * whose file is gone into an unsaved one. The background check reads the file's stamp on a worker
 * thread and only shows bars. Losing the focus fills in missing stamps, so that the check on
 * return has something to compare with.
 */
#include "documents/save/OutsideChanges.h"

#include "core/TextTables.h"
#include "core/ProcessFlags.h"
#include "documents/model/Document.h"
#include "documents/model/DocumentRegistry.h"
#include "core/SoftAssert.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

OutsideChanges::State OutsideChanges::stateOf(const Document& document)
{
    if (!document.hasFile() || document.path().isEmpty())
        return NotChecked;
    const FileStamp now = FileStamp::of(document.path());
    if (!now.exists)
        return Deleted;
    const FileStamp kept = document.stamp();
    // Without a kept stamp there is nothing to compare with, so the file passes as unchanged. Any
    // difference counts, also a file that became older.
    if (kept.isNull() || kept == now)
        return Unchanged;
    return Changed;
}

bool OutsideChanges::markDeleted(Document& document, bool silent)
{
    // The file is looked at again here, so a file that has come back in the meantime leaves the
    // document untouched.
    if (document.path().isEmpty() || !document.hasFile() || FileStamp::of(document.path()).exists)
        return false;
    if (!silent)
        document.showMessage(nrv::texts().general(229), 2, 1);
    document.setModified(true);
    document.setHasFile(false);
    return true;
}

bool OutsideChanges::checkActive(DocumentRegistry& documents, bool background)
{
    Document* doc = documents.active();
    if (!doc || !doc->hasFile() || doc->path().isEmpty())
        return false;
    if (background && nrv::closingFlag)
        return false;
    switch (stateOf(*doc)) {
    case Deleted:
        if (background)
            doc->showMessage(nrv::texts().general(229), 2, 1);
        else
            markDeleted(*doc, false);
        // A lost file gives false in both modes; only a changed file in a foreground check gives
        // true.
        return false;
    case Changed:
        doc->showMessage(nrv::texts().message(9), 2, 4);
        return !background;
    default:
        return false;
    }
}

void OutsideChanges::applicationDeactivated(DocumentRegistry& documents)
{
    if (nrv::closingFlag)
        return;
    // Stamps already kept are left alone: replacing one here would hide a change made since the
    // load or save.
    for (Document* doc : documents.documents())
        if (doc->hasFile() && doc->stamp().isNull())
            doc->setStamp(FileStamp::of(doc->path()));
}

void OutsideChanges::applicationActivated(DocumentRegistry& documents, bool dialogVisible)
{
    if (documents.count() == 0 || dialogVisible)
        return;
    startBackgroundCheck(documents);
}

void OutsideChanges::startBackgroundCheck(DocumentRegistry& documents)
{
    if (nrv::closingFlag)
        return;
    const Document* active = documents.active();
    if (!active || !active->hasFile() || active->path().isEmpty())
        return;
    // Path and stamp are copied before the worker starts, so that the worker never touches the
    // document, which belongs to the main thread.
    const QString file = active->path();
    const FileStamp kept = active->stamp();
    QPointer<Document> doc = documents.active();
    auto* watcher = new QFutureWatcher<FileStamp>(&documents);
    // The registry is parent of the watcher and context of the connection: if it goes first, the
    // handler no longer runs.
    QObject::connect(watcher, &QFutureWatcher<FileStamp>::finished, &documents, [watcher, doc, file, kept] {
        NRV_ASSERT(nrv::onGuiThread());
        const FileStamp now = watcher->result();
        watcher->deleteLater();
        // While the worker ran, the document may have been closed (the QPointer is then null),
        // renamed or lost its file; the result would then concern a file it no longer has.
        if (nrv::closingFlag || !doc || doc->path() != file || !doc->hasFile())
            return;
        if (!now.exists)
            doc->showMessage(nrv::texts().general(229), 2, 1);
        else if (!kept.isNull() && kept != now)
            doc->showMessage(nrv::texts().message(9), 2, 4);
    });
    // Set only after the connection is made, so that a result that is there quickly cannot finish
    // unheard.
    watcher->setFuture(QtConcurrent::run([file] { return FileStamp::of(file); }));
}
