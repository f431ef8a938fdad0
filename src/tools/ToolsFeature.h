#pragma once
// The tools' commands: the user programs (mi_user1) and the plugins (miplugin6), both pages
// of the input dialog, other programs' windows tiled on the desktop (mi_windowsort), the
// program's contact page (mi_usercomment3) and support mail (mi_support), and the notes
// panel's options (mi_memoptions).
#include <QObject>
#include <functional>

#include "editor/contextmenu/MenuSources.h"

class ActionRegistry;
class Help;
class ProgramOptions;
class InputPanel;
class QUrl;
class QWidget;
class WindowArranger;

class ToolsFeature : public QObject, public ClipboardSource
{
    Q_OBJECT
public:
    // `inputPanel`: the input dialog's panel of that name, the dialog made on demand.
    ToolsFeature(QWidget* window, ActionRegistry& actions, Help& help, ProgramOptions& options,
                 std::function<InputPanel*(const QString& name)> inputPanel);

    // The support mail's address: the program and version as subject, `body` as text.
    static QUrl supportMail(const QString& body);

    // ClipboardSource: the clipboard panel's picture item.
    QString clipboardItemCaption() const override;

private:
    template <typename Panel> Panel* panel(const char* name) const;

    ActionRegistry& m_actions;
    std::function<InputPanel*(const QString&)> m_inputPanel;
    WindowArranger* m_arranger = nullptr;
};
