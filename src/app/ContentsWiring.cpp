/*
 * Makes the contents panel once, docks it hidden on the right and ties it to its menu command. The
 * toggle shows and builds it; a change of document tab rebuilds it only while it is visible.
 */
#include "app/ContentsWiring.h"

#include <QAction>
#include <QTabWidget>

#include "app/MainWindow.h"
#include "app/MainWindowCapabilities.h"
#include "app/settings/SettingsLifecycle.h"
#include "core/commands/CommandIds.h"
#include "core/settings/StartupChecks.h"
#include "editor/control/DocEditor.h"
#include "tools/contents/ContentPanel.h"

void wireTableOfContents(MainWindow& window)
{
    QAction* toggle = window.action(cmd::mi_content);
    if (!toggle)
        return;
    QStringList formats;
    if (SettingsLifecycle* stored = window.storedSettings())
        formats = stored->records().contentFormats;
    // Without stored settings, or with none listed there, the built-in formats serve.
    if (formats.isEmpty())
        formats = StartupChecks::builtinContentFormats(QStringLiteral("hu"));
    ContentPanel::Services s;
    MainWindow* frm = &window;
    s.activeEditor = [frm] { return frm->editorAt(-1); };
    s.activeFileName = [frm] { return frm->activeFileName(); };
    s.goToLine = [frm](const QString& file, int line) {
        if (!file.isEmpty() && file != frm->activeFileName())
            frm->capabilities().openFile(file, QString::number(line));
        DocEditor* e = frm->editorAt(-1);
        // Opening may have failed or left another document in front; the caret must then stay
        // where it is.
        if (!e || (!file.isEmpty() && file != frm->activeFileName()))
            return;
        e->setCaretXY({1, line});
        e->setTopLine(line);
    };
    auto* panel = new ContentPanel(formats, s, &window);
    window.addDockWidget(Qt::RightDockWidgetArea, panel);
    panel->hide();
    QObject::connect(toggle, &QAction::toggled, panel, [panel](bool on) {
        panel->setVisible(on);
        if (on)
            panel->build(false);
    });
    QObject::connect(panel, &QDockWidget::visibilityChanged, toggle, [panel, toggle](bool) {
        // Closing the panel by its own button unchecks the command. A minimized panel still counts
        // as open, and a checked command needs no second change.
        if (!panel->isVisible() && toggle->isChecked() && !panel->isMinimized())
            toggle->setChecked(false);
    });
    QObject::connect(window.tabWidget(), &QTabWidget::currentChanged, panel, [panel] {
        if (panel->isVisible())
            panel->build(false);
    });
}
