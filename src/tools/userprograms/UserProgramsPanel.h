#pragma once
// The user programs page `pUser`: loads a command of the user-command table into the page,
// checks and stores the edited one. Placeholders ("$n - Fájlnév útvonallal" ...) go into the
// parameter field, or into the buffer content when that had the focus last.
#include <QString>

#include "core/panels/InputPanel.h"

class ActiveDocument;
class CommandNames;
class DocumentOpener;
class PanelRegistry;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeySequenceEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class UserCommandTable;

class UserProgramsPanel : public InputPanel
{
    Q_OBJECT
public:
    UserProgramsPanel(InputPanelHost& host, UserCommandTable& table, CommandNames& commands, ActiveDocument& document,
                      DocumentOpener& opener);

    // Shows the page with its list filled, modally or not.
    void showCommands(bool modal = true);
    // Fills `cusers` from the table: the new-command line, then every name.
    void fillCommandList();
    // The entries of `cusers`, filled afresh.
    QStringList listedCommands();
    // `cusers` shows the entry; false when it lists none of that text.
    bool chooseCommand(const QString& entry);
    // `cusersChange`: the chosen command into the fields; the first line starts a new one.
    void commandChosen();
    // `btnsave05Click`: false when a check stopped the save (the dialog stays open).
    bool saveCommand();
    // `btn_user3Click`: deletes the loaded command after a question.
    void deleteCommand();

    void prepareAtCreation() override;
    PanelCommand enterCommand(Qt::KeyboardModifiers modifiers) const override;

signals:
    // A command was stored in or deleted from the table; the program keeps it and writes its
    // settings.
    void commandSaved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void programKindChanged();
    void bufferFileToggled();
    void insertPlaceholder(const QString& token);
    QString defaultBufferFile() const;

    UserCommandTable& m_table;
    CommandNames& m_commands;
    ActiveDocument& m_document;
    DocumentOpener& m_opener;
    QComboBox* m_list;
    QLineEdit* m_name;
    QRadioButton* m_isProgram;
    QRadioButton* m_isFile;
    QLineEdit* m_program;
    QLineEdit* m_params;
    QLineEdit* m_folder;
    QLineEdit* m_icon;
    QKeySequenceEdit* m_hotKey;
    QGroupBox* m_capture;
    QCheckBox* m_captureOem;
    QCheckBox* m_captureFrame;
    QCheckBox* m_showWindow;
    QCheckBox* m_thread;
    QCheckBox* m_listAlways;
    QCheckBox* m_bufferFile;
    QLineEdit* m_bufferFileName;
    QLineEdit* m_bufferContent;
    QComboBox* m_bufferCharset;
    QPushButton* m_save;
    QPushButton* m_delete;
    QString m_loadedName;
    QString m_loadedKey;
    bool m_contentHadFocus = false;
};

// Folder variables in a program path: "%name%" (any case) becomes the environment variable of
// that name, "~/" at the start the home folder; unknown variables stay.
QString expandWindowsFolderVariables(const QString& text);
