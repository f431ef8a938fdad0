/*
 * Builds one failure text from caption and detail and passes it to the message service.
 */
#include "app/frame/OperationFailed.h"

#include "core/messages/FrameText.h"
#include "core/Services.h"

void ShowOperationFailed(const QString& caption, const QString& detail, int level)
{
    nrv::messages().ShowInfo(frame::operationFailedText(caption, detail), level, true);
}
