#pragma once
// The windows and help that code below app asks of the main window, answered by the running
// main window (registered with nrv::setCore at its creation).
#include "core/legacy/CoreServicesLeast.h"

class TfrmMain;

class CoreServicesAdapter : public CoreServicesLeast
{
public:
    explicit CoreServicesAdapter(TfrmMain* window);
    ~CoreServicesAdapter() override;

    QString helpKey() const override;
    void setHelpKey(const QString& key) override;
    bool FormsCreate(const QString& name, bool keep = true) override;
    void LocalHelp(const QString& topic) override;

private:
    TfrmMain* m_window;
};
