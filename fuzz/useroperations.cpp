// The user-operations file: any file gives operations of a title and a command each; the
// operations written by the program and read again are the same.
#include "FuzzSupport.h"

#include "textops/useroperations/UserOperationFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QList<UserOperation> once = UserOperationFile::decode(fuzz::bytes(data, size));
    for (const UserOperation& o : once)
        FUZZ_CHECK(!o.title.isEmpty() && !o.actionName.isEmpty());
    FUZZ_CHECK(UserOperationFile::decode(UserOperationFile::encode(once)) == once);
    return 0;
}
