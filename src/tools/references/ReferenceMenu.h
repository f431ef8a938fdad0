#pragma once
// The reference-file menu "&Leírások": one submenu per sub-folder of the help folder (setting
// 149), listing its compiled help files (".chm", ".hlp"), then "Beállítások". It is rebuilt each
// time it opens, so a changed folder shows at once. A ".chm" file opens in the desktop's viewer;
// ".hlp" files have no viewer on this system, which is said.
#include <QObject>
#include <QStringList>
#include <functional>

class QAction;
class QMenu;
class ProgramOptions;

class ReferenceMenu : public QObject
{
    Q_OBJECT
public:
    struct Group
    {
        QString name;
        QStringList files; // full paths, sorted by name
    };

    ReferenceMenu(QMenu* menu, ProgramOptions& options);

    // The help folder of setting 149, relative to the program folder unless absolute.
    static QString folder();
    // The sub-folders of `folder` that hold help files, by name; none when it does not exist.
    static QList<Group> scan(const QString& folder);
    // The help files of one folder, by name.
    static QStringList helpFiles(const QString& folder);
    // An item of `menu` for the help file `path`: its name, its icon by kind, the path as hint.
    static QAction* addFileItem(QMenu* menu, const QString& path);

    void rebuild();
    // The groups the menu was built from last.
    const QList<Group>& groups() const { return m_groups; }
    // A file item chosen: a missing file or a ".hlp" file is said; a ".chm" file is opened.
    static void open(const QString& path);

signals:
    // The menu was read again from the help folder; the help-files tool bar follows with the
    // groups found.
    void rebuilt(const QList<ReferenceMenu::Group>& groups);

private:
    QMenu* m_menu;
    ProgramOptions& m_options;
    QList<Group> m_groups;
};
