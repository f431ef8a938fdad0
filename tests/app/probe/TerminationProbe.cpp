// The program as it ships, for the real-process termination tests: once the start-up is over it
// changes the active document and runs the command named by NORVANE_PROBE_COMMAND (none: no
// command), then says on standard output when a dialog is open, so that the test sends its
// SIGTERM to a program that waits in that dialog.
#include <QAction>
#include <QApplication>
#include <QEvent>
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

// Says the class of each modal window that is shown, once its show is complete.
class DialogWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && widget->isModal()) {
                const QByteArray name = widget->metaObject()->className();
                QTimer::singleShot(0, this, [name] { say(QByteArray("dialog open: ") + name); });
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

void drive(MainWindow& window)
{
    // Every dialog the program waits in is named as it opens, the close's questions too. A
    // watch on the show event sees a box however briefly it stays (the termination answers the
    // close's question within a tenth of a second, which a polling watch could miss under load).
    qApp->installEventFilter(new DialogWatch(&window));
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
