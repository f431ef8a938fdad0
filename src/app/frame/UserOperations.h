#pragma once
// State shared between the recorded-operations panel and the find, replace and text-operation
// code, and the seam through which the panel reaches that code.
#include <QString>
#include <functional>

extern int OperationRunMode;            // 0 idle, 1 a panel command runs, 2 a group runs
extern QString OperationSourceText;     // the text a run works on (and its result)
extern QString OperationCaption;        // name of a group run for the used-commands list
extern int EditingUserOperation;        // 1 while a recorded operation is edited again

// Restores OperationRunMode when it goes out of scope, also when an error leaves early.
class OperationRunModeGuard
{
public:
    explicit OperationRunModeGuard(int mode) : m_saved(OperationRunMode) { OperationRunMode = mode; }
    ~OperationRunModeGuard() { OperationRunMode = m_saved; }
    OperationRunModeGuard(const OperationRunModeGuard&) = delete;
    OperationRunModeGuard& operator=(const OperationRunModeGuard&) = delete;
private:
    int m_saved;
};

// What the panel calls; the recording part fills these in. An empty hook does nothing.
struct UserOperationHooks
{
    std::function<void(const QString& target)> runSelected;   // "selectorwhole" or "clipboard"
    std::function<void(const QString& group, bool onClipboard)> runGroup;
    std::function<void()> saveLast, edit, copy, remove, rename, manageGroups;
    std::function<bool()> groupSelected;       // page 1 has a selected group
    std::function<QString()> selectedGroup;
    std::function<void()> clearTreeSelection;
    std::function<int()> currentPage;          // 0 operations, 1 groups
    std::function<QString()> groupPageCaption;

    static UserOperationHooks& instance();
};
