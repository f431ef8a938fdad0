#pragma once
// The temporary files the program recorded for deletion ("Data/tmpfiles.lst" of the data
// folder), as the input dialog sees them: it deletes the test-view files among them when it
// closes and forgets the ones that are gone. Only recorded files are ever deleted.
#include <QSet>
#include <QString>
#include <QStringList>

class RecordedTempFiles
{
public:
    QStringList paths() const; // the list without the files forgotten since
    void forget(const QString& path) { m_forgotten.insert(path); }

    // Deletes the recorded files named `base` or `base` plus an extension (setting 31); returns
    // the ones that could not be deleted. An empty base deletes nothing.
    QStringList deleteTestViewFiles(const QString& base);

private:
    QSet<QString> m_forgotten;
};
