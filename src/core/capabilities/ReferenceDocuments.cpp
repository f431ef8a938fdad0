/*
 * Holds the registered pointer and never deletes it; register nullptr before destroying the
 * object.
 */
#include "core/capabilities/ReferenceDocuments.h"

namespace {
ReferenceDocuments* g_documents = nullptr;
} // namespace

namespace nrv {
ReferenceDocuments* referenceDocuments()
{
    return g_documents;
}
void setReferenceDocuments(ReferenceDocuments* documents)
{
    g_documents = documents;
}
} // namespace nrv
