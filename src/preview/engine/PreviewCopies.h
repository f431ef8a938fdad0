#pragma once
// The temporary copies previews render: one file per view, made exclusively (0600) in a
// private folder of the program's own, rewritten in place on each refresh, deleted when the
// view closes and, with the folder, when the program ends. Never a file beside the user's
// document, so no user file of any name is touched.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>

#include "core/jobs/JobOutcome.h"

class QTemporaryDir;

class PreviewCopies
{
public:
    // `parent`: the folder the private folder goes in; empty: the program's "Data/.norvane-tmp",
    // else the system's temporary folder when that cannot be made.
    explicit PreviewCopies(const QString& parent = QString());
    ~PreviewCopies();
    PreviewCopies(const PreviewCopies&) = delete;
    PreviewCopies& operator=(const PreviewCopies&) = delete;

    // Writes the copy of view `key` ("<base>-XXXXXX.<suffix>", base from setting 31's name);
    // the same file on later writes with the same suffix. Returns its path; empty with `error`
    // set on failure.
    QString write(const QString& key, const QByteArray& bytes, QString* error = nullptr, const QString& suffix = QStringLiteral("html"));
    QString pathOf(const QString& key) const { return m_files.value(key); }
    // The file of view `key` made (empty) when it is not there yet, for a worker to fill with
    // writeInPlace(); empty with `error` set on failure.
    QString reserve(const QString& key, QString* error = nullptr, const QString& suffix = QStringLiteral("html"));
    // Rewrites a reserved copy in place; a copy already holding `bytes` is left as it is, so
    // that a program reading it meanwhile never sees it half written. Safe on any thread.
    static bool writeInPlace(const QString& path, const QByteArray& bytes, QString* error = nullptr);
    // The work of a background job that writes a reserved copy in place; a failure is the
    // outcome's error.
    static std::function<FileJobs::Outcome(const FileJobs::StopCheck&)> writeInPlaceJob(const QString& path, const QByteArray& bytes);
    // Forgets the copy of `key` and hands back its path, for a worker to delete.
    QString take(const QString& key) { return m_files.take(key); }
    // Deletes the copy of `key`; true when there was one.
    bool remove(const QString& key);
    QString folder() const;

private:
    bool ensureFolder(QString* error);
    // Writes `bytes` over the file at `path`; false, with `error`, when it could not.
    static bool rewrite(const QString& path, const QByteArray& bytes, QString* error);

    QString m_parent;
    std::unique_ptr<QTemporaryDir> m_dir;
    QHash<QString, QString> m_files;
};
