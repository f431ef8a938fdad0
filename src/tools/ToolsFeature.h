#pragma once
// The tools' commands: the user programs (mi_user1) and the plugins (miplugin6), both pages
// of the input dialog, other programs' windows tiled on the desktop (mi_windowsort), the
// program's contact page (mi_usercomment3) and support mail (mi_support), and the notes page of
// the left panel with its commands and options (mi_memoptions), and the clipboard's content saved
// as a file (mi_clipbrd8).
#include <QObject>

#include "editor/contextmenu/MenuSources.h"

class ActionRegistry;
class ClipboardSaveCommand;
class ContextMenuHost;
class MarkupInsertion;
class Notes;
class QUrl;
class WindowArranger;
class WindowHost;

class ToolsFeature : public QObject, public ClipboardSource, public UserCommandSource
{
    Q_OBJECT
public:
    // `markup` takes the code that refers to a saved clipboard; may be nullptr.
    explicit ToolsFeature(WindowHost& host, MarkupInsertion* markup = nullptr);

    // The notes page of the left panel.
    Notes* notes() const { return m_notes; }

    // The support mail's address: the program and version as subject, `body` as text.
    static QUrl supportMail(const QString& body);

    // ClipboardSource: the clipboard panel's picture item.
    QString clipboardItemCaption() const override;
    // UserCommandSource: the entries of the user-programs page's command list.
    bool userCommandsAvailable() const override;
    QStringList userCommands() const override;

    // The user-commands button's drop-down (kind 15) on the user tool bar, whose items open a
    // command on the user-programs page; the clipboard item of the paste-special menu. The
    // clipboard save records itself in the menus' used-actions history.
    void contributeMenus(ContextMenuHost& menus);

private:
    template <typename Panel> Panel* panel(const char* name) const;

    WindowHost& m_host;
    ActionRegistry& m_actions;
    WindowArranger* m_arranger = nullptr;
    Notes* m_notes = nullptr;
    ClipboardSaveCommand* m_clipboardSave = nullptr;
};
