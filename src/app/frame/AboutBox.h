#pragma once
// The about box ("frmnevjegy"): the logo, the version with the program file's date, a credit
// line, the home page, a mail to the maker and the thanks for the components used. Made once
// and kept; it closes with Esc, Enter or its button and gives the focus back.
#include <QDialog>
#include <functional>

class QDate;
class QLabel;

class AboutBox : public QDialog
{
    Q_OBJECT
public:
    struct Hooks
    {
        std::function<void()> showComponents; // the help page of the components used
        std::function<void()> returnFocus;    // to the editor, after closing
    };
    AboutBox(QWidget* owner, Hooks hooks);

    // "(<program file's date>)  v<version>".
    static QString versionLine(const QDate& fileDate, const QString& version);
    QString versionText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    Hooks m_hooks;
    QLabel* m_version = nullptr;
};
