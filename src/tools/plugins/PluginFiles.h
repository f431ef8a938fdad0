#pragma once
// What a plug-in's interpreter loads: every file in the folder of its description (the script
// and the modules beside it). They are read once, checked, hashed for the trust key and, for a
// run, copied into a private folder that the interpreter runs from: what the user trusted is
// what runs, whatever changes in the plug-in's folder after the check.
//
// A plug-in is refused when someone else could change it: a file or folder of it, or a folder
// above it, that another user owns (root aside) or that the group or everyone may write (the
// user's own private group aside; a folder above it with the sticky bit, as /tmp, aside, since
// there others cannot move what is ours). Links inside its folder are refused too (what they
// point at is not covered), and so is a script outside the folder.
#include <QByteArray>
#include <QString>

#include "tools/plugins/PluginCatalog.h"

class PluginFiles
{
public:
    // A folder holds at most this much, else the plug-in is refused.
    static constexpr int kMaxFiles = 4000;
    static constexpr qint64 kMaxBytes = 64 * 1024 * 1024;

    // Reads the plug-in's folder; with `copyTo` (an empty private folder) its files are written
    // there as they are read.
    static PluginFiles read(const PluginRecord& plugin, const QString& copyTo = QString());

    bool ok() const { return m_error.isEmpty(); }
    // Why the plug-in cannot run, for the user.
    QString error() const { return m_error; }
    // The SHA-256 of the interpreter's name and of every file's name, size and bytes, in hex.
    QString key() const { return m_key; }
    // The plug-in as it runs from the copy: its script and description there.
    PluginRecord inCopy(const PluginRecord& plugin) const;

private:
    QString m_error;
    QString m_key;
    QString m_root; // the plug-in's folder
    QString m_copy;
};
