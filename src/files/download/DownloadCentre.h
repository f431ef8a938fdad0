#pragma once
// The download centre as the program uses it: registers its panel with the input dialog and
// runs the download-centre command (mi_update). Other areas ask for a component through
// request: the request is kept until the centre next opens, which then offers that component
// and, once it is installed, runs the follow-up command the request named.
#include <QList>
#include <QObject>
#include <QString>

#include "core/capabilities/ComponentDownloads.h"
#include "core/commands/CommandId.h"

class ActionRegistry;
class WindowHost;
class PanelRegistry;

class DownloadCentre : public QObject, public ComponentDownloads
{
    Q_OBJECT
public:
    // The window's commands and the input dialog's panels come from `host`.
    explicit DownloadCentre(WindowHost& host, QObject* parent = nullptr);
    ~DownloadCentre() override;

    static void registerPanel(PanelRegistry& registry);

    // Opens the centre for one component (0: every component) under `title`; true when the
    // run installed what was asked without an error.
    virtual bool open(int componentId = 0, const QString& title = QString());
    // Opens the centre for the kept request (every component without one), then forgets the
    // request; runs its follow-up command when the component was installed.
    void openForRequest();
    int pendingModule() const { return m_pending.module; }

    void request(int module, const QString& title, bool tellUser, bool openNow, const QString& followUpAction) override;

signals:
    // Components were installed: features that look for their files may refresh.
    void componentsInstalled();
    // The centre's "Letöltési idő megjelenítése": the download times of these sizes to show.
    void downloadTimeWanted(const QList<qint64>& sizes);

private:
    struct Request
    {
        int module = 0;
        QString title;
        QString followUpAction;
    };
    WindowHost& m_host;
    ActionRegistry& m_actions;
    Request m_pending;
};
