#pragma once
// File associations on the freedesktop desktop: one desktop entry "norvane.desktop" in
// $XDG_DATA_HOME/applications whose MimeType list names the associated types, and the
// defaults of "mimeapps.list" in $XDG_CONFIG_HOME (the file `xdg-mime default` writes).
// The "all files" entry is the generic type application/octet-stream, listed but never made
// the default. Every file is written atomically; other handlers' lines stay as they are.
#include <QString>
#include <QStringList>

class FileAssociations
{
public:
    static constexpr const char* kDesktopId = "norvane.desktop";

    // `program` is the executable the entry starts; the folders default to the XDG ones.
    explicit FileAssociations(const QString& program = QString());
    void setDataHome(const QString& dir) { m_dataHome = dir; }
    void setConfigHome(const QString& dir) { m_configHome = dir; }

    // "htm" -> text/html; "*" -> application/octet-stream; empty when unknown.
    static QString mimeTypeOf(const QString& extension);

    // The Exec line of the entry: the program quoted as the Desktop Entry rules say, then %F.
    static QString execLine(const QString& program);
    static QString quoteExecArgument(const QString& arg);

    // Whether the entry lists the extension's type ("*": the all-files type).
    bool isRegistered(const QString& extension) const;
    // Lists the type in the entry and, except for "*", makes the entry its default.
    bool registerType(const QString& extension, QString* error = nullptr);
    // Takes the type out of the entry and out of the defaults that name the entry; a type that
    // is not there succeeds.
    bool unregisterType(const QString& extension, QString* error = nullptr);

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
    QStringList registeredTypes() const;
    bool writeEntry(const QStringList& types, QString* error) const;
    bool setDefault(const QString& mimeType, bool on, QString* error) const;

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
