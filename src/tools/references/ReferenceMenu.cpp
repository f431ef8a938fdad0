/*
 * Fills a menu with the help files found on disk, one submenu for each sub-folder that holds some.
 * rebuild() is the centre: it resolves the folder, scans it, makes the items, keeps the groups in
 * m_groups and emits them for listeners. It runs once from the constructor and again before each
 * opening of the menu. A chosen file item ends in the static open(), which tests the file anew
 * because the disk may have changed since the scan.
 */
#include "tools/references/ReferenceMenu.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QUrl>

#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "core/capabilities/ProgramOptions.h"
#include "platform/DesktopLauncher.h"

ReferenceMenu::ReferenceMenu(QMenu* menu, ProgramOptions& options) : QObject(menu), m_menu(menu), m_options(options)
{
    connect(m_menu, &QMenu::aboutToShow, this, &ReferenceMenu::rebuild);
    // This first fill runs before anyone can have connected to rebuilt(), so its result has to be
    // read through groups().
    rebuild();
}

QString ReferenceMenu::folder()
{
    QString dir = nrv::settings().text(Setting::ReferencesCHMHelpDir);
    if (dir.isEmpty())
        dir = QStringLiteral("Modules/Docs");
    // The slashes are turned before the test for a relative path, so a stored "Modules\Docs" is
    // found as "Modules/Docs" under the data folder.
    dir.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isRelativePath(dir))
        dir = ProgramFolders::dataPath(dir);
    return QDir::cleanPath(dir);
}

QList<ReferenceMenu::Group> ReferenceMenu::scan(const QString& folder)
{
    QList<Group> groups;
    const QDir root(folder);
    if (!root.exists())
        return groups;
    for (const QFileInfo& sub : root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        Group group{sub.fileName(), helpFiles(sub.filePath())};
        // A sub-folder without help files gets no submenu; deeper levels are not searched.
        if (!group.files.isEmpty())
            groups << group;
    }
    return groups;
}

QStringList ReferenceMenu::helpFiles(const QString& folder)
{
    QStringList files;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files, QDir::Name)) {
        const QString suffix = file.suffix().toLower();
        if (suffix == QLatin1String("chm") || suffix == QLatin1String("hlp"))
            files << file.filePath();
    }
    return files;
}

QAction* ReferenceMenu::addFileItem(QMenu* menu, const QString& path)
{
    // Qt takes a single "&" in a caption as the mark of a shortcut letter, so it is doubled:
    // "A&B.chm" is passed as "A&&B.chm" and shown as "A&B.chm".
    const bool chm = path.endsWith(QLatin1String(".chm"), Qt::CaseInsensitive);
    QAction* item = menu->addAction(QIcon::fromTheme(chm ? QStringLiteral("help-contents") : QStringLiteral("text-x-generic")),
                                    QFileInfo(path).fileName().replace(QLatin1Char('&'), QStringLiteral("&&")));
    item->setToolTip(path);
    item->setStatusTip(path);
    return item;
}

void ReferenceMenu::rebuild()
{
    m_menu->clear();
    m_groups = scan(folder());
    for (const Group& group : std::as_const(m_groups)) {
        QMenu* sub = m_menu->addMenu(QString(group.name).replace(QLatin1Char('&'), QStringLiteral("&&")) + QStringLiteral("  "));
        for (const QString& path : group.files)
            connect(addFileItem(sub, path), &QAction::triggered, this, [path] { open(path); });
    }
    if (!m_menu->isEmpty())
        m_menu->addSeparator();
    QAction* settings = m_menu->addAction(QIcon::fromTheme(QStringLiteral("preferences-system")), nrv::texts().word(28));
    settings->setStatusTip(nrv::texts().general(242));
    settings->setToolTip(nrv::texts().general(242));
    connect(settings, &QAction::triggered, this, [this] { m_options.openOptions(152); });
    // Emitted last, when m_groups and the menu already agree.
    emit rebuilt(m_groups);
}

void ReferenceMenu::open(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        nrv::messages().showInfo(nrv::texts().message(26) + QLatin1Char('\n') + path, MessageLevel::Warning, {.asDialog = true});
        return;
    }
    if (!path.endsWith(QLatin1String(".chm"), Qt::CaseInsensitive)) {
        nrv::messages().showBox(QStringLiteral("A régi (.hlp) súgóállományokhoz ezen a rendszeren nincs megjelenítő:\n") + path,
                                Notice::Information);
        return;
    }
    // The callback keeps its own copy of the path, so it does not depend on the caller's string.
    const QString shown = path;
    nrv::launcher().openPage(QUrl::fromLocalFile(path), [shown] {
        nrv::messages().showBox(QStringLiteral("Nincs a .chm súgóállományokat megjelenítő program telepítve:\n") + shown, Notice::Warning);
    });
}
