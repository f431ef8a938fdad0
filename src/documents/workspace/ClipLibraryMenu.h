#pragma once
// The clip libraries ("Patterns/*.cde") as radio items of a menu; choosing one is announced.
#include <QObject>
#include <QStringList>

class QMenu;

class ClipLibraryMenu : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // The libraries' names, without extension, in name order.
    static QStringList names();
    // Puts the libraries into the menu (earlier ones of this kind go), ticking `inUse`, else `select`.
    void fill(QMenu* menu, const QString& select, const QString& inUse);

signals:
    void chosen(const QString& name);
};
