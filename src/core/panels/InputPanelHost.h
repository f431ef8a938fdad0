#pragma once
// What a panel asks of the input dialog that shows it. The dialog (in app) implements it; panel
// tests use a small host of their own.
#include <QString>
#include <functional>

class InputPanel;
class QDialog;
class QLabel;
class QObject;

class InputPanelHost
{
public:
    using Command = std::function<void(QObject* sender)>;

    virtual ~InputPanelHost() = default;

    // The dialog window: run it modally (exec), show it, close it, parent message boxes on it.
    virtual QDialog* dialog() = 0;
    // Captions the dialog, makes the named panel visible at its registered size and stores its
    // help key. False when no panel of that name is registered.
    virtual bool showPanel(const QString& caption, const QString& panelName, const QString& helpKey) = 0;
    virtual InputPanel* panel(const QString& name) const = 0; // case-insensitive; nullptr when absent
    virtual bool panelShown(const QString& name) const = 0;

    // Commands of the panels by name; running one without a registered command clicks the
    // sender button, or the button the name stands for ("btnok13Click" -> btnok13).
    virtual void registerCommand(const QString& name, Command command) = 0;
    virtual bool runCommand(const QString& name, const QString& senderName = QString()) = 0;

    // The dialog's red message line that panels show under their controls.
    virtual QLabel* errorLabel() = 0;
};
