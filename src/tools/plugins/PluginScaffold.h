#pragma once
// A new plug-in folder "Modules/Plugin/<name>" of the data folder with its description
// "nrvconfig.ini", the script skeleton and a read-me copied from the templates in "Patterns".
#include <QString>

struct PluginRequest
{
    QString name;      // folder and script base name
    QString caption;   // description
    QString extension; // "js" or "vbs"
    QString interpreter;
    QString params;
    QString bufferParam;
    QString mode; // REPLACE_TEXT, REPLACE_CHAR, ACT_FILE, LOADED_FILES
    bool hideSelection = false;
};

struct PluginDefaults
{
    QString interpreter; // empty: no interpreter for the kind on this system
    QString params;
    QString bufferParam;
    QString note; // what to tell when the interpreter is missing; empty when found
};

class PluginScaffold
{
public:
    enum class Result { Created, Exists, Invalid, CreateFailed };

    // Interpreter and parameters for a script kind ("js" runs with node; "vbs" has none here).
    static PluginDefaults defaultsFor(const QString& extension);

    // The eight lines of "nrvconfig.ini", CR LF ended, UTF-8 without byte-order mark.
    static QByteArray configText(const PluginRequest& request);

    // `root` is the data folder. On CreateFailed `error` names the reason (may be empty).
    static Result create(const QString& root, const PluginRequest& request, QString* folder, QString* error);
    static QString scriptName(const PluginRequest& request) { return request.name + QLatin1Char('.') + request.extension; }
};
