#include "core/legacy/ICoreServices.h"
#include "core/legacy/CoreServicesLeast.h"


namespace {

nrv::ExpressionEvaluator g_evaluator = nullptr;

CoreServicesLeast g_least;
ICoreServices* g_core = &g_least;

} // namespace

namespace nrv {
ICoreServices& core() { return *g_core; }
void setCore(ICoreServices* c) { g_core = c ? c : &g_least; }
void setExpressionEvaluator(ExpressionEvaluator fn) { g_evaluator = fn; }
ExpressionEvaluator expressionEvaluator() { return g_evaluator; }

QColor colorFromNumber(int bgr)
{
    return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff);
}

int colorToNumber(const QColor& c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}
} // namespace nrv
