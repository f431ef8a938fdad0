#pragma once
#include "core/legacy/ICoreServices.h"

// Until the main window registers itself: no window opens and no help shows.
class CoreServicesLeast : public ICoreServices
{
public:
    QString helpKey() const override { return m_helpKey; }
    void setHelpKey(const QString& key) override { m_helpKey = key; }
    bool FormsCreate(const QString&, bool) override { return false; }
    bool ShowfBeker(const QString&, const QString&, const QString&) override { return false; }
    void OptionNyit(QObject*, int) override {}
    void LocalHelp(const QString&) override {}

private:
    QString m_helpKey;
};
