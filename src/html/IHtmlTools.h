#pragma once
// What the application core asks of the HTML authoring tools: the style manager's busy mark,
// the table editor's unsaved table, temporary style sheets, menus built at start.
// The defaults answer as if no tool were open.
#include <QString>

class IHtmlTools
{
public:
    virtual ~IHtmlTools() = default;

    // The style manager is working (closing must wait); its panel caption.
    virtual bool styleManagerBusy() const { return false; }
    virtual QString styleManagerCaption() const { return {}; }
    virtual void showStyleManager() {}
    // Hides the style manager and the command-output pages when shown.
    virtual void hideStyleManagerPage() {}
    virtual void hideCommandOutputPage() {}

    // The table editor's table: modified, its file name (empty when it has none).
    virtual bool tableModified() const { return false; }
    virtual QString tableFileName() const { return {}; }
    virtual void clearTableModified() {}
    virtual void showTableEditor() {}
    virtual bool saveTable() { return true; }

    // Deletes the temporary copies of web style sheets.
    virtual void CssTempTorol(int mode) {}
    // Menus built at start: headings, entities, references, bracket pairs.
    virtual void buildStartMenus() {}
    // Component palette page (setting 418).
    virtual void CompPal(int page) {}
};

namespace nrv {
IHtmlTools& htmlTools();
void setHtmlTools(IHtmlTools* h);
} // namespace nrv
