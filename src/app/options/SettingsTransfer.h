#pragma once
// `SetOpt`: moves setting values between the settings grid, the controls the grid names (on
// whichever window they lie) and the settings file.
//   mode 0  values to controls          mode 1  defaults to the visible options page
//   mode 2  controls to values          mode 4  values to the settings file
//   mode 5  controls of every open window to values (rows of the options pages excepted)
// The prefix (modes 0 to 2) limits the rows to control names beginning "<prefix>."; 0 = all.
#include <QString>

class Settings;
class QObject;
class QWidget;
class SettingsGrid;
class WindowTable;

class SettingsTransfer
{
public:
    // `windows`: the main window's windows (the forms the prefixes name, the main window itself
    // for "." rows); nullptr: none.
    SettingsTransfer(SettingsGrid& grid, WindowTable* windows);

    // The input dialog when it exists; by default the window table's one.
    void setDialog(QWidget* dialog)
    {
        m_dialog = dialog;
        m_dialogSet = true;
    }

    // False only when mode 4 could not write the file (lastError() says why); the rows already
    // moved stay moved.
    bool transferSettings(int mode, int prefix);
    QString lastError() const { return m_error; }

    // Setting 257 from the download panel's radio buttons ("Nincs" 3, "Fájlkezelőben" 2,
    // else 1): the first step of mode 4, also for a writer that writes the grid itself.
    static void storeDownloadTarget(Settings& settings, QWidget* dialog);

    // A text that is a decimal integer, without blanks.
    static bool isInteger(const QString& s, int* value = nullptr);

private:
    QWidget* dialog() const;
    // Window of a control name; `name` loses the form prefix that chose it. nullptr: no window.
    QWidget* windowFor(QString& name, int mode) const;
    void valueToControl(QObject* root, const QString& name, const QString& value);
    bool controlToValue(QObject* root, const QString& name, const QString& def, bool combos, QString& out) const;
    void fontLabel(int mode);
    bool writeFile();
    void afterRows(int mode);

    QWidget* mainWindow() const;

    SettingsGrid& m_grid;
    WindowTable* m_windows;
    QWidget* m_dialog = nullptr;
    bool m_dialogSet = false;
    QString m_error;
};
