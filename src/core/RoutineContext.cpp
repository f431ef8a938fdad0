/*
 * Holds the context that routineContext() hands out, with a default object behind it so that the
 * reference is valid before any registration. A registered object is not owned here and must stay
 * alive while registered.
 */
#include "core/RoutineContext.h"

#include <QApplication>
#include <QInputDialog>

#include "core/Services.h"

void IRoutineContext::reportLine(const QString& line)
{
    nrv::messages().ShowInfo(line, 0, false);
}

bool IRoutineContext::inputText(const QString& caption, const QString& prompt, QString& value)
{
    // Without a widgets application no dialog can be shown, so this counts as a cancel.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    bool ok = false;
    const QString v = QInputDialog::getText(mainWindow(), caption, prompt, QLineEdit::Normal, value, &ok);
    if (ok)
        value = v;
    return ok;
}

namespace {
IRoutineContext g_defaultContext;
IRoutineContext* g_context = &g_defaultContext;
} // namespace

namespace nrv {
IRoutineContext& routineContext() { return *g_context; }
void setRoutineContext(IRoutineContext* c) { g_context = c ? c : &g_defaultContext; }
} // namespace nrv
