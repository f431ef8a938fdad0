#pragma once
// One plug-in as its description ("nrvconfig.ini") gives it: what the catalogue lists and what
// a run reads and copies.
#include <QFileInfo>
#include <QString>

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

    QString folder() const { return QFileInfo(file).absolutePath(); }
    bool replaces() const { return mode == QStringLiteral("REPLACE_TEXT") || mode == QStringLiteral("REPLACE_CHAR"); }
};
