#pragma once
// File associations on the freedesktop desktop: the defaults and added associations of
// "mimeapps.list" in $XDG_CONFIG_HOME (the file `xdg-mime default` writes), naming the desktop
// entry "norvane.desktop". An installed entry of that id (in the applications folders) is left
// as it is: a user entry of the same id would hide it from the desktop. Only where none is
// installed is a user entry written in $XDG_DATA_HOME/applications: the shipped one, starting
// the running program. The "all files" association is the generic type
// application/octet-stream, added but never made the default. Every file is written
// atomically; other handlers' lines stay as they are.
#include <QString>
#include <QStringList>

class FileAssociations
{
public:
    static constexpr const char* kDesktopId = "norvane.desktop";
    // Marks the user entry this class writes (and may take away again).
    static constexpr const char* kOwnEntryKey = "X-Norvane-Associations";

    // `program` is the executable the entry starts; the folders default to the XDG ones.
    explicit FileAssociations(const QString& program = QString());
    void setDataHome(const QString& dir) { m_dataHome = dir; }
    void setConfigHome(const QString& dir) { m_configHome = dir; }

    // "htm" -> text/html; "*" -> application/octet-stream; empty when unknown.
    static QString mimeTypeOf(const QString& extension);

    // The Exec line of the entry: the program quoted as the Desktop Entry rules say, then %F.
    static QString execLine(const QString& program);
    static QString quoteExecArgument(const QString& arg);

    // Whether "mimeapps.list" associates the extension's type ("*": the all-files type) with
    // the entry.
    bool isRegistered(const QString& extension) const;
    // Associates the type with the entry and, except for "*", makes the entry its default.
    bool registerType(const QString& extension, QString* error = nullptr);
    // Takes the entry out of the type's defaults and associations; a type that is not there
    // succeeds.
    bool unregisterType(const QString& extension, QString* error = nullptr);

    // The entry of our id the desktop reads that this class did not write (a package's, or one
    // installed into the user's own folder); empty when none is installed.
    QString installedEntryPath() const;

    // Desktop id of the type's default handler (the first found along the XDG config and data
    // folders, as `xdg-mime query default` looks); empty when none.
    QString defaultHandler(const QString& mimeType) const;
    // The program of the default handler's Exec line; empty when unknown.
    QString openCommand(const QString& extension) const;

    QString desktopFilePath() const;
    QString mimeAppsPath() const;

private:
    QString dataHome() const;
    QString configHome() const;
    QStringList dataDirs() const;
    static bool isOwnEntry(const QString& path);
    // Makes sure the desktop knows the entry: writes the user entry when none is installed, and
    // takes away a user entry of ours that hides an installed one.
    bool ensureEntry(QString* error) const;
    bool writeEntry(QString* error) const;
    bool setAssociation(const QString& mimeType, bool on, bool asDefault, QString* error) const;

    QString m_program;
    QString m_dataHome;
    QString m_configHome;
};

// Setting 158: extensions separated and ended by "|" (a leading "|" is allowed).
namespace AssocList {
QStringList items(const QString& setting);                    // text after the last "|" is an item too
bool contains(const QString& setting, const QString& ext);    // "|ext|" occurs
QString appended(const QString& setting, const QString& ext); // setting + ext + "|"
// Gives the setting a leading "|" and drops the first "|ext" of "|ext|".
QString removed(const QString& setting, const QString& ext);
} // namespace AssocList
