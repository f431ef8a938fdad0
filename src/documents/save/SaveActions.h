#pragma once
// The menu commands of saving and closing on a window: Save (Ctrl+S), Save as (Ctrl+Shift+S),
// Close (Ctrl+F4), Close all, Close all but the active one, Close missing files, Read-only
// (Ctrl+L) and Reload. Each runs the logic over the tabs' documents.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class Document;
class DocumentDialogs;
class DocumentRegistry;
class DocumentTabs;
class QAction;
class QWidget;

class SaveActions : public QObject
{
    Q_OBJECT
public:
    // `existing` finds commands the window already has (its menus and tool bars): those are
    // taken over instead of made again; made ones get no shortcut another command holds.
    SaveActions(QWidget* window, DocumentTabs& tabs, DocumentDialogs& dialogs,
                const std::function<QAction*(const QString& name)>& existing = {});

    QAction* save() const { return m_save; }
    QAction* saveAs() const { return m_saveAs; }
    QAction* close() const { return m_close; }
    QAction* closeAll() const { return m_closeAll; }
    QAction* closeOthers() const { return m_closeOthers; }
    QAction* closeMissing() const { return m_closeMissing; }
    QAction* readOnly() const { return m_readOnly; }
    QAction* reload() const { return m_reload; }

signals:
    // Ctrl+F4 closed the last tab: a new document of this kind ('h', 'p' or 't', setting 28).
    void newDocumentWanted(char kind);
    // Reload agreed: read the document's file again (caret kept at its character position).
    void reloadWanted(Document* document);

private:
    QAction* add(const std::function<QAction*(const QString&)>& existing, const QStringList& names, const QString& text,
                 const QString& shortcut);
    void closeActive();
    void syncReadOnly();

    QWidget* m_window;
    DocumentTabs& m_tabs;
    DocumentRegistry& m_documents;
    DocumentDialogs& m_dialogs;
    QAction* m_save = nullptr;
    QAction* m_saveAs = nullptr;
    QAction* m_close = nullptr;
    QAction* m_closeAll = nullptr;
    QAction* m_closeOthers = nullptr;
    QAction* m_closeMissing = nullptr;
    QAction* m_readOnly = nullptr;
    QAction* m_reload = nullptr;
};
