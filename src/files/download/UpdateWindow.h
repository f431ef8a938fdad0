#pragma once
// The update window "frmupdate": shows the release page the server offers, and on the user's
// word downloads the package into "Update/", checks its signature and installs it (on a worker
// thread; nothing here runs a script). Where the program belongs to the system's package
// manager the window only informs and offers no installation.
#include <QDialog>
#include <QString>

#include "files/download/ProgramUpdate.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTextBrowser;

class UpdateWindow : public QDialog
{
    Q_OBJECT
public:
    // Pages of the notebook.
    enum Page { ReleasePage = 0, UnpackPage = 1, MessagePage = 2 };

    // `checkCaption` names the box of the daily check (the check command's caption, cleaned).
    UpdateWindow(const QString& checkCaption, QWidget* parent = nullptr);
    ~UpdateWindow() override;

    // A new offer: the window shows its message page until the release page (`releaseAddress`)
    // has arrived. `systemInstall` leaves the installation out.
    void offer(const ProgramUpdate::Offer& offer, const QString& releaseAddress, bool systemInstall);
    // Downloads, checks and installs the offered package.
    void startInstall();
    // The message page with `text`; `closeCaption` captions the close button "Rendben".
    void showMessage(const QString& text, bool closeCaption);

    int page() const;
    bool busy() const { return m_busy; }
    QString packageFile() const;

signals:
    // The release page arrived, or the installation ended (tests wait for them).
    void releasePageShown();
    void installFinished(bool ok);
    // The installed files include the program itself and the user chose to restart.
    void restartRequested();
    // F1: the window's help topic ("update").
    void helpRequested(const QString& topic);

private:
    void installDone(const QString& downloadError, const ProgramUpdate::InstallResult& result);

    ProgramUpdate::Offer m_offer;
    bool m_busy = false;
    bool m_restart = false;
    QStackedWidget* m_pages = nullptr;
    QTextBrowser* m_release = nullptr;
    QPushButton* m_update = nullptr;
    QCheckBox* m_backup = nullptr;
    QCheckBox* m_daily = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_unpackLabel = nullptr;
    QPlainTextEdit* m_log = nullptr;
    QLabel* m_info = nullptr;
    QPushButton* m_close = nullptr;
};
