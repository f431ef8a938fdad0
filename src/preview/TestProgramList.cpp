/*
 * Replaces the whole list and emits it, even when nothing differs.
 */
#include "preview/TestProgramList.h"

void TestProgramList::setPrograms(const QStringList& programs)
{
    m_programs = programs;
    emit changed(m_programs);
}
