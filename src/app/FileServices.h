#pragma once
// Files and folders the program's parts ask for: a folder made on demand, a folder of the data
// folder.
#include <QString>

class MessageCentre;

class FileServices
{
public:
    explicit FileServices(MessageCentre& messages) : m_messages(messages) {}

    static void ensureDirectory(const QString& folder);
    QString dataSubfolder(const QString& name, const QString& fallback = QString()) const;

private:
    MessageCentre& m_messages;
};
