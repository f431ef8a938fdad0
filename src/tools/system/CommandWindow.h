#pragma once
// The command window `tool_cmd`: a console command typed into `lst_cmd1` runs through the
// command prefix (setting 398, a shell's "-c") in the working folder of `lst_cmd2`, and what it
// prints is appended to `memocmd` under a header line. The command runs while the window goes
// on; its job is a shell command, so the command text goes to the shell as one argument.
// The dock's contents are made when it is first shown or asked for, so a window nobody opens
// costs little at start.
#include <QProcess>
#include <QStringDecoder>

#include "core/widgets/LazyDockWidget.h"

class QComboBox;
class QPlainTextEdit;
class QToolBar;
class QToolButton;

class CommandWindow : public LazyDockWidget
{
    Q_OBJECT
public:
    explicit CommandWindow(QWidget* parent = nullptr);

    // Each of these makes the contents.
    QComboBox* commandBox() const
    {
        contents();
        return m_command;
    }
    QComboBox* folderBox() const
    {
        contents();
        return m_folder;
    }
    QPlainTextEdit* output() const
    {
        contents();
        return m_output;
    }
    QToolBar* folderBar() const
    {
        contents();
        return m_folderBar;
    }
    QToolBar* optionsBar() const
    {
        contents();
        return m_optionsBar;
    }
    QToolButton* optionsButton() const
    {
        contents();
        return m_optionsButton;
    }

    // Runs the command box's text; false when there is nothing to run or a command still runs.
    bool runCommand();
    bool isRunning() const { return m_process && m_process->state() != QProcess::NotRunning; }
    void setShowWindow(bool on) { m_showWindow = on; }
    void setLegacyCodePage(bool on) { m_legacy = on; }
    // The folder put at the top of the folder list and selected.
    void setWorkingFolder(const QString& folder);
    void clearOutput();

signals:
    void commandFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QWidget* makeContents() override;

private:
    void append(const QString& text);
    void readOutput();
    // The process is made for the first command: a start runs none.
    QProcess& process();

    QComboBox* m_command = nullptr;
    QComboBox* m_folder = nullptr;
    QPlainTextEdit* m_output = nullptr;
    QToolBar* m_folderBar = nullptr;
    QToolBar* m_optionsBar = nullptr;
    QToolButton* m_optionsButton = nullptr;
    QProcess* m_process = nullptr;
    QStringDecoder m_decoder{QStringDecoder::Utf8};
    bool m_showWindow = false;
    bool m_legacy = false;
};
