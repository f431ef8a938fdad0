#pragma once
// The about box ("frmnevjegy"): the logo, the version with the program file's date, a credit
// line, the home page, a mail to the maker and the thanks for the components used. Made once
// and kept; it closes with Esc, Enter or its button and gives the focus back.
#include <QDialog>

class QDate;
class QLabel;
class WindowHost;

class AboutBox : public QDialog
{
    Q_OBJECT
public:
    // `host` shows the help page of the components used, and its editor gets the focus back
    // after closing.
    explicit AboutBox(WindowHost& host);

    // "(<program file's date>)  v<version>".
    static QString versionLine(const QDate& fileDate, const QString& version);
    QString versionText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    WindowHost& m_host;
    QLabel* m_version = nullptr;
};
