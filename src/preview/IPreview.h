#pragma once
// What documents and the editor use of previews, browsers, help and online services. The
// preview side registers an implementation with nrv::setPreview(); until then PreviewLeast
// answers (no browser views, help and downloads not shown).
#include <QString>

class QObject;
class QWidget;
class DocEditor;

// The browser view of a document tab.
class IBrowserView
{
public:
    virtual ~IBrowserView() = default;
    virtual bool isVisible() const = 0;
    virtual bool hasDocument() const = 0;
    virtual bool busy() const = 0;
    virtual QString locationUrl() const = 0;
};

class IPreview
{
public:
    virtual ~IPreview() = default;

    // Adds a word to the user's word list, or removes it when present and remove is set.
    virtual void AddToDynamicDictionary(const QString& word, bool remove) = 0;
    virtual void Futtatas() = 0;                          // run in the external browser
    virtual QString GetDefaultPrinterName() = 0;
    virtual void mi_compare13Click() = 0;
    virtual void mi_compareExecute() = 0;
    virtual void tool_compareClose() = 0;
    virtual void mi_filebarExecute() = 0;
    virtual void mi_leftbarExecute() = 0;
    virtual void mi_useractionsExecute() = 0;
    virtual void mi_helpallExecute() = 0;
    virtual void mi_testExecute() = 0;                    // the preview command (leaves the preview)
    virtual void mi_websaveExecute() = 0;
    virtual void webEdit(const QString& command) = 0;     // "undo", "redo", "cut", "copy", "paste"
    virtual void OldaltNyit(const QString& page, const QString& html) = 0;
    virtual void Open_Ref(const QString& page) = 0;
    virtual void RunHelp(const QString& topic, const QString& anchor) = 0;
    virtual void SpecialDownload(int module, const QString& caption, const QString& actionName) = 0;
    virtual void StatusBaIr(const QString& text, bool alsoInfoBar) = 0;
    // The browser view of a tab (-1 active), null when none.
    virtual IBrowserView* Teszt(int tab) = 0;
    virtual bool VanTeszt(int tab) = 0;
    virtual void showFilePreview(DocEditor* editor, QWidget* panel, int mode, const QString& file) = 0;
    virtual void refreshWebHelpList() = 0;                // TfrmHelp.sgFeltolt
    virtual void tool_webbrowserRefresh() = 0;
};

namespace nrv {
IPreview& preview();
void setPreview(IPreview* p);   // nullptr restores the least implementation
} // namespace nrv
