#pragma once
// The help-files tool bar ("CHM és HLP súgófájlok megnyitása"): the quick item `tbchmref1`
// (the help file chosen last, setting 198; disabled while there is none), a separator, then
// one drop-down button per sub-folder of the help folder listing its ".chm" and ".hlp" files.
// A file chosen from a button opens and becomes the quick item.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QToolBar>

#include "core/capabilities/HelpFiles.h"
#include "tools/references/ReferenceMenu.h"

class QAction;

class ReferenceFilesBar : public QObject, public HelpFiles
{
    Q_OBJECT
public:
    // The group buttons come with the first rebuild.
    explicit ReferenceFilesBar(QToolBar* bar);

    // The group buttons again, from the groups the reference menu found; the quick item stays.
    void rebuild(const QList<ReferenceMenu::Group>& groups);
    // The file of the quick item; empty when none is chosen.
    QString quickFile() const;
    // The quick item's caption for a file the user chose: the first 15 characters of its name
    // without extension.
    static QString quickCaption(const QString& path);
    // Makes `path` the quick item with `caption` (a chosen file's quickCaption, or the caption
    // the language menu made for the book of the editor's language), its hint the path; the
    // bar's hint names the file. Nothing is stored: the file chosen last stays for the next
    // start.
    void setQuickFile(const QString& path, const QString& caption);
    // Opens the quick item's file; false when there is none.
    bool openQuickFile() override;
    // A file chosen from a group button: it opens and becomes the quick item.
    void chooseFile(const QString& path);

    QAction* quickItem() const { return m_quick; }
    QToolBar* bar() const { return m_bar; }

private:
    QPointer<QToolBar> m_bar;
    QAction* m_quick = nullptr;
    QList<QAction*> m_groups;
};
