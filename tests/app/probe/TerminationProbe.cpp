// The program as it ships, for the real-process termination tests: once the start-up is over it
// changes the active document and runs the command named by NORVANE_PROBE_COMMAND (none: no
// command), then says on standard output when a dialog is open, so that the test sends its
// SIGTERM to a program that waits in that dialog.
#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <cstdio>

#include "app/MainWindow.h"
#include "app/StartupSequence.h"
#include "app/startup/AppEntry.h"
#include "core/commands/ActionRegistry.h"
#include "editor/control/DocEditor.h"

namespace {
void say(const QByteArray& line)
{
    std::printf("probe: %s\n", line.constData());
    std::fflush(stdout);
}

void drive(MainWindow& window)
{
    // Every dialog the program waits in is named as it opens, the close's questions too.
    auto* watch = new QTimer(&window);
    watch->setInterval(50);
    QObject::connect(watch, &QTimer::timeout, &window, [last = QPointer<QWidget>()]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != last)
            say(QByteArray("dialog open: ") + modal->metaObject()->className());
        last = modal;
    });
    watch->start();
    auto* poll = new QTimer(&window);
    poll->setInterval(50);
    QObject::connect(poll, &QTimer::timeout, &window, [&window, poll] {
        DocEditor* editor = window.editorAt(-1);
        if (!window.startup().startupDone() || !editor || editor->text().isEmpty())
            return;
        poll->stop();
        editor->setText(editor->text() + QStringLiteral("változás\n"));
        say("changed");
        const QString name = qEnvironmentVariable("NORVANE_PROBE_COMMAND");
        if (name.isEmpty())
            return;
        if (QAction* command = window.actionRegistry().actionNamed(name))
            QTimer::singleShot(0, command, &QAction::trigger); // its dialog's loop runs in there
        else
            say("no such command");
    });
    poll->start();
}
} // namespace

int main(int argc, char* argv[])
{
    return runProgram(argc, argv, drive);
}
