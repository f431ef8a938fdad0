/*
 * Answers the search interface with fixed results: actions do nothing, and questions get false,
 * zero or an empty text. The only state is the counter from which runStart() draws its keys.
 */
#pragma once
#include "core/legacy/ISearchOps.h"

// The search tools before they exist: no user operations run, text passes unchanged,
// running operations get keys but show nowhere.
class SearchOpsLeast : public ISearchOps
{
public:
    void CaptureUserOperation(const QString&) override {}
    QString GetUserOperationTitles() override { return {}; }
    bool editingUserOperation() const override { return false; }
    QString runningOperationSet() const override { return {}; }
    int userOperationsRunMode() const override { return 0; }
    QString userOperationsWorkingText() const override { return {}; }
    // False reports that nothing ran; the text passed by non-const reference stays as the caller
    // set it.
    bool RunUserOperations(const QString&, const QString&, QString&, DocEditor*) override { return false; }
    void runFocusedUserOperation() override {}
    void lstgroupoperationsDblClick() override {}
    bool substituteTextMode() const override { return false; }
    QString substituteText() const override { return {}; }
    void GotoLastEditPos(DocEditor*) override {}
    void mi_findExecute() override {}
    void mi_optimalExecute() override {}
    void mi_text1Click(int) override {}
    // Gives the input back rather than an empty text, so a caller that stores the result does not
    // lose its text.
    QString TextChangeRun(int, const QString& text) override { return text; }
    int replaceAllInActiveDocument() override { return 0; }
    void Tippolvas(int) override {}
    void pRegularSearchFill() override {}
    void mi_rtf2htmlExecute(int) override {}
    void evaluateMathPanel() override {}
    void showFilePropertiesPage(int) override {}
    void applyPrintSettings() override {}
    void printActiveDocument() override {}
    void refreshPlugins() override {}
    // Counts up before returning, so the first run gets 1 and the next 2, and two runs do not
    // share a key.
    int runStart(const QString&, const QString&, QObject*, const QString&, const QString&) override { return ++m_lastKey; }
    // Keys are not tracked, so stopping an unknown or already stopped one has no effect.
    void runStop(int, const QString&, bool) override {}

private:
    int m_lastKey = 0;
};
