#pragma once
// The recorder of user operations: captures a dialog's panel right after its operation ran,
// keeps the pending capture until the user stores it, and replays stored operations on a text
// without showing their dialogs (the dialog's controls get the stored states and its command
// runs while the shared run state says it replays). The commands of the operations panel call
// in here; the panel shows the store and hands its selection over. Main thread only.
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <optional>

#include "core/operations/UserOperationRun.h"
#include "textops/useroperations/UserOperationStore.h"

class DocEditor;
class QAction;
class UserOperationHost;

class UserOperations : public QObject, public nrv::UserOperationRecorder
{
    Q_OBJECT
public:
    // Caption of the panel's page of single operations; replays run under "<title> (<it>)".
    static QString operationsCaption();

    explicit UserOperations(UserOperationHost& host, QObject* parent = nullptr);
    ~UserOperations() override;

    const UserOperationStore& store() const { return m_store; }
    // Operations read from the file are put before any captured meanwhile.
    void addLoaded(const QList<UserOperation>& operations);

    // nrv::UserOperationRecorder
    void capture(QObject* action, const QString& actionName) override;
    void panelClosed(QWidget* panel) override;

    // The capture not stored yet, with the image of its command.
    const std::optional<UserOperation>& pending() const { return m_pending; }
    QIcon pendingIcon() const { return m_pendingIcon; }

    // The operations selected in the tree, in its order (groups are not operations).
    void setSelection(const QStringList& titles) { m_selection = titles; }
    const QStringList& selection() const { return m_selection; }

    // The pending capture under its command's group, selected. False when nothing is pending.
    bool storePending();
    // Opens the dialog of the selected operation with its states; when the dialog closes, the
    // states of its panel replace the stored ones.
    void editSelected();
    // The unique form of `text` for the selected operation; false when nothing changed.
    bool renameSelected(const QString& text);
    // A copy of the selected operation under its group, selected; its title (empty: none).
    QString copySelected();
    // Every selected operation, and the groups left empty.
    int deleteSelected();

    // Replays one operation by title, or the selected ones; `mode` is the replay mode the
    // dialogs see (1 from a run, 2 from a set). False when an operation could not run.
    bool replay(int mode, const QString& title = QString());

    // Runs the named operations (one a line; none: the selected ones) on a text taken by
    // `target`: "select", "selectorwhole" (the selection, else the caret's line), "whole",
    // "line", "clipboard" or "custom" (`customText`). Editor targets put the result into
    // `editor`, "clipboard" onto the clipboard; the result is returned.
    QString run(const QString& names, const QString& target, DocEditor* editor, const QString& customText = QString());

    // The result's last line break as a run into an editor wants it: one dropped without a
    // selection or when the selection ends after column 1 on the caret's line; one added when
    // it ends in column 1 below the caret's line.
    static QString adjustLineBreak(const QString& result, bool hasSelection, int endLine, int endColumn, int caretLine,
                                   const QString& lineBreak);

    // The panel of a dialog window that the capture reads: its visible input panel, else its
    // first visible named container placed on it.
    static QWidget* panelOf(QWidget* form);

signals:
    // The operations changed (the tree is built again and the file saved).
    void changed();
    void pendingChanged();
    // The tree selects these operations.
    void selectRequested(const QStringList& titles);
    // The tree is disabled while a dialog's window is being made for a replay.
    void busy(bool on);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void select(const QString& title);
    void finishEdit();

    UserOperationHost& m_host;
    UserOperationStore m_store;
    QStringList m_selection;
    std::optional<UserOperation> m_pending;
    QIcon m_pendingIcon;
    // The operation being edited and the window its dialog is in.
    QString m_editTitle;
    QPointer<QWidget> m_editForm;
};
