/*
 * Answers the preview interface with empty bodies, so calls made before a real preview is
 * registered do nothing. Nothing is stored, and queries return an empty text, false or null.
 */
#pragma once
#include "core/legacy/IPreview.h"

// Previews before they exist: no browser views; help, downloads and status texts go nowhere.
class PreviewLeast : public IPreview
{
public:
    void AddToDynamicDictionary(const QString&, bool) override {}
    void Futtatas() override {}
    // Empty means that no printer name is known here, not that printing failed.
    QString GetDefaultPrinterName() override { return {}; }
    void mi_compare13Click() override {}
    void mi_compareExecute() override {}
    void tool_compareClose() override {}
    void mi_filebarExecute() override {}
    void mi_leftbarExecute() override {}
    void mi_useractionsExecute() override {}
    void mi_helpallExecute() override {}
    void mi_testExecute() override {}
    void mi_websaveExecute() override {}
    void webEdit(const QString&) override {}
    void OldaltNyit(const QString&, const QString&) override {}
    void Open_Ref(const QString&) override {}
    void RunHelp(const QString&, const QString&) override {}
    void SpecialDownload(int, const QString&, const QString&) override {}
    void StatusBaIr(const QString&, bool) override {}
    // No view is offered for any number, so callers must be ready for null; VanTeszt() answers
    // false to match.
    IBrowserView* Teszt(int) override { return nullptr; }
    bool VanTeszt(int) override { return false; }
    void showFilePreview(DocEditor*, QWidget*, int, const QString&) override {}
    void refreshWebHelpList() override {}
    void tool_webbrowserRefresh() override {}
};
