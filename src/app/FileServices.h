#pragma once
// Files and folders the program's parts ask for: a download into a text or a file, a folder made
// on demand, a folder of the data folder.
#include <QString>

class MessageCentre;

class FileServices
{
public:
    explicit FileServices(MessageCentre& messages) : m_messages(messages) {}

    // Downloads `address` into `fileName`, or into `text` when no file name is given; the status
    // text shows while it runs. One download at a time.
    bool downloadText(const QString& address, QString& text, const QString& fileName, const QString& statusText);
    static void ensureDirectory(const QString& folder);
    QString dataSubfolder(const QString& name, const QString& fallback = QString()) const;

private:
    MessageCentre& m_messages;
};
