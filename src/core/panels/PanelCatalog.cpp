/*
 * Keeps the fixed table of the input dialog's panels and hands it out whole or one row by name.
 * Both functions give access to the same constant table and copy nothing, so the pointers and
 * references they return stay valid while the program runs and must not be freed. The lookup
 * depends on the names being unique without regard to case.
 */
#include "core/panels/PanelCatalog.h"

namespace {
using P = PanelInfo;
// Each row gives name, width, height, help key, subsystem and place: pOptions is 536 wide and 475
// high, has the key "options", belongs to subsystem 1 and is placed by FormPosition. A help key
// does not identify a panel, since pHorgony and pHorUgras share "tag-a-anchor" and both pattern
// panels share "template". The list is filled during static initialisation, so static objects of
// other source files must not read it in their constructors.
const QList<PanelInfo> kPanels = {
    // application core
    {u"pOptions", 536, 475, u"options", 1, P::FormPosition},
    {u"pHighs", 296, 375, u"highlight", 1, P::Origin},
    {u"pLogs", 705, 246, nullptr, 1, P::Origin},
    {u"pUser", 441, 740, u"user_event", 1, P::Origin},
    {u"pToolBars", 280, 329, u"toolbars", 1, P::Origin},
    {u"pShortcuts", 569, 275, u"shortcuts", 1, P::Origin},
    {u"pSpell", 529, 440, nullptr, 1, P::Origin},
    {u"pReopen", 744, 195, u"reopen", 1, P::Origin},
    {u"pEditHelps", 448, 342, u"edithelps", 1, P::Origin},
    {u"pBackup", 304, 164, u"backup", 1, P::Origin},
    {u"pTestBrowsers", 441, 288, u"previewout", 1, P::Origin},
    {u"pWindows", 337, 307, u"window-resize", 1, P::Origin},
    {u"pPlugin", 353, 289, u"plugin", 1, P::ThreeZero},
    {u"pRunProcess", 225, 145, u"runprocess", 1, P::Origin},
    // HTML authoring tools
    {u"pFont", 408, 297, u"tag-font", 4, P::MinusTwo},
    {u"pVonal", 287, 103, u"tag-hr", 4, P::MinusTwo},
    {u"pEmail", 351, 341, u"tag-a-email", 4, P::MinusTwo},
    {u"pHivatkozas", 282, 198, u"tag-a", 4, P::MinusTwo},
    {u"pLetoltes", 230, 158, u"tag-a-download", 4, P::MinusTwo},
    {u"pHorgony", 305, 63, u"tag-a-anchor", 4, P::MinusTwo},
    {u"pHorUgras", 248, 345, u"tag-a-anchor", 4, P::MinusTwo},
    {u"pVillog", 343, 89, u"tag-blink", 4, P::MinusTwo},
    {u"pFenyUjsag", 446, 198, u"tag-marquee", 4, P::MinusTwo},
    {u"pKarakter", 355, 260, u"tag-specchars", 4, P::MinusTwo},
    {u"pInsertHTML", 712, 281, nullptr, 4, P::MinusTwo},
    {u"pTagPair", 225, 63, u"tagpair", 4, P::Origin},
    {u"pStyle", 384, 227, u"css_analyze", 4, P::Origin},
    {u"pwebProperties", 420, 152, nullptr, 4, P::Origin},
    {u"pCodepage", 577, 133, u"codepage", 4, P::Origin},
    {u"pSpecialOpen", 217, 177, u"specialopen", 4, P::Origin},
    {u"pImageMap", 793, 450, u"imagemap", 4, P::Origin},
    {u"pTunder", 440, 532, u"wizard_webpage", 4, P::MinusTwo},
    {u"pBody", 440, 273, nullptr, 4, P::Origin},
    {u"pKeretTunder", 504, 571, u"wizard_frame", 4, P::MinusTwo},
    {u"pLetoltesTunder", 497, 561, u"wizard_downloads", 4, P::Origin},
    {u"pUjWebhely", 352, 194, u"project", 4, P::ThreeZero},
    {u"pscripts", 550, 500, u"source-open", 4, P::Origin},
    {u"pScriptKonvert", 577, 329, u"source-convert", 4, P::Origin},
    {u"pPatterns", 584, 330, u"template", 4, P::Origin},
    {u"pPatternsSave", 257, 121, u"template", 4, P::Origin},
    {u"pTisztit", 566, 430, u"source-optimal", 4, P::Origin},
    // file manager, workspaces and remote sites
    {u"pLetoltesek", 450, 347, u"download-center", 5, P::Origin},
    {u"pMunka", 415, 313, u"space-save", 5, P::FormPosition},
    {u"pMunkaBe", 450, 330, u"space-open", 5, P::FormPosition},
    {u"pLinkcontrol", 329, 337, u"edithelps", 5, P::Origin},
    {u"pFileProperties", 400, 371, u"properties", 5, P::Origin},
    {u"pFileEnDecrypt", 350, 233, u"file-encoding", 5, P::Origin},
    {u"pRemote", 575, 560, u"connections", 5, P::Origin},
    {u"pContent", 409, 278, u"content", 5, P::Origin},
    // search, conversions and text operations
    {u"pNyomtatas", 490, 550, u"print", 6, P::Origin},
    {u"pszovegkezeles", 349, 355, u"rowedit", 6, P::Origin},
    {u"pTextChange", 369, 300, u"textchange", 6, P::Origin},
    {u"pHighlightText", 327, 206, u"highlighttext", 6, P::Origin},
    {u"pActualStyle", 257, 298, u"searchactualstyle", 6, P::Origin},
    {u"pMath", 360, 205, u"mathexpression", 6, P::Origin},
    {u"pColumnEdit", 273, 250, u"columnedit", 6, P::Origin},
    {u"pTableExport", 533, 388, u"tableexport", 6, P::Origin},
    {u"pSearchBetween", 257, 235, u"searchbetween", 6, P::Origin},
    {u"pClipboardSave", 495, 234, u"clipboard-save", 6, P::Origin},
    {u"pTranslate", 197, 96, nullptr, 6, P::Origin},
    {u"pEkezetatiras", 337, 205, u"national_chars", 6, P::Origin},
    // no command shows these; other panels read or fill their controls
    {u"pDownload", 298, 195, nullptr, 0, P::Origin},
    {u"pTextOperations", 465, 345, nullptr, 0, P::Origin},
    {u"pujSablon", 344, 255, nullptr, 0, P::Origin},
    {u"pprogrammode", 321, 289, nullptr, 0, P::Origin},
    {u"pCodeExport", 344, 169, nullptr, 0, P::Origin},
    {u"pLinkcontrol_old", 297, 435, nullptr, 0, P::FormPosition},
};
} // namespace

// Returned by reference: the order is that of the table, grouped by subsystem, with the panels of
// subsystem 0 at the end.
const QList<PanelInfo>& panelCatalog()
{
    return kPanels;
}

// Whole names are compared, so "ppatterns" finds pPatterns and not pPatternsSave. The first match
// wins; a second row whose name differs only in case would never be found.
const PanelInfo* findPanelInfo(const QString& name)
{
    for (const PanelInfo& p : kPanels)
        if (name.compare(QString::fromUtf16(p.name), Qt::CaseInsensitive) == 0)
            return &p;
    // An unknown or empty name ends here, so callers must test the result before they read a size
    // or a key from it.
    return nullptr;
}
