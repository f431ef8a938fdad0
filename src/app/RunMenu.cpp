/*
 * Builds the run menu from the list of test programs and hands the active document's file to the
 * chosen one. An item carries its kind in the property "Tag" and a tester's line in its status
 * tip, so ProgramFuttat works from the item alone. Both run commands stop unless Html(-1) returns
 * true, then resolve the program lines afresh and start them through run, which needs a document
 * whose file exists. The run-all command walks the list stored by the last rebuild.
 */
#include "app/RunMenu.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QStandardPaths>
#include <QUrl>

#include "app/TfrmMain.h"
#include "platform/DesktopLauncher.h"
#include "core/TextTables.h"

namespace {
// A tester line is a path or a command name found on PATH.
QString resolveProgram(const QString& line)
{
    if (QFileInfo(line).isFile())
        return line;
    // Only a bare name is searched on PATH; a line with a slash that is no file gives an empty
    // result, which callers take as "not found".
    if (!line.contains(QLatin1Char('/')))
        return QStandardPaths::findExecutable(line);
    return {};
}
} // namespace

RunMenu::RunMenu(TfrmMain* main, QMenu* menu)
    : QObject(main)
    , m_main(main)
    , m_menu(menu)
{
}

QString RunMenu::FileNev(const QString& path)
{
    if (path.isEmpty())
        return {};
    QString name = QFileInfo(path).fileName();
    const QString ext = QFileInfo(path).suffix();
    // "/usr/bin/firefox.exe" has suffix "exe": four characters go from position 7, leaving
    // "firefox", then "Firefox".
    if (!ext.isEmpty())
        name.remove(name.indexOf(QLatin1Char('.') + ext), ext.size() + 1);
    // A name such as ".exe" is empty by now, and indexing its first character would be out of
    // range.
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

void RunMenu::FuttatMenuFrissit(const QStringList& testers)
{
    // Stored before the menu check, so ProgramFuttatOsszes has the list even without a menu.
    m_testers = testers;
    if (!m_menu)
        return;
    m_menu->clear();
    // The default program shares the hidden F5 command.
    QAction* def = m_main->Action(QStringLiteral("aFuttat"));
    if (def) {
        def->setText(LangWords(35));
        def->setStatusTip(LangEgy(35));
        def->setProperty("Tag", 1);
        m_menu->addAction(def);
    }
    m_menu->addSeparator();
    int n = 0;
    for (const QString& line : testers) {
        if (line.trimmed().size() <= 2)
            continue;
        const QString program = resolveProgram(line.trimmed());
        QString caption = FileNev(line.trimmed());
        if (program.isEmpty())
            caption += QStringLiteral(" (") + LangEgy(45) + QLatin1Char(')');
        QAction* a = m_menu->addAction(caption);
        a->setStatusTip(line.trimmed());
        a->setProperty("Tag", 0);
        // n counts accepted lines only, so a skipped short line does not use up F6 or F7.
        if (n < 2)
            a->setShortcut(QKeySequence(n == 0 ? Qt::Key_F6 : Qt::Key_F7));
        ++n;
        connect(a, &QAction::triggered, this, [this, a] { ProgramFuttat(a); });
    }
    if (n > 0) {
        m_menu->addSeparator();
        QAction* all = m_menu->addAction(LangEgy(36));
        connect(all, &QAction::triggered, this, [this] { ProgramFuttatOsszes(); });
    }
    m_menu->addSeparator();
    QAction* settings = m_menu->addAction(LangWords(28));
    settings->setProperty("Tag", 2);
    connect(settings, &QAction::triggered, this, [this, settings] { ProgramFuttat(settings); });
}

QString RunMenu::runnableFile() const
{
    const QString file = m_main->ActiveFileName();
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        // Only a document with a file can be handed to another program here.
        nrv::messages().ShowInfo(QStringLiteral("Futtatás előtt mentsd el a dokumentumot."), 1);
        return {};
    }
    return file;
}

bool RunMenu::run(const QString& program)
{
    const QString file = runnableFile();
    if (file.isEmpty())
        return false;
    // An empty program means the system's default application for the file.
    if (program.isEmpty())
        return nrv::launcher().openUrl(QUrl::fromLocalFile(file));
    return nrv::launcher().startDetached(program, {file}, QFileInfo(file).absolutePath());
}

void RunMenu::ProgramFuttat(QAction* item)
{
    if (!item)
        return;
    // An item without the property reads as 0 and is treated as a tester line.
    const int tag = item->property("Tag").toInt();
    if (tag == 2) {
        m_main->OptionNyit(155, 1);
        return;
    }
    if (!m_main->Html(-1))
        return;
    if (tag == 1) {
        run(QString());
        return;
    }
    const QString line = item->statusTip();
    // Looked up again at the click: a program installed or removed since the rebuild is judged as
    // it is now, and the caption is corrected to match.
    const QString program = resolveProgram(line);
    if (!program.isEmpty()) {
        item->setText(FileNev(line));
        run(program);
        return;
    }
    item->setText(FileNev(line) + QStringLiteral(" (") + LangEgy(45) + QLatin1Char(')'));
    QString q = LangMes(48);
    q.replace(q.indexOf(QStringLiteral("%s")), 2, QStringLiteral("\n") + line + QStringLiteral("\n\n"));
    q.replace(QStringLiteral("%s"), QStringLiteral("\n\n"));
    if (nrv::messages().ShowM(q, QStringLiteral("confirm")) == 1)
        m_main->OptionNyit(93, 0);
}

void RunMenu::ProgramFuttatOsszes()
{
    if (!m_main->Html(-1))
        return;
    QStringList missing;
    for (const QString& line : m_testers) {
        if (line.trimmed().size() <= 2)
            continue;
        const QString program = resolveProgram(line.trimmed());
        // Missing programs are gathered for one question at the end, while a failed run ends the
        // round; an unsaved document is thus reported once, not for each program.
        if (program.isEmpty())
            missing << line.trimmed();
        else if (!run(program))
            return;
    }
    if (missing.isEmpty())
        return;
    const QString q = QString(LangMes(49)).replace(QStringLiteral("%s"), QStringLiteral("\n") + missing.join(QLatin1Char('\n')) + QStringLiteral("\n"));
    if (nrv::messages().ShowM(q, QStringLiteral("confirm")) == 1)
        m_main->OptionNyit(93, 0);
}
