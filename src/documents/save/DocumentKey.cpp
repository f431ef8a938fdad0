#include "documents/save/DocumentKey.h"

#include "utils/Scramble.h"
#include "core/Services.h"

QString DocumentKey::defaultKey()
{
    const QString v = nrv::settings().OKS(kSetting).trimmed();
    return v.isEmpty() ? QString::number(Scramble::kBuiltinDocumentKey) : v;
}
