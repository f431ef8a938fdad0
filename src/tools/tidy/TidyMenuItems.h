#pragma once
// The Tidy buttons' drop-down (kind 40): a configuration runs Tidy with it (with Ctrl its file
// opens), "< ... >" items open the chosen configuration's file or the check-only page.
#include <QObject>

class ActionRegistry;
class ContextMenuHost;
class DocumentOpener;
class ExternalProgramsFeature;
class TidyCheckOnlyPage;
struct UniversalMenuItem;

class TidyMenuItems : public QObject
{
    Q_OBJECT
public:
    TidyMenuItems(ContextMenuHost& menus, ExternalProgramsFeature& programs, ActionRegistry& actions, DocumentOpener& opener,
                  TidyCheckOnlyPage* options);

private:
    void run(const UniversalMenuItem& item, Qt::KeyboardModifiers modifiers);

    ExternalProgramsFeature& m_programs;
    ActionRegistry& m_actions;
    DocumentOpener& m_opener;
    TidyCheckOnlyPage* m_options;
};
