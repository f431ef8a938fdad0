#pragma once
// The program's secondary windows: made from the window table on first use, placed beside the
// main window, themed and (in translation mode) read for their texts.
#include <QList>
#include <QString>

#include "core/windows/PopupWindows.h"

class ActiveDocument;
class HelpPages;
class QWidget;
class WindowTable;

class SecondaryWindows
{
public:
    // `window` is the main window the others are placed beside.
    SecondaryWindows(QWidget& window, ActiveDocument& active, HelpPages& help, WindowTable& table)
        : m_window(window), m_active(active), m_help(help), m_table(table), m_popups(table)
    {}

    // A window of the window table on first use; false when it is not built or failed.
    bool createWindow(const QString& name, int keepSelection);
    QWidget* tableWindow(const QString& name) const;
    WindowTable& windows() const { return m_table; }
    void placeWindow(QWidget* window, int left, int top);
    bool findText(const QString& text, bool fromStart);
    // The download-time window "frmspeed" for `sizes` (the page, then what it loads), modal,
    // with the help topic "speed" while it shows; the editor takes the focus afterwards.
    void showSpeed(const QList<qint64>& sizes);
    // The window of pages that several commands borrow; each part registers its own pages.
    PopupWindows& popups() { return m_popups; }
    // Themes a new window and, in translation mode, collects its texts.
    void prepareWindow(QWidget* window);
    // Translation mode collects the texts of every window made from now on.
    void setCollectTranslations(bool on) { m_collectTranslations = on; }

private:
    QWidget& m_window;
    ActiveDocument& m_active;
    HelpPages& m_help;
    WindowTable& m_table;
    PopupWindows m_popups;
    bool m_collectTranslations = false;
};
