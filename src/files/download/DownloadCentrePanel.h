#pragma once
// The download centre "pLetoltesek" of the input dialog: a six-page wizard that asks the
// maker's server for the program's add-on components, lists them with their details and total
// size, downloads the ticked ones and installs them into the data folder. The network and
// install work runs on a worker thread that reports back through queued calls and shows in the
// running operations; Cancel, closing the dialog and the operations' stop end it, and the
// archives this run downloaded but did not install are deleted.
#include <QList>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>

#include "core/panels/InputPanel.h"
#include "files/download/ComponentCatalogue.h"
#include "files/download/ComponentTransfers.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableWidget;

class DownloadCentrePanel : public InputPanel
{
    Q_OBJECT
public:
    // Pages of the notebook.
    enum Page { Welcome = 0, ComponentList = 1, Unreachable = 2, Progress = 3, Downloaded = 4, Finished = 5 };

    // `folder` receives the archives and the installed components (the data folder).
    DownloadCentrePanel(InputPanelHost& host, QString folder);
    ~DownloadCentrePanel() override;

    // Shows the centre on its first page, for one component (`componentId` not 0) or for all,
    // and runs the dialog modally. True when components were installed without error.
    bool open(int componentId, const QString& title, const QString& caption);
    // The first page for a new run, without showing the dialog.
    void prepare(int componentId, const QString& title);

    // The steps of the buttons.
    void next();
    void back();
    void cancel();

    int page() const;
    bool busy() const { return m_busy; }
    // The ticked components' total in bytes.
    qint64 ticked() const;
    // Archives of this run that are downloaded and not installed yet, full paths.
    QStringList pendingArchives() const;

    void closing() override;
    PanelCommand enterCommand(Qt::KeyboardModifiers modifiers) const override;
    PanelCommand escapeCommand() const override;

signals:
    // The program's download-time window (ShowSpeed) is to show the total of the ticked components.
    void downloadTimeWanted(const QList<qint64>& sizes);
    // The worker's step ended (tests wait for it).
    void stepFinished();

private:
    void showPage(int page);
    void setButtons(bool backShown, bool nextShown);
    void startQuery();
    void queryDone(const ComponentQuery& q);
    void startDownloads();
    void downloadsDone(const QList<ComponentDownload>& items);
    void startInstall();
    void installDone(const QStringList& failures);
    void showDetails();
    void refreshTotal();
    void showDownloadTime();
    void stopWork();
    void deletePendingArchives();
    ComponentTransfers transfers() const;
    // Runs `work` on a worker thread registered with the running operations; `stop` ends it.
    // `done` is told whether the run is still the panel's current one (a new opening or a
    // cancel makes it stale).
    template <typename Result>
    void runWorker(const QString& text, std::function<Result(const ComponentTransfers::Stop&, const ComponentTransfers::Report&)> work,
                   std::function<void(const Result&, bool current)> done);

    QString m_folder;
    int m_componentId = 0;
    int m_nextPage = 0;   // the page after the running step
    int m_finishMark = 0; // 1 something failed, 2 everything installed
    bool m_busy = false;
    int m_run = 0; // counts the worker runs
    std::shared_ptr<std::atomic_bool> m_stop;
    std::shared_ptr<ComponentTransfers> m_transfers; // the run that downloaded, with its manifest
    QList<QStringList> m_rows;
    QList<Component> m_components;
    QList<ComponentDownload> m_downloads;

    QStackedWidget* m_pages = nullptr;
    QLabel* m_welcome = nullptr;
    QListWidget* m_list = nullptr;
    QPlainTextEdit* m_details = nullptr;
    QTableWidget* m_grid = nullptr;
    QPushButton* m_sizeButton = nullptr;
    QCheckBox* m_all = nullptr;
    QLineEdit* m_address = nullptr;
    QProgressBar* m_progress = nullptr;
    QProgressBar* m_unpackMeter = nullptr;
    QLabel* m_progressLabel = nullptr;
    QLabel* m_finishLabel = nullptr;
    QCheckBox* m_openUpdate = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_cancel = nullptr;
};
