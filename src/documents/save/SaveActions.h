#pragma once
// The menu commands of saving and closing on a window: Save (Ctrl+S), Save as (Ctrl+Shift+S),
// Close (Ctrl+F4), Close all, Close all but the active one, Close missing files, Read-only
// (Ctrl+L) and Reload. Each runs the logic over the tabs' IDocumentHost.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class IDocumentHost;
class QAction;
class QWidget;

class SaveActions : public QObject
{
    Q_OBJECT
public:
    // `existing` finds commands the window already has (its menus and tool bars): those are
    // taken over instead of made again; made ones get no shortcut another command holds.
    SaveActions(QWidget* window, IDocumentHost& host,
                std::function<QAction*(const QString& name)> existing = {});

    QAction* save() const { return m_save; }
    QAction* saveAs() const { return m_saveAs; }
    QAction* close() const { return m_close; }
    QAction* closeAll() const { return m_closeAll; }
    QAction* closeOthers() const { return m_closeOthers; }
    QAction* closeMissing() const { return m_closeMissing; }
    QAction* readOnly() const { return m_readOnly; }
    QAction* reload() const { return m_reload; }

    // The save dialog over a filter of the program's form ("name|*.a; *.b|..."); entries
    // counted from 1. Empty when cancelled.
    static QString askSaveFileName(QWidget* parent, const QString& folder, const QString& name,
                                   const QString& filter, int& filterIndex);

signals:
    // Ctrl+F4 closed the last tab: the tabs code makes a new document of this kind
    // ('h', 'p' or 't', from setting 28).
    void newDocumentWanted(char kind);
    // Reload agreed: read `fileName` again into the active tab (caret kept at its character
    // position), or, for a backup copy, open the original file it belongs to.
    void reloadWanted(const QString& fileName, bool openOriginal);

private:
    QAction* add(const QStringList& names, const QString& text, const QString& shortcut);
    void syncReadOnly();

    QWidget* m_window;
    IDocumentHost& m_host;
    std::function<QAction*(const QString&)> m_existing;
    QAction* m_save = nullptr;
    QAction* m_saveAs = nullptr;
    QAction* m_close = nullptr;
    QAction* m_closeAll = nullptr;
    QAction* m_closeOthers = nullptr;
    QAction* m_closeMissing = nullptr;
    QAction* m_readOnly = nullptr;
    QAction* m_reload = nullptr;
};
