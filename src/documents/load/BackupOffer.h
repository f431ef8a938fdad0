#pragma once
// What the opener asks when a file it is to open is gone: whether a backup copy is offered in
// its place. The backups' popup pages answer.
#include <QString>

class BackupOffer
{
public:
    virtual ~BackupOffer() = default;
    // Offers the newest copy of a missing file; false (nothing asked) without one.
    virtual bool offer(const QString& file) = 0;
};
