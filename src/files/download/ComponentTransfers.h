#pragma once
// The download centre's network and install work, run on a worker thread: the component
// query, the downloads of the ticked components (checked against the signed manifest) and
// their installation. Every step goes through the program's HTTP routines (certificates
// checked, the time-out of the settings, success only on a 2xx answer); nothing here touches a
// widget. `stop` is asked between and during transfers; a stopped or failed download leaves no
// file behind.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "files/download/ComponentCatalogue.h"

struct ComponentQuery
{
    bool reachable = false; // the availability check and the query both answered 2xx
    QString reply;          // the query's text
    QString error;
};

struct ComponentDownload
{
    int row = 0;        // the component's row in the list
    QString serverFile; // column 3
    QString name;       // column 4
    QString localName;  // the archive's name in the data folder; empty when none was made
    bool downloaded = false;
    QString error;
};

class ComponentTransfers
{
public:
    using Stop = std::function<bool()>;
    // A line for the progress label and a percentage (-1: unchanged).
    using Report = std::function<void(const QString& label, int percent)>;

    ComponentTransfers(UpdateServer server, QString folder, int timeoutMs);

    ComponentQuery query(const QString& language, const QString& version, int componentId) const;

    // Downloads each item into a free archive name of the folder and checks it against the
    // signed manifest; a failed or unverified archive is deleted. When stopped, every archive
    // of this run is deleted and the items come back as not downloaded.
    QList<ComponentDownload> download(QList<ComponentDownload> items, qint64 totalBytes, bool developer, const QString& publicKey,
                                      const Stop& stop, const Report& report) const;

    // Installs each downloaded archive (checked against the manifest again) and deletes it.
    // Returns the failures, one "(archive)" line with its error each.
    QStringList install(const QList<ComponentDownload>& items, const Stop& stop, const Report& report) const;

private:
    UpdateServer m_server;
    QString m_folder;
    int m_timeoutMs;
    mutable QByteArray m_manifest, m_signature;
    mutable QString m_publicKey;
};
