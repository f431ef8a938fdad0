#pragma once
// A panel of the input dialog: the page of one feature (a tag dialog, the options, the user
// programs ...) that the dialog shows one at a time. The area that owns the feature derives it,
// builds its controls under the names the settings table and the translations use, and
// registers a factory with the PanelRegistry. The dialog calls the hooks below; a panel keeps
// typed members for the controls its own code uses.
#include <QString>
#include <QWidget>

class InputPanelHost;
class QBoxLayout;
class QKeyEvent;
class QPushButton;

// A command of the dialog that a key runs: its name and the control named as its sender.
struct PanelCommand
{
    QString name;   // empty: none
    QString sender; // empty: the dialog is the sender
    bool isEmpty() const { return name.isEmpty(); }
};

class InputPanel : public QWidget
{
    Q_OBJECT
public:
    explicit InputPanel(InputPanelHost& host, QWidget* parent = nullptr);

    InputPanelHost& host() const { return m_host; }
    // Shows this panel on its dialog under `caption` (the dialog takes the panel's size and
    // stores the help key), then runs the dialog modally or only shows it. False when the host
    // could not show it.
    bool runOnDialog(const QString& caption, const QString& helpKey, bool modal);

    // Once, after every panel exists and the settings are in their controls: texts, lists and
    // the handlers of the controls (connected only now, so that loading the settings runs none).
    virtual void prepareAtCreation() {}
    // Each time the dialog shows while this panel is visible.
    virtual void prepareToShow() {}
    // The dialog closes while this panel is visible.
    virtual void closing() {}
    // False for a panel whose settings go in only when it saves (the options).
    virtual bool collectsSettingsOnClose() const { return true; }

    // Keys, seen before the focused control: a key the panel uses up returns true.
    virtual bool keyPressed(QKeyEvent* event);
    // Enter: the command the panel runs now; keepsEnter lets the key reach the focused control.
    virtual PanelCommand enterCommand(Qt::KeyboardModifiers modifiers) const;
    virtual bool keepsEnter() const { return false; }
    // Esc: the panel's cancel command; none closes the dialog.
    virtual PanelCommand escapeCommand() const { return {}; }

    // A re-edited tag: the attributes of the selected tag that the opener did not take. A
    // panel that shows them returns true; one that reads no tag from the selection says so.
    virtual bool readsSelectedTag() const { return true; }
    virtual bool takeTagAttributes(const QString& attributes);

protected:
    // The row at the foot of a small panel: the action button and Cancel at the right, each at
    // least 80 pixels wide and neither the default (Enter is the panel's). Cancel closes the
    // dialog by its name; the caller connects the returned action button.
    QPushButton* addActionAndCancel(QBoxLayout* layout, const QString& actionText, const QString& actionName, const QString& cancelName);

private:
    InputPanelHost& m_host;
};
