#pragma once
// The command window `tool_cmd`: a console command typed into `lst_cmd1` runs through the
// command prefix (setting 398, a shell's "-c") in the working folder of `lst_cmd2`, and what it
// prints is appended to `memocmd` under a header line. The command runs while the window goes
// on; its job is a shell command, so the command text goes to the shell as one argument.
#include <QDockWidget>
#include <QProcess>
#include <QStringDecoder>

class QComboBox;
class QPlainTextEdit;
class QToolBar;
class QToolButton;

class CommandWindow : public QDockWidget
{
    Q_OBJECT
public:
    explicit CommandWindow(QWidget* parent = nullptr);

    QComboBox* commandBox() const { return m_command; }
    QComboBox* folderBox() const { return m_folder; }
    QPlainTextEdit* output() const { return m_output; }
    QToolBar* folderBar() const { return m_folderBar; }
    QToolBar* optionsBar() const { return m_optionsBar; }
    QToolButton* optionsButton() const { return m_optionsButton; }

    // Runs the command box's text; false when there is nothing to run or a command still runs.
    bool runCommand();
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    void setShowWindow(bool on) { m_showWindow = on; }
    void setLegacyCodePage(bool on) { m_legacy = on; }
    // The folder put at the top of the folder list and selected.
    void setWorkingFolder(const QString& folder);
    void clearOutput();

signals:
    void commandFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void append(const QString& text);
    void readOutput();

    QComboBox* m_command;
    QComboBox* m_folder;
    QPlainTextEdit* m_output;
    QToolBar* m_folderBar;
    QToolBar* m_optionsBar;
    QToolButton* m_optionsButton;
    QProcess m_process;
    QStringDecoder m_decoder{QStringDecoder::Utf8};
    bool m_showWindow = false;
    bool m_legacy = false;
};
