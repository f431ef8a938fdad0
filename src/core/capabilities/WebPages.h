#pragma once
// The web pages the user visits in the program's browser tabs: opening an address in a tab, and
// the list of visited addresses the address boxes offer. The preview provides it.
#include <QString>
#include <QStringList>

class WebPages
{
public:
    virtual ~WebPages() = default;

    virtual void openInBrowserTab(const QString& address) = 0;
    virtual QStringList visitedAddresses() const = 0;
    virtual void setVisitedAddresses(const QStringList& addresses) = 0;
};
