#pragma once
// What the dialogs that can be recorded as user operations share with the recorder: the state of
// a run from the operations panel, and the recorder itself. A dialog that supports recording
// calls capture() right after its operation ran; when a replay runs it, the dialog finds the
// text to work on in sourceText, writes its result back there, and runs at once instead of
// showing itself (replayName is set). Main thread only.
#include <QString>

class QObject;
class QWidget;

namespace nrv {

struct UserOperationRun
{
    // 0: nothing runs from the operations panel; 1: a command of the panel runs; 2: a group runs.
    int mode = 0;
    // The text a run from the panel works on; the dialogs read it and write their result into it.
    QString sourceText;
    // While a group runs: the group's name + " (" + the caption of its tab + ")".
    QString groupCaption;
    // On while a recorded operation is being edited again: captures are skipped and the dialog
    // hands its panel over when it closes.
    bool editing = false;
    // A dialog's proposal for the title of the next capture; the capture takes and clears it.
    QString proposedTitle;
    // The recent-commands name a replayed command runs under; a dialog whose command finds it
    // set runs its operation at once instead of showing itself.
    QString replayName;

    bool replaying() const { return !replayName.isEmpty(); }
};

UserOperationRun& userOperationRun();

// The recorder of user operations, as the dialogs see it.
class UserOperationRecorder
{
public:
    virtual ~UserOperationRecorder() = default;
    // Right after a dialog's operation ran. `action` is the command's object when the caller
    // has one, `actionName` its name; both empty: the newest entry of the used-actions history.
    virtual void capture(QObject* action, const QString& actionName) = 0;
    // A recordable dialog closes with `panel` visible (while an operation is being edited, its
    // states replace the stored ones).
    virtual void panelClosed(QWidget* panel) = 0;
};

// The main window registers the recorder at start; nullptr until then (and in tests), and
// callers then record nothing.
void setUserOperationRecorder(UserOperationRecorder* recorder);
UserOperationRecorder* userOperationRecorder();

} // namespace nrv
