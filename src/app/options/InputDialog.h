#pragma once
// The multi-purpose input dialog: the host of the panels the areas register (tag dialogs,
// wizards, the program options, the user programs ...), shown one panel at a time. The dialog
// creates every registered panel at its own creation, captions and sizes the window for the
// panel an opener shows, stores the panel's help key, routes Enter and Esc to the visible
// panel's commands and collects the panels' settings when it closes. It knows no panel by name.
//
// Tag protocol: an opener clears the Tag of the panel or of its OK button (controls::setTag), the OK
// handler sets it to 1 and closes, the opener reads it afterwards.
#include <QDialog>
#include <QHash>
#include <QList>
#include <QStringList>

#include "app/options/RecordedTempFiles.h"
#include "core/panels/InputPanelHost.h"

class ActiveDocument;
class Help;
class InputPanel;
class PanelRegistry;
class QGroupBox;
class QLabel;
class QLineEdit;
class SettingsGrid;
class WindowTable;

class InputDialog : public QDialog, public InputPanelHost
{
    Q_OBJECT
public:
    // The creation steps: the shared controls, every registered panel, the settings into the
    // controls, the panels' preparation.
    // `grid` (null: no transfer) is the settings grid the controls show and fill; `windows`
    // holds the windows whose settings the transfer takes too.
    InputDialog(const PanelRegistry& registry, Help& help, ActiveDocument& document, SettingsGrid* grid, WindowTable* windows,
                QWidget* parent = nullptr);
    ~InputDialog() override;

    // InputPanelHost
    QDialog* dialog() override { return this; }
    bool showPanel(const QString& caption, const QString& panelName, const QString& helpKey) override;
    InputPanel* panel(const QString& name) const override;
    bool panelShown(const QString& name) const override; // made visible by an opener
    void registerCommand(const QString& name, Command command) override;
    bool runCommand(const QString& name, const QString& senderName = QString()) override;
    QLabel* errorLabel() override { return m_errorLabel; }

    QStringList panelNames() const { return m_order; }
    QList<InputPanel*> visiblePanels() const;

    // Hides every panel and the dialog; the test-view temporary files go.
    void hidePanels();
    bool isModified() const { return m_modified; }
    void setModified(bool on) { m_modified = on; }

    // Captions, hints and looks of the controls by their names (again after texts changed).
    void restyleControls();
    // A help button: its hint "key#anchor|caption" names the topic it opens.
    void helpButtonClicked(QObject* sender);

    // Deletes the test-view temporary files (setting 31 plus an extension) the program recorded
    // in "Data/tmpfiles.lst"; a user's file of that name is never touched. Returns the paths it
    // could not delete.
    QStringList deleteTestViewTempFiles();
    RecordedTempFiles& recordedTempFiles() { return m_tempFiles; }

    // While the text-operations window shows a panel, closing the dialog keeps that panel.
    void setKeepPanelsOnClose(bool keep) { m_keepPanelsOnClose = keep; }

    // The shared hidden controls: the attributes of a re-edited tag ("eSeged"), a group and a
    // picture field the tag panels share ("gSeged", "eKep").
    QLineEdit* tagAttributesField() const { return m_tagAttributes; }
    QGroupBox* sharedGroup() const { return m_sharedGroup; }
    QLineEdit* pictureField() const { return m_pictureField; }
    // The attributes of the re-edited tag its opener took ("name=value" lines).
    QStringList& tagParameterValues() { return m_tagParameterValues; }

    // Folder the open and picture dialogs of the panels start in (setting 7).
    QString openInitialDir() const { return m_openInitialDir; }
    void setOpenInitialDir(const QString& dir) { m_openInitialDir = dir; }

    // The control that has the focus in the dialog, and whether it is the named one (compound
    // controls count as themselves).
    QWidget* focusedControl() const;

    // The settings transfer between the grid and the dialog's controls (the modes of
    // SettingsTransfer); false without a grid or when the transfer refused.
    bool transferSettings(int mode);
    bool focusIs(const QString& name) const;

signals:
    // Each time the dialog shows, after its panels prepared.
    void shown();
    // Each time the dialog closed and its panels hid.
    void closed();

public slots:
    // accept(), reject() and done() end the dialog as closing it does: without this the panel
    // stayed shown, hidden dialog and all, and stood over the next panel shown.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildPanels(const PanelRegistry& registry);
    void prepareForShowing();
    void closing();
    void takeTagAttributes();
    void helpGroupMouse(QObject* group, QEvent* event);
    // A key before the focused control sees it (InputDialog_Keys.cpp); true when it was used up
    // and must not reach `target`, the focused control.
    bool routeKey(QKeyEvent* event, const QWidget* target);
    bool escapeKey();
    bool enterKey(QKeyEvent* event);

    Help& m_help;
    ActiveDocument& m_document;
    SettingsGrid* m_grid;
    WindowTable* m_windows;
    QHash<QString, InputPanel*> m_panels; // lower-case name -> panel
    QStringList m_order;
    QHash<QString, Command> m_commands;
    bool m_modified = false;
    bool m_keepPanelsOnClose = false;
    QLineEdit* m_tagAttributes = nullptr;
    QGroupBox* m_sharedGroup = nullptr;
    QLineEdit* m_pictureField = nullptr;
    QLabel* m_errorLabel = nullptr;
    QStringList m_tagParameterValues;
    RecordedTempFiles m_tempFiles;
    QString m_openInitialDir;
    QEvent* m_routedKey = nullptr; // the key press being routed, while it propagates
    friend class DialogControlStyle;
};
