/*
 * Reads a clip library on a worker thread and turns it into entries on the main thread. load()
 * numbers the request and starts the worker, which sends the file names and raw lines back through
 * a queued finish(), so the worker itself changes no member. When loads overlap, m_generation
 * decides whose result is kept, and the destructor waits for the workers still running.
 */
#include "editor/clips/ClipLibraryLoader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "core/ProcessFlags.h"
#include "core/ProgramFolders.h"
#include "core/SoftAssert.h"
#include "utils/IniFile.h"
#include "utils/FileRoutines.h"

ClipLibraryLoader::ClipLibraryLoader(QObject* parent) : QObject(parent), m_stop(std::make_shared<std::atomic_bool>(false))
{}

ClipLibraryLoader::~ClipLibraryLoader()
{
    // Set before the waiting, so a worker that has not opened its file yet skips the reading. A
    // finish() already queued is dropped by Qt together with this object.
    m_stop->store(true);
    for (const QPointer<QThread>& t : m_threads)
        if (t)
            t->wait();
}

QString ClipLibraryLoader::libraryFile(const QString& name)
{
    return ProgramFolders::dataPath(QStringLiteral("Patterns/") + name + QStringLiteral(".cde"));
}

QStringList ClipLibraryLoader::findLibraries()
{
    QStringList out;
    for (const QString& f : fileNamesWithExtension(ProgramFolders::dataPath(QStringLiteral("Patterns")), QLatin1StringView(".cde"))) {
        const QString name = f.left(f.size() - 4);
        if (!name.isEmpty())
            out.append(name);
    }
    return out;
}

bool ClipLibraryLoader::load(const QString& name, bool force, bool runCompletion)
{
    if (m_fixed && !force) {
        m_loadedName = name;
        return false;
    }
    if (!force && m_loadedName == name)
        return false;
    const quint64 generation = ++m_generation;
    ++m_pending;
    emit started(name);
    // A load started before the first scan has arrived scans as well, so names discarded with an
    // overtaken load are found again by the load that overtook it.
    const bool scan = m_names.isEmpty();
    const QString file = libraryFile(name);
    auto stop = m_stop;
    QThread* worker = QThread::create([=, this] {
        QStringList names;
        if (scan)
            names = findLibraries();
        QStringList lines;
        bool exists = false;
        if (!name.isEmpty() && !stop->load()) {
            QFile f(file);
            exists = QFileInfo(file).isFile();
            if (exists && f.open(QIODevice::ReadOnly))
                lines = ClipLibrary::splitLines(IniFile::decode(f.readAll()));
        }
        if (stop->load())
            return;
        // The loader waits for its workers when it goes, so it outlives this call.
        QMetaObject::invokeMethod(
            this, [=, this] { finish(generation, name, names, scan, lines, exists, runCompletion); }, Qt::QueuedConnection);
    });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    // A finished worker deletes itself, which nulls its QPointer; such entries go first, or the
    // list would grow with each load.
    m_threads.removeAll(nullptr);
    m_threads.append(worker);
    worker->start();
    return true;
}

void ClipLibraryLoader::finish(quint64 generation, const QString& name, const QStringList& names, bool scanned, const QStringList& lines,
                               bool exists, bool runCompletion)
{
    NRV_ASSERT(nrv::onGuiThread());
    // Counted down before the generation test, because an overtaken load has ended too; otherwise
    // loading() would stay true.
    --m_pending;
    // A later load overtakes this one: its result is what counts.
    if (generation != m_generation || nrv::closingFlag)
        return;
    if (scanned && names != m_names) {
        m_names = names;
        emit namesChanged(m_names);
    }
    // The library loaded before and its name stay as they are here, and completion is not
    // requested.
    if (m_names.isEmpty() || name.isEmpty()) {
        emit finished(name, false);
        return;
    }
    if (exists)
        emit parsing(name);
    m_library = exists ? ClipLibrary::parse(name, lines, m_stop.get()) : ClipLibrary::parse(name, {});
    m_lastLoaded = name;
    m_loadedName = name;
    emit finished(name, runCompletion);
}
