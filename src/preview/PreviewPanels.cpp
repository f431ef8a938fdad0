#include "preview/PreviewPanels.h"

#include <memory>

#include "core/panels/PanelRegistry.h"
#include "preview/BrowserSearch.h"
#include "preview/BrowserWindowsOptionsPage.h"
#include "preview/TestBrowsersPanel.h"
#include "preview/TestProgramsPage.h"

QList<const OptionsPageDeclaration*> previewOptionsPages()
{
    return {&browserWindowsOptionsPage()};
}

void registerPreviewPanels(PanelRegistry& registry, TestProgramList& programs, ActiveDocument& document)
{
    registry.add({QStringLiteral("pTestBrowsers"), QSize(441, 288), QStringLiteral("previewout"), PanelPlacement::Origin,
                  [&document](InputPanelHost& host) { return new TestBrowsersPanel(host, document); }});
    // Between the help (152) and the reopen list (156) in the category list.
    // One browser search for the registrations' life: every page made from them shares it.
    auto search = std::make_shared<BrowserSearch>();
    registry.addOptionsPage({155, 13, false, [&programs, &document, search] { return new TestProgramsPage(programs, document, *search); }});
    // Last in the list, under the components.
    registry.addOptionsPage({157, 16, true, [] { return new BrowserWindowsOptionsPage; }});
}
