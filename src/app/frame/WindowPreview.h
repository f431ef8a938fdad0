#pragma once
// The developer panel's window preview: the panels of one of the program's windows, and one of
// them shown in its window at its own size, so that a developer can look at each in turn.
//
// The input dialog's panels are its input panels. In any other window a panel is a named page
// of a page stack (or tab widget), or a named plain container (a widget, frame or group box, or
// a class of ours derived straight from one) that holds controls.
#include <QStringList>

class QWidget;

class WindowPreview
{
public:
    // The names of the program's windows (those of the window table), sorted.
    static QStringList windowNames();
    // The names of `window`'s panels, sorted without regard to case.
    static QStringList panelNames(QWidget* window);
    // Gives `window` the panel's size, makes the panel visible (each page stack above it turns to
    // it) and shows the window modally until it closes. False when the window has no such panel.
    static bool showPanel(QWidget* window, const QString& panelName);
    // What the developer is asked to do after each panel.
    static QString nextPanelText();
};
