// The program as it ships, for the real-process termination tests: once the start-up is over it
// changes the active document and runs the command named by NORVANE_PROBE_COMMAND (none: no
// command), then says on standard output when a dialog is open, so that the test sends its
// SIGTERM to a program that waits in that dialog. NORVANE_PROBE_FTP ("port|user|password")
// adds a plain FTP profile of 127.0.0.1 (its question answered Yes); with NORVANE_PROBE_CONNECT
// set a connection page opens to it, and the probe says when it is connected. With
// NORVANE_PROBE_DEBUG set it also says each message box's title and text. NORVANE_PROBE_FETCH
// names an address a worker of the thread pool asks for, as the link checker does, with a
// time-out of ten minutes. NORVANE_PROBE_SHOW lists what comes forward first: "notes" (the notes
// page of the left panel), "filepreview" (the floating file preview of the page itself),
// "unclosable" (a window that refuses Qt's close, as the host of a web page embedded in a
// floating preview does on X11).
// NORVANE_PROBE_DOCUMENTS waits until that many documents are open before anything else.
// NORVANE_PROBE_OUTSIDE: another program writes this text into the document's file once it
// was changed here, before the command runs.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <cstdio>

#include "app/MainWindow.h"
#include "app/StartupSequence.h"
#include "app/settings/SettingsLifecycle.h"
#include "app/startup/AppEntry.h"
#include "app/FeatureSet.h"
#include "documents/model/DocumentRegistry.h"
#include "documents/window/DocumentWorkspace.h"
#include "preview/PreviewFeature.h"
#include "core/capabilities/RemoteSites.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/settings/StoredRecords.h"
#include "editor/control/DocEditor.h"
#include "platform/HttpRequests.h"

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
                // The test's server is plain FTP on this machine: asked once, answered Yes.
                if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->windowTitle() == QStringLiteral("Titkosítatlan FTP")) {
                    QTimer::singleShot(0, box, [box] { box->button(QMessageBox::Yes)->click(); });
                    return QObject::eventFilter(watched, event);
                }
                const QByteArray name = widget->metaObject()->className();
                if (auto* box = qobject_cast<QMessageBox*>(widget); box && qEnvironmentVariableIsSet("NORVANE_PROBE_DEBUG"))
                    say("box: " + box->windowTitle().toUtf8() + " | " + box->text().toUtf8());
                QTimer::singleShot(0, this, [name] { say(QByteArray("dialog open: ") + name); });
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

class UnclosableWindow : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

// The FTP site of the test as a profile, and a connection page to it when asked for.
void addTestSite(MainWindow& window)
{
    const QStringList site = qEnvironmentVariable("NORVANE_PROBE_FTP").split(QLatin1Char('|'));
    if (site.size() != 3 || !window.storedSettings())
        return;
    QStringList profile(22);
    profile[0] = QStringLiteral("probe");
    profile[1] = QStringLiteral("127.0.0.1");
    profile[2] = QStringLiteral("1"); // plain FTP
    profile[3] = site[1];
    profile[4] = site[2];
    profile[5] = site[0];
    profile[6] = QStringLiteral("/");
    profile[9] = QStringLiteral("00"); // the password is not stored
    profile[14] = QStringLiteral("1");
    window.storedSettings()->records().connectionProfiles.append(profile);
    if (qEnvironmentVariableIsEmpty("NORVANE_PROBE_CONNECT") || !nrv::remoteSites())
        return;
    nrv::remoteSites()->openFolder(site[1], QStringLiteral("127.0.0.1"), QStringLiteral("/"));
    auto* poll = new QTimer(&window);
    poll->setInterval(50);
    QObject::connect(poll, &QTimer::timeout, &window, [poll] {
        if (!nrv::remoteSites() || nrv::remoteSites()->openConnections().isEmpty())
            return;
        poll->stop();
        say("connected");
    });
    poll->start();
}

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
        // Every file of the command line is open first.
        if (window.documents()->documents().count() < qEnvironmentVariableIntValue("NORVANE_PROBE_DOCUMENTS"))
            return;
        poll->stop();
        editor->setText(editor->text() + QStringLiteral("változás\n"));
        say("changed");
        if (qEnvironmentVariableIsSet("NORVANE_PROBE_OUTSIDE")) {
            QFile file(window.activeFileName());
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                file.write(qgetenv("NORVANE_PROBE_OUTSIDE"));
        }
        addTestSite(window);
        const QStringList shown = qEnvironmentVariable("NORVANE_PROBE_SHOW").split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (shown.contains(QStringLiteral("notes")))
            if (QAction* notes = window.actionRegistry().find(cmd::mi_leftbar))
                notes->trigger();
        if (shown.contains(QStringLiteral("filepreview")) && window.features().preview)
            window.features().preview->showHideFilePreview(true, window.activeFileName());
        if (shown.contains(QStringLiteral("unclosable"))) {
            auto* unclosable = new UnclosableWindow(&window);
            unclosable->setWindowFlag(Qt::Window);
            unclosable->show();
        }
        if (!shown.isEmpty())
            say("shown");
        if (const QString address = qEnvironmentVariable("NORVANE_PROBE_FETCH"); !address.isEmpty()) {
            (void)QtConcurrent::run([address] { HttpRequests::get(address, 600000); });
            say("fetching");
        }
        const QString name = qEnvironmentVariable("NORVANE_PROBE_COMMAND");
        if (name.isEmpty())
            return;
        if (QAction* command = window.actionRegistry().find(commandIdNamed(name)))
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
