#pragma once
// The addresses visited in browser tabs, shared by every tab's address box; newest first.
#include <QObject>
#include <QStringList>

class AddressHistory : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    const QStringList& addresses() const { return m_addresses; }
    // Adds an address that is not listed yet (at the top).
    void add(const QString& address);
    void replace(const QStringList& addresses);
    void clear() { replace({}); }
    // One address a line.
    QString text() const { return m_addresses.join(QLatin1Char('\n')); }

signals:
    void changed(const QStringList& addresses);

private:
    QStringList m_addresses;
};
