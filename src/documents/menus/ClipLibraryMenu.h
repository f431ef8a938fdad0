#pragma once
// The clip libraries ("Patterns/*.cde") as radio items of a menu; choosing one is announced.
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QStringList>

class ActionRegistry;

class ClipLibraryMenu : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // The libraries' names, without extension, in name order.
    static QStringList names();
    // Puts the libraries into the menu (earlier ones of this kind go), ticking `inUse`, else `select`.
    void fill(QMenu* menu, const QString& select, const QString& inUse);
    // The same for the window's clip menu: now if it is made, else when it is.
    void fillClipMenu(const ActionRegistry& actions, const QString& select, const QString& inUse);

signals:
    void chosen(const QString& name);

private:
    QString m_select, m_inUse;
    QPointer<QMenu> m_clipMenu; // the window's, once made
    bool m_waiting = false;
};
