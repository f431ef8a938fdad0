/*
 * Keeps lock files in step with the life of the documents. The constructor loads the list of own
 * locks and then ties the registry's signals to create and release, which hand the work to
 * OwnLocks with its settings and ownership checks. Only a failed write is reported; a lock that
 * was not wanted passes silently.
 */
#include "documents/locks/DocumentLocks.h"

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/ProcessFlags.h"
#include "documents/model/Document.h"
#include "documents/model/DocumentRegistry.h"
#include "documents/text/TextReader.h"

DocumentLocks::DocumentLocks(DocumentRegistry& documents, const QString& listFile, QObject* parent)
    : QObject(parent), m_documents(documents), m_own(listFile)
{
    m_own.load();
    connect(&documents, &DocumentRegistry::opened, this, [this](Document* d) {
        if (d->hasFile())
            create(d->path());
    });
    connect(&documents, &DocumentRegistry::saved, this, [this](Document* d) {
        if (!nrv::closingFlag)
            create(d->path());
    });
    connect(&documents, &DocumentRegistry::closed, this, [this](Document* d) { release(d->path()); });
    // Save-as moves the lock to the new name; a failed one moves it back.
    connect(&documents, &DocumentRegistry::renamed, this, [this](Document* d, const QString& old) {
        // The old lock must go first: when the pattern gives both names the same lock file,
        // releasing afterwards would delete the one just made.
        release(old);
        if (d->hasFile())
            create(d->path());
    });
}

void DocumentLocks::create(const QString& file)
{
    // The lock's text may name what the active document shows.
    TemplateValues values;
    // The active document need not be the one being locked. Without an active document that has an
    // editor, the values keep their defaults.
    if (const Document* d = m_documents.active(); d && d->editor()) {
        values.hasDocument = true;
        values.fileName = d->hasFile() ? d->path() : QString();
        values.selectedText = d->selectedText();
    }
    QString error;
    const QString lock = m_own.create(file, &error, values);
    if (lock.isEmpty() && !error.isEmpty())
        nrv::messages().showReport(nrv::texts().message(23) + QLatin1Char(' ')
                                       + DocLocks::lockFileName(file, nrv::settings().text(Setting::ProgramLockFile))
                                       + QStringLiteral(" : ") + error,
                                   file, MessageLevel::Error, {.oneLine = true});
}

void DocumentLocks::release(const QString& file)
{
    QString lock;
    // Without force, only a lock on the own list is deleted. The name handed back, with its
    // failure mark, is not used here.
    m_own.remove(file, false, lock);
}

void DocumentLocks::releaseAll()
{
    // Walks the documents the registry still holds, so it has to run before they are taken out of
    // it.
    for (const Document* d : m_documents.documents())
        if (d->hasFile())
            release(d->path());
}

void DocumentLocks::warnAboutOthers(const QString& file)
{
    const QString warning = TextReader::otherProgramLockWarning(file, file, nrv::settings().text(Setting::ProgramLockFiles));
    if (warning.isEmpty())
        return;
    nrv::messages().showReport(warning, file, MessageLevel::Plain, {.oneLine = true});
    nrv::messages().showInfo(warning, MessageLevel::Information);
}
