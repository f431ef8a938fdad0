#pragma once
// Loads clip libraries ("Patterns/<name>.cde" under the program folder) in the background:
// the worker finds the library files (the first time) and reads the file; the main thread
// parses it and announces the result. The library loaded last is kept until the next load.
// A load of the library already loaded is skipped unless forced; with the list fixed
// (setting 425) a load of another library only records its name, so a change of language
// keeps the current clips.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <atomic>
#include <memory>

#include "editor/clips/ClipLibrary.h"

class QThread;

class ClipLibraryLoader : public QObject
{
    Q_OBJECT
public:
    explicit ClipLibraryLoader(QObject* parent = nullptr);
    ~ClipLibraryLoader() override;

    static QString libraryFile(const QString& name); // <data>/Patterns/<name>.cde
    static QStringList findLibraries();              // names of the ".cde" files, sorted

    // Starts loading `name`; false when nothing is to load (the library is loaded already
    // and `force` is not set, or the list is fixed). `runCompletion` is handed to finished().
    bool load(const QString& name, bool force = false, bool runCompletion = false);
    // The list of library names is searched again by the next load.
    void forgetNames() { m_names.clear(); }

    void setFixed(bool fixed) { m_fixed = fixed; }
    bool fixed() const { return m_fixed; }

    const ClipLibrary& library() const { return m_library; }
    // The name the loaded library goes by (also set by a fixed list's request).
    QString loadedName() const { return m_loadedName; }
    QStringList names() const { return m_names; }
    QString lastLoaded() const { return m_lastLoaded; }
    bool loading() const { return m_pending > 0; }

signals:
    // The load began (the grid empties): `name` may be empty.
    void started(const QString& name);
    void namesChanged(const QStringList& names);
    // The file was read and is parsed now.
    void parsing(const QString& name);
    // Done; the library is loaded (or was missing: then it has no entries).
    void finished(const QString& name, bool runCompletion);

private:
    void finish(quint64 generation, const QString& name, const QStringList& names, bool scanned, const QStringList& lines, bool exists,
                bool runCompletion);

    ClipLibrary m_library;
    QString m_loadedName;
    QString m_lastLoaded;
    QStringList m_names;
    bool m_fixed = false;
    int m_pending = 0;
    quint64 m_generation = 0;
    std::shared_ptr<std::atomic_bool> m_stop;
    QList<QPointer<QThread>> m_threads;
};
