#pragma once
// The first-run window ("frmfirstrun", "Kezdeti beállítások"): the recommended first steps for a
// new user: dark mode, the option pages worth a look, a restart that applies what needs one, a
// sample page, the manual and the HTML tutorial, add-ons and connecting a web site. Shown on the
// first run, after a restart asked for here, and by its menu commands; made once and kept.
#include <QDialog>
#include <functional>

class QCheckBox;
class Settings;
class SkinPainter;
class WindowHost;

// Dark mode as the first-run window switches it: on sets the dark colours (and the dark skin
// when it is shipped), off gives them their defaults back; the skin only when that file exists.
void applyFirstRunDarkMode(Settings& settings, bool on, bool darkSkinExists);
// The desktop's colour scheme from the settings portal: true when it prefers dark.
bool desktopPrefersDark();

class FirstRunWindow : public QDialog
{
    Q_OBJECT
public:
    // `firstRun`: the desktop's colour scheme (`prefersDark`) decides dark mode; otherwise the
    // stored setting does. `host` opens the options, the manual, the sample page and the
    // window's commands, and gets the focus back; `skins` repaints every window after dark mode
    // changed.
    FirstRunWindow(WindowHost& host, SkinPainter& skins, bool firstRun, std::function<bool()> prefersDark);

    QCheckBox* darkModeBox() const { return m_darkMode; }
    static QString darkSkinPath();

signals:
    // The program is to close and start again.
    void restartRequested();

protected:
    void done(int result) override;

private:
    void setDarkMode(bool on);
    void openSamplePage();
    // A command of the window; "mi_filebar_show" shows the file panel.
    void runCommand(const QString& name);

    WindowHost& m_host;
    SkinPainter& m_skins;
    QCheckBox* m_darkMode = nullptr;
    bool m_restarting = false; // the request to show again stays over the restart
};
