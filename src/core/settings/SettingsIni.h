#pragma once
// The main window's INI routines. An empty file name means the settings path: the program
// folder's "config.ini" while the program runs (the shutdown may point it at "config.bck").
#include <QString>

class IniFile;

QString settingsPath();
void setSettingsPath(const QString& path);

QString readIniString(const QString& section, const QString& key, const QString& def, const QString& fileName = QString());
// These three read the settings file only when it exists; else they give the default untouched.
int readIniInteger(const QString& section, const QString& key, int def);
bool readIniBool(const QString& section, const QString& key, bool def); // "1" true, "0" false, else def
QString readIniStringOf(const QString& fileName, const QString& section, const QString& key, const QString& def);
// A prefixed list as text, each value followed by CR LF (mode 0 unique, 1 all).
QString readIniList(const QString& section, const QString& prefix, int mode, const QString& fileName = QString());

void writeIniString(IniFile& ini, const QString& section, const QString& key, const QString& value);
bool writeIniInteger(IniFile& ini, const QString& section, const QString& key, int value);
void writeIniBool(IniFile& ini, const QString& section, const QString& key, bool value);
void deleteIniKey(IniFile& ini, const QString& section, const QString& key);
// Erases the section and writes the list's non-empty lines as a prefixed list.
bool writeIniList(const QString& section, const QString& prefix, const QString& listText, const QString& fileName = QString());
void writeIniLines(IniFile& ini, const QString& section, const QString& listText);
bool writeIniStringOf(const QString& fileName, const QString& section, const QString& key, const QString& value);
bool writeIniIntegerOf(const QString& fileName, const QString& section, const QString& key, int value);

// Opens an INI file the way the settings routines do: a missing file is created holding only
// the byte-order mark (mode 0600 for the settings file), so what is written later is UTF-16.
IniFile openIni(const QString& fileName);
