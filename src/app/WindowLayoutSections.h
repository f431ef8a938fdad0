#pragma once
// The main window's own parts of a workspace: where its tool bars and panels stand (with the
// window's layout as Qt saves it) and the left panel's width. They are saved and loaded with
// the workspace's other sections, and go with the window.
#include <QObject>

#include "core/spaces/WorkspaceSections.h"

class ActionRegistry;
class QMainWindow;

class WindowLayoutSections : public QObject
{
public:
    WindowLayoutSections(QMainWindow& window, const ActionRegistry& actions);

private:
    OwnedWorkspaceSections m_sections;
};
