#pragma once
// The first-run window ("frmfirstrun", "Kezdeti beállítások"): the recommended first steps for a
// new user: dark mode, the option pages worth a look, a restart that applies what needs one, a
// sample page, the manual and the HTML tutorial, add-ons and connecting a web site. Shown on the
// first run, after a restart asked for here, and by its menu commands; made once and kept.
#include <QDialog>
#include <functional>

class QCheckBox;
class Settings;

// Dark mode as the first-run window switches it: on sets the dark colours (and the dark skin
// when it is shipped), off gives them their defaults back; the skin only when that file exists.
void applyFirstRunDarkMode(Settings& settings, bool on, bool darkSkinExists);
// The desktop's colour scheme from the settings portal: true when it prefers dark.
bool desktopPrefersDark();

class FirstRunWindow : public QDialog
{
    Q_OBJECT
public:
    struct Hooks
    {
        std::function<void(int word)> openOptions;             // the options at the page of that word
        std::function<void()> applyTheme;                      // repaint every window after dark mode changed
        std::function<void()> restart;                         // close and start the program again
        std::function<void(const QString& path)> openSample;   // the sample page as a document
        std::function<void(const QString& action)> runCommand; // a command of the main window
        std::function<void(const QString& topic)> openHelp;    // a page of the manual
        std::function<void()> returnFocus;                     // to the editor, after closing
    };
    // `firstRun`: the desktop's colour scheme (`prefersDark`) decides dark mode; otherwise the
    // stored setting does.
    FirstRunWindow(QWidget* owner, bool firstRun, std::function<bool()> prefersDark, Hooks hooks);

    QCheckBox* darkModeBox() const { return m_darkMode; }
    static QString darkSkinPath();

protected:
    void done(int result) override;

private:
    void setDarkMode(bool on);
    void openSamplePage();

    Hooks m_hooks;
    QCheckBox* m_darkMode = nullptr;
    bool m_restarting = false; // the request to show again stays over the restart
};
