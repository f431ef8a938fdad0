/*
 * Reads the default document key from the settings; one of blanks alone counts as empty.
 */
#include "documents/save/DocumentKey.h"

#include "utils/Scramble.h"
#include "core/Services.h"

QString DocumentKey::defaultKey()
{
    const QString v = nrv::settings().text(UndeclaredSetting::DocumentDefaultKey).trimmed();
    return v.isEmpty() ? QString::number(Scramble::kBuiltinDocumentKey) : v;
}
