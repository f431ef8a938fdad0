#pragma once
// What documents and the editor use of previews, browsers, help and online services. The
// preview side registers an implementation with nrv::setPreview(); until then PreviewLeast
// answers (no browser views, help and downloads not shown).
// The application core asks of preview, browsers, help and online services: the splash window, the update check, the run menu, the first-run window and the browsers freed at close. The defaults do the least: no splash, the update check only records the day it ran, the first-run window is a small window of welcome.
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
class QSplashScreen;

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

    // What the application core asks at start and close (defaults do the least).
    // The splash window: shown by the entry, given progress lines, freed by the first showing.
    virtual void showSplash();
    virtual void ShowLoading(const QString& text);
    virtual bool splashVisible() const;
    virtual void freeSplash();

    // The update check: stores today's date ("yyyymmdd") in setting 451, then asks the server.
    virtual void mi_testing3Execute();
    // Rebuilds the run menu of the browsers and test programs.
    virtual void FuttatMenuFrissit() {}
    // The first-run window (not shown yet); nullptr when it cannot be made.
    virtual QWidget* createFirstRunWindow(QWidget* owner);
    // Browsers freed at close; help addresses written back.
    virtual void writeHelpAddresses() {}
    virtual bool freeEmbeddedBrowser() { return false; }

protected:
    QSplashScreen* m_splash = nullptr;
};

namespace nrv {
IPreview& preview();
void setPreview(IPreview* p);   // nullptr restores the least implementation
} // namespace nrv
