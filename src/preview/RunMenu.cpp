#include "preview/RunMenu.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QStandardPaths>
#include <QUrl>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/capabilities/ActiveDocument.h"
#include "platform/DesktopLauncher.h"
#include "preview/TestProgramList.h"
#include "utils/TextPlaces.h"

namespace {
// A tester line is a path or a command name found on PATH.
QString resolveProgram(const QString& line)
{
    if (QFileInfo(line).isFile())
        return line;
    if (!line.contains(QLatin1Char('/')))
        return QStandardPaths::findExecutable(line);
    return {};
}
} // namespace

RunMenu::RunMenu(QMenu* menu, QAction* defaultRun, TestProgramList& programs, ActiveDocument& document, QObject* parent)
    : QObject(parent), m_menu(menu), m_defaultRun(defaultRun), m_programs(programs), m_document(document)
{
    connect(&programs, &TestProgramList::changed, this, &RunMenu::rebuild);
    if (m_menu)
        connect(m_menu, &QMenu::aboutToShow, this, [this] {
            if (m_menu->isEmpty())
                rebuild(m_programs.programs());
        });
    if (m_defaultRun) {
        m_defaultRun->setProperty("Tag", 1);
        connect(m_defaultRun, &QAction::triggered, this, [this] { run(m_defaultRun); });
    }
}

QString RunMenu::programCaption(const QString& path)
{
    if (path.isEmpty())
        return {};
    QString name = QFileInfo(path).fileName();
    const QString ext = QFileInfo(path).suffix();
    if (!ext.isEmpty())
        name.remove(name.indexOf(QLatin1Char('.') + ext), ext.size() + 1);
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

void RunMenu::rebuild(const QStringList& testers)
{
    m_testers = testers;
    if (!m_menu)
        return;
    m_menu->clear();
    // The default program shares the hidden F5 command.
    if (m_defaultRun) {
        m_defaultRun->setText(nrv::texts().word(35));
        m_defaultRun->setStatusTip(nrv::texts().general(35));
        m_defaultRun->setProperty("Tag", 1);
        m_menu->addAction(m_defaultRun);
    }
    m_menu->addSeparator();
    int n = 0;
    for (const QString& line : testers) {
        if (line.trimmed().size() <= 2)
            continue;
        const QString program = resolveProgram(line.trimmed());
        QString caption = programCaption(line.trimmed());
        if (program.isEmpty())
            caption += QStringLiteral(" (") + nrv::texts().general(45) + QLatin1Char(')');
        QAction* a = m_menu->addAction(caption);
        a->setStatusTip(line.trimmed());
        a->setProperty("Tag", 0);
        if (n < 2)
            a->setShortcut(QKeySequence(n == 0 ? Qt::Key_F6 : Qt::Key_F7));
        ++n;
        connect(a, &QAction::triggered, this, [this, a] { run(a); });
    }
    if (n > 0) {
        m_menu->addSeparator();
        QAction* all = m_menu->addAction(nrv::texts().general(36));
        connect(all, &QAction::triggered, this, &RunMenu::runAll);
    }
    m_menu->addSeparator();
    QAction* settings = m_menu->addAction(nrv::texts().word(28));
    settings->setProperty("Tag", 2);
    connect(settings, &QAction::triggered, this, [this, settings] { run(settings); });
}

QString RunMenu::runnableFile() const
{
    const QString file = m_document.fileName();
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        // Only a document with a file can be handed to another program here.
        nrv::messages().showInfo(QStringLiteral("Futtatás előtt mentsd el a dokumentumot."), MessageLevel::Information);
        return {};
    }
    return file;
}

bool RunMenu::start(const QString& program)
{
    const QString file = runnableFile();
    if (file.isEmpty())
        return false;
    if (program.isEmpty())
        return nrv::launcher().openUrl(QUrl::fromLocalFile(file));
    return nrv::launcher().startDetached(program, {file}, QFileInfo(file).absolutePath());
}

void RunMenu::run(QAction* item)
{
    if (!item)
        return;
    const int tag = item->property("Tag").toInt();
    if (tag == 2) {
        emit optionsRequested(155, true);
        return;
    }
    if (!m_document.editor())
        return;
    if (tag == 1) {
        start(QString());
        return;
    }
    const QString line = item->statusTip();
    const QString program = resolveProgram(line);
    if (!program.isEmpty()) {
        item->setText(programCaption(line));
        start(program);
        return;
    }
    item->setText(programCaption(line) + QStringLiteral(" (") + nrv::texts().general(45) + QLatin1Char(')'));
    const QString q = fillPlaces(nrv::texts().message(48), {QStringLiteral("\n") + line + QStringLiteral("\n\n"), QStringLiteral("\n\n")});
    if (nrv::messages().ask(q, Question::YesNo) == Answer::Yes)
        emit optionsRequested(93, false);
}

void RunMenu::runAll()
{
    if (!m_document.editor())
        return;
    QStringList missing;
    for (const QString& line : m_testers) {
        if (line.trimmed().size() <= 2)
            continue;
        const QString program = resolveProgram(line.trimmed());
        if (program.isEmpty())
            missing << line.trimmed();
        else if (!start(program))
            return;
    }
    if (missing.isEmpty())
        return;
    const QString q = fillPlaces(nrv::texts().message(49), QStringLiteral("\n") + missing.join(QLatin1Char('\n')) + QStringLiteral("\n"));
    if (nrv::messages().ask(q, Question::YesNo) == Answer::Yes)
        emit optionsRequested(93, false);
}
