#pragma once
// The multi-purpose input dialog: one window carrying every panel (tag dialogs, wizards, the
// program options, file-manager and text-tool dialogs), shown one panel at a time. Panels are
// plain widget pages whose controls carry their design names as objectName, so that the
// settings transfer and the panels' owners find them by name.
//
// Tag protocol: an opener clears the Tag of the panel or of its OK button (dlg::setTag), the
// OK handler sets it to 1 and closes, the opener reads it afterwards.
//
// Commands of the panels (the OK of a tag dialog, the save of the options, ...) belong to the
// panels' owners, who register them by name; the keyboard routing runs them by that name.
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <functional>

#include "app/options/ImageMapArea.h"

class QLabel;
class QLineEdit;
class QGroupBox;

class TfBeker : public QDialog
{
    Q_OBJECT
public:
    using Command = std::function<void(QObject* sender)>;

    explicit TfBeker(QWidget* parent = nullptr);   // the creation steps
    ~TfBeker() override;

    static TfBeker* existing();                    // nullptr before first use
    static TfBeker* ensure(QWidget* parent = nullptr);

    QWidget* panel(const QString& name) const;     // case-insensitive; nullptr when unknown
    QStringList panelNames() const;
    QList<QWidget*> visiblePanels() const;
    bool panelShown(const QString& name) const;    // made visible by an opener

    // The steps of the opener after creation: caption, panel, size, help key.
    bool showPanel(const QString& caption, const QString& panelName, const QString& helpKey);
    void Bezar();

    bool modifyFlag() const { return m_modify; }
    void setModifyFlag(bool on) { m_modify = on; }

    void registerCommand(const QString& name, Command command);
    // Runs a registered command; without one, clicks the sender button (or the button the
    // command is named after, "btnok13Click" -> btnok13). False when nothing ran.
    bool runCommand(const QString& name, const QString& senderName = QString());

    // Routines other parts call.
    void ControlRepaint();
    void btnhelpClick(QObject* sender);
    void button_cancel1Click() { close(); }
    void button_cancel6Click() { close(); }
    void button_cancel4Click();
    // Deletes the test-view temporary files (setting 31 plus an extension) the program
    // recorded; a user's file of that name is never touched. Returns the paths it could not delete.
    QStringList deleteTestViewTempFiles();
    // Deletes `path` only when it is a recorded temporary file; errors are ignored.
    void deleteRecordedTempFile(const QString& path);

    // The image-map editor's current area (owned by the editor); nullptr: none selected.
    void setImageMapArea(ImageMapArea* area) { m_imageMapArea = area; }
    ImageMapArea* imageMapArea() const { return m_imageMapArea; }

    // Shared hidden controls.
    QLineEdit* eSeged() const { return m_eSeged; }
    QGroupBox* gSeged() const { return m_gSeged; }
    QLineEdit* eKep() const { return m_eKep; }
    QLabel* lblerrors() const { return m_lblerrors; }

    // Directory the dialog's open dialog and the picture dialog start in (setting 7).
    QString openInitialDir() const { return m_openInitialDir; }
    void setOpenInitialDir(const QString& dir) { m_openInitialDir = dir; }

    // The failure line many commands show: "A művelet nem sikerült! (<caption>)" and, when
    // given, the detail on a second line; on the information bar at `level` (0 plain, 1 info,
    // 2 warning, 3 error). The main window forwards its own to this one.
    static QString operationFailedText(const QString& caption, const QString& detail);
    static void ShowOperationFailed(const QString& caption, const QString& detail, int level);

    // Used by the routing and the handlers.
    QWidget* focusedControl() const;
    bool focusIs(const QString& name) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildPanels();
    void placePanels();
    void FormShow();
    void FormClose();
    void prepareShownPanel(const QString& name);
    void keptTagAttributes();
    void rebuildShortcutList();
    void helpGroupMouse(QObject* group, QEvent* event);

    QHash<QString, QWidget*> m_panels;   // lower-case name -> panel
    QStringList m_order;
    QHash<QString, Command> m_commands;
    bool m_modify = false;
    QLineEdit* m_eSeged = nullptr;
    QGroupBox* m_gSeged = nullptr;
    QLineEdit* m_eKep = nullptr;
    QLabel* m_lblerrors = nullptr;
    QString m_openInitialDir;
    ImageMapArea* m_imageMapArea = nullptr;
    int m_shortcutSortColumn = 0;
    bool m_shortcutDescending = false;
    QEvent* m_routedKey = nullptr;
    int m_tabAtShow = -1;            // document tab active when the dialog was shown   // the key press being routed, while it propagates
    friend class KeyRouting;
    friend class DialogControlStyle;
};

// `TfrmMain.ShowfBeker`: makes the dialog exist, captions it, shows the named panel at its
// size and stores the help key. It does not run the dialog. False when the dialog could not be
// created or the panel name is unknown (the callers pass only known names).
bool ShowfBeker(const QString& caption, const QString& panelName, const QString& helpKey);
