#pragma once
// Files that come from outside: dropped on the window (opened, or inserted as paths or tags),
// handed over by the command line or a second start (opened, or given a tab that is read
// when first shown), or named by the clipboard.
#include <QList>
#include <QObject>
#include <QUrl>

#include "utils/TemplateVars.h"

class QMimeData;
class TabOpener;
class DocumentTabs;

class HandOver : public QObject
{
    Q_OBJECT
public:
    HandOver(DocumentTabs& tabs, TabOpener& opener, QObject* parent = nullptr);

    enum class DropAction { Names = 0, Open = 1, InsertPaths = 2, InsertTags = 3 };
    // Files: Open opens the first and gives the others tabs; the insert actions put paths or
    // link tags at the caret; Names only gives back the files. A folder goes to the file
    // manager; missing names are listed. The existing files dropped.
    QStringList drop(const QList<QUrl>& urls, DropAction action);
    // A name ("file:" forms too); open at once, or a tab read when first shown. A folder or
    // special file is refused with a message.
    void pass(const QString& name, bool openNow);
    // What the clipboard names (mi_openother): its local files open; a folder named by its text
    // shows in the file panel, other text is passed as a name. Nothing usable: m[2], false.
    bool passClipboard(const QMimeData* clipboard);
    // The code templates an inserted tag is made of; without them tags come out empty.
    void setTagTemplates(CodeTemplateLookup templates) { m_tagTemplates = std::move(templates); }

signals:
    void folderShowRequested(const QString& folder);

private:
    void addWaitingTab(const QString& file);

    DocumentTabs& m_tabs;
    TabOpener& m_opener;
    CodeTemplateLookup m_tagTemplates;
};
