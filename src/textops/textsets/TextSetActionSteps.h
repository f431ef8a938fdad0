#pragma once
// The line operations and conversions as steps of text-operation sets: their palettes, the
// step a stored action name becomes, and their run on the run text of a set.
#include <QList>
#include <optional>

#include "textops/textsets/TextOperationSets.h"

class TextSetActionSteps
{
public:
    virtual ~TextSetActionSteps() = default;
    // The step of a stored action name ("mi_text2...", "acttxt2...", "mi_text6..."); nullopt
    // when no such action exists now.
    virtual std::optional<TextSetStep> actionStep(const QString& name) const = 0;
    // Palette rows: the user's line inserts, the conversions, the built-in line operations.
    virtual QList<TextSetStep> userLineInserts() const = 0;
    virtual QList<TextSetStep> conversions() const = 0;
    virtual QList<TextSetStep> lineOperations() const = 0;
    // Runs the action of that name on the run text (nrv::userOperationRun().sourceText).
    virtual void runActionStep(const QString& name) = 0;
    // Opens the editing page of the user's line insert of that action.
    virtual void editLineInsert(const QString& actionName) = 0;
    // Opens the editing page of the replacement lists with the pair of that row chosen.
    virtual void editReplacementList(int /*row*/) {}
};
