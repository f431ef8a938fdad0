#pragma once
// The connection profiles' panel of the input dialog ("pRemote") and its command (mi_remote0),
// which opens it at the profile of the connection in front.
#include <QObject>
#include <QStringList>
#include <QVector>
#include <functional>

class RemoteSitesFeature;
class WindowHost;

class RemoteProfilesCommand : public QObject
{
public:
    // `rows` is the profile table the panel edits in place; `save` writes it with the settings;
    // `openFile` opens a file of the panel (the connections file) as a document.
    RemoteProfilesCommand(WindowHost& host, RemoteSitesFeature& sites, QVector<QStringList>* rows, std::function<void()> save,
                          std::function<void(const QString& file)> openFile);
};
