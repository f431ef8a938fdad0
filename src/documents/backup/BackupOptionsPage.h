#pragma once
// The backup page of the program options (`opt20`, category 131): warnings, the backup before an
// update, timed backups, the copy of the last state, the backup folder and the header of
// scrambled documents.
#include "core/panels/DeclaredOptionsPage.h"

class DocumentOpener;

const OptionsPageDeclaration& backupOptionsPage();

class BackupOptionsPage : public DeclaredOptionsPage
{
    Q_OBJECT
public:
    explicit BackupOptionsPage(DocumentOpener& opener, QWidget* parent = nullptr);

    void prepareAtCreation() override;
    bool validate() override;

private:
    // `btnopen4`: a new folder; the index of the old one may be opened first.
    void pickFolder();

    DocumentOpener& m_opener;
};
