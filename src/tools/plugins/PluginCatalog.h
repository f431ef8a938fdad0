#pragma once
// The plug-ins: folders below the plug-in folder (setting 196), each described by a file named
// exactly "nrvconfig.ini" with the keys of its "[Settings]" section. A plug-in runs a script
// through an interpreter the user has installed; the script gets text of the document in a
// buffer file and, in the replacing modes, gives its result back through it.
#include <QString>
#include <QStringList>
#include <QVector>

struct PluginRecord
{
    QString caption;
    QString file; // the script, absolute
    QString defaultParams;
    QString interpreter;
    QString bufferParam; // the buffer file's switch ("/filebuffer:nrvbuffer" when empty)
    QString mode;        // "REPLACE_TEXT", "REPLACE_CHAR", "ACT_FILE" or "LOADED_FILES"
    bool hideSelection = false;
    QString descriptionFile; // the nrvconfig.ini it came from

    QString folder() const;
    bool replaces() const;
};

namespace plugins {

// The plug-ins' component number in the download centre.
inline constexpr int kDownloadComponent = 31;

// The plug-in folder: setting 196, a relative value taken below the data folder.
QString folder();
// Every description below `folder` in the order found (folders by name); one without Caption
// or File is skipped. A missing folder gives nothing.
QVector<PluginRecord> scan(const QString& folder);
// The first plug-in of that caption (exact); -1 when none.
int find(const QVector<PluginRecord>& table, const QString& caption);

// The interpreter's program: an absolute path when it is an executable file, else the program
// of that name on the search path; empty when neither.
QString interpreterProgram(const QString& interpreter);
// The interpreter's arguments: the script, the default parameters split like a command line,
// then the buffer switch naming `bufferFile` by its absolute path (a switch ending in
// "nrvbuffer" has that word replaced by the path, any other gets the path appended).
QStringList arguments(const PluginRecord& plugin, const QString& bufferFile);

// What the user trusts: the SHA-256 of the interpreter's name and of every file in the plug-in's
// folder (its description, its script and whatever lies beside them), in hex; empty when the
// plug-in is refused (tools/plugins/PluginFiles.h). Any change asks again.
QString trustKey(const PluginRecord& plugin);
bool isTrusted(const QString& key);
void trust(const QString& key);

} // namespace plugins
