#include "documents/save/OutsideChanges.h"

#include "documents/save/IDocumentHost.h"
#include "documents/save/IDocumentState.h"
#include "core/ProcessFlags.h"
#include "core/TextTables.h"

#include <QFutureWatcher>
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>

OutsideChanges::State OutsideChanges::stateOf(const IDocumentState& document)
{
    if (document.tag() != 1 || document.fileName().isEmpty())
        return NotChecked;
    const FileStamp now = FileStamp::of(document.fileName());
    if (!now.exists)
        return Deleted;
    const FileStamp kept = document.stamp();
    if (kept.isNull() || kept == now)
        return Unchanged;
    return Changed;
}

bool OutsideChanges::DeletedFileAlertShow(IDocumentHost& host, IDocumentState& document, int tab, bool silent)
{
    if (document.fileName().isEmpty() || document.tag() == 0 || FileStamp::of(document.fileName()).exists)
        return false;
    if (!silent)
        host.showTopMessage(tab, LangEgy(229), 2, 1);
    document.setModified(true);
    document.setTag(0);
    return true;
}

bool OutsideChanges::CheckTheFileModified(IDocumentHost& host, bool background)
{
    if (host.tabCount() == 0)
        return false;
    const int tab = host.activeTab();
    IDocumentState* doc = host.document(tab);
    if (!doc || doc->tag() != 1 || doc->fileName().isEmpty())
        return false;
    if (background && nrv::closingFlag)
        return false;
    switch (stateOf(*doc)) {
    case Deleted:
        if (background)
            host.showTopMessage(tab, LangEgy(229), 2, 1);
        else
            DeletedFileAlertShow(host, *doc, tab, false);
        return false;
    case Changed:
        host.showTopMessage(tab, LangMes(9), 2, 4);
        return !background;
    default:
        return false;
    }
}

void OutsideChanges::AppDeactivate(IDocumentHost& host)
{
    if (nrv::closingFlag)
        return;
    for (int i = 0; i < host.tabCount(); ++i) {
        IDocumentState* doc = host.document(i);
        if (doc && doc->tag() == 1 && doc->stamp().isNull())
            doc->setStamp(FileStamp::of(doc->fileName()));
    }
}

void OutsideChanges::AppActivate(IDocumentHost& host, bool dialogVisible)
{
    if (host.tabCount() == 0 || dialogVisible)
        return;
    startBackgroundCheck(host);
}

void OutsideChanges::startBackgroundCheck(IDocumentHost& host)
{
    QObject* context = host.hostObject();
    if (!context) {
        CheckTheFileModified(host, true);
        return;
    }
    if (host.tabCount() == 0 || nrv::closingFlag)
        return;
    const int tab = host.activeTab();
    const IDocumentState* doc = host.document(tab);
    if (!doc || doc->tag() != 1 || doc->fileName().isEmpty())
        return;
    const QString file = doc->fileName();
    const FileStamp kept = doc->stamp();
    auto* watcher = new QFutureWatcher<FileStamp>(context);
    IDocumentHost* h = &host;
    QObject::connect(watcher, &QFutureWatcher<FileStamp>::finished, context, [watcher, h, tab, file, kept] {
        const FileStamp now = watcher->result();
        watcher->deleteLater();
        if (nrv::closingFlag || tab >= h->tabCount())
            return;
        const IDocumentState* d = h->document(tab);
        if (!d || d->fileName() != file || d->tag() != 1)
            return;
        if (!now.exists)
            h->showTopMessage(tab, LangEgy(229), 2, 1);
        else if (!kept.isNull() && kept != now)
            h->showTopMessage(tab, LangMes(9), 2, 4);
    });
    watcher->setFuture(QtConcurrent::run([file] { return FileStamp::of(file); }));
}
