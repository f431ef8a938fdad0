#include "preview/IPreview.h"

#include <QDate>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "utils/Services.h"

namespace {
IPreview g_default;
IPreview* g_current = nullptr;
} // namespace

void IPreview::mi_testing3Execute()
{
    // Only the day is recorded until the update service exists, so the check runs once a day.
    nrv::settings().OBS(451, QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
}

QWidget* IPreview::createFirstRunWindow(QWidget* owner)
{
    auto* w = new QWidget(owner, Qt::Window);
    w->setObjectName(QStringLiteral("frmfirstrun"));
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowTitle(QStringLiteral("Norvane"));
    auto* lay = new QVBoxLayout(w);
    auto* text = new QLabel(QStringLiteral("Üdvözöl a Norvane!"), w);
    text->setWordWrap(true);
    lay->addWidget(text);
    w->resize(300, 400);
    return w;
}

namespace nrv {
IPreview& preview() { return g_current ? *g_current : g_default; }
void setPreview(IPreview* p) { g_current = p; }
} // namespace nrv
