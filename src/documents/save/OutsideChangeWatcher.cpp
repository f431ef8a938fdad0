#include "documents/save/OutsideChangeWatcher.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGuiApplication>

#include "core/ProcessFlags.h"
#include "documents/model/Document.h"
#include "documents/model/DocumentRegistry.h"
#include "documents/save/OutsideChanges.h"

OutsideChangeWatcher::OutsideChangeWatcher(DocumentRegistry& documents, QObject* parent) : QObject(parent), m_documents(documents)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(300);
    connect(&m_settle, &QTimer::timeout, this, [this] {
        if (nrv::closingFlag || QGuiApplication::applicationState() != Qt::ApplicationActive)
            return; // coming back to the front checks anyway
        OutsideChanges::startBackgroundCheck(m_documents);
    });
    connect(&documents, &DocumentRegistry::opened, this, [this](Document* d) {
        if (d->hasFile())
            watch(d->path());
    });
    connect(&documents, &DocumentRegistry::saved, this, [this](Document* d) {
        m_ownSaves.insert(d->path(), d->stamp());
        watch(d->path());
    });
    connect(&documents, &DocumentRegistry::closed, this, [this](Document* d) {
        m_ownSaves.remove(d->path());
        unwatch(d->path(), d);
    });
    connect(&documents, &DocumentRegistry::renamed, this, [this](Document* d, const QString& old) {
        m_ownSaves.remove(old);
        unwatch(old, nullptr);
        if (d->hasFile())
            watch(d->path());
    });
}

QStringList OutsideChangeWatcher::watchedFiles() const
{
    return m_watcher ? m_watcher->files() : QStringList();
}

bool OutsideChangeWatcher::watching(const QString& file) const
{
    return m_watcher && m_watcher->files().contains(file);
}

void OutsideChangeWatcher::watch(const QString& file)
{
    if (file.isEmpty() || Document::isGeneratedName(file) || watching(file) || !QFileInfo::exists(file))
        return;
    if (!m_watcher) {
        m_watcher = new QFileSystemWatcher(this);
        connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &OutsideChangeWatcher::fileChanged);
    }
    m_watcher->addPath(file);
}

void OutsideChangeWatcher::unwatch(const QString& file, const Document* leaving)
{
    // Another document may still have the same file.
    for (const Document* d : m_documents.documents())
        if (d != leaving && d->path() == file)
            return;
    if (watching(file))
        m_watcher->removePath(file);
}

void OutsideChangeWatcher::fileChanged(const QString& file)
{
    // A file replaced by renaming drops out of the watch: it is taken up again when it is back.
    if (!watching(file))
        watch(file);
    const Document* active = m_documents.active();
    if (!active || !active->hasFile() || active->path() != file)
        return;
    // The file as this program's save left it: the event is of that save. The file is looked
    // at here only after a save of ours, when it was just written.
    if (const auto own = m_ownSaves.constFind(file); own != m_ownSaves.cend()) {
        if (FileStamp::of(file) == *own)
            return;
        m_ownSaves.erase(own);
    }
    m_settle.start();
}
