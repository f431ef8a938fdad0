#pragma once
// What a start finds where the settings file should be. A file the program cannot use (not a
// regular file, unreadable, larger than a settings file ever is, or not an INI text) is neither
// read nor written over: it is put aside
// under a name of its own, the program starts with the default settings and the user is told
// where the file went.
#include <QString>

class SettingsFileCheck
{
public:
    enum class Verdict { Missing, Usable, NotRegular, Unreadable, TooLarge, NotUnderstood };
    // A settings file holds kilobytes; a larger one would freeze the start for as long as it is
    // parsed (a minute for 300 MB) and be written back whole at close.
    static constexpr qint64 kMaxBytes = 2 * 1024 * 1024;

    struct Result
    {
        Verdict verdict = Verdict::Missing;
        QString reason;    // the system's text when the file could not be read
        QString asidePath; // where the file went; empty when it stayed
        QString moveError; // why it could not be put aside
    };

    static Result inspect(const QString& path);
    // Inspects and puts an unusable file aside (next to it, "config.ini.bad", "config.ini_1.bad", ...).
    static Result check(const QString& path);
    // The text for the user; empty when there is nothing to say.
    static QString message(const QString& path, const Result& result);
};
