#pragma once
// The Tidy buttons' drop-down (kind 40): a configuration runs Tidy with it (with Ctrl its file
// opens), "< ... >" items open the chosen configuration's file or the check-only page.
#include <QObject>

class ActionRegistry;
class ContextMenuHost;
class DocumentOpener;
class OutputListPanel;
class TidyCheckOnlyPage;
struct UniversalMenuItem;

class TidyMenuItems : public QObject
{
    Q_OBJECT
public:
    // `output` is the output page whose bar has a Tidy button of its own.
    TidyMenuItems(ContextMenuHost& menus, OutputListPanel* output, ActionRegistry& actions, DocumentOpener& opener,
                  TidyCheckOnlyPage* options, QObject* parent);

signals:
    // Tidy is to run on the active document with this configuration (empty: the one in use;
    // it also says that the program is missing).
    void runAsked(const QString& configuration);

private:
    void run(const UniversalMenuItem& item, Qt::KeyboardModifiers modifiers);

    ActionRegistry& m_actions;
    DocumentOpener& m_opener;
    TidyCheckOnlyPage* m_options;
};
