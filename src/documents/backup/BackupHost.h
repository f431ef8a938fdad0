#pragma once
// What the backup commands ask of the window around them: the comment dialog, the options,
// the help and the comparison of a copy with its document.
#include <QString>
#include <QStringList>

class Document;

class BackupHost
{
public:
    virtual ~BackupHost() = default;
    // The comment of a backup, the earlier ones offered. False when the dialog could not show;
    // a cancelled dialog gives an empty comment.
    virtual bool askComment(const QStringList& earlier, QString& comment) = 0;
    virtual void showBackupOptions() = 0;
    virtual void showHelp(const QString& topic) = 0;
    virtual void compareWithDocument(const QString& copy, Document* document) = 0;
    // The file panel opens on the folder, or on the file in its folder.
    virtual void showInFilePanel(const QString& path) = 0;
};
