#include "app/frame/OperationFailed.h"

#include "app/frame/FrameText.h"
#include "utils/Services.h"

void ShowOperationFailed(const QString& caption, const QString& detail, int level)
{
    nrv::messages().ShowInfo(frame::operationFailedText(caption, detail), level, true);
}
