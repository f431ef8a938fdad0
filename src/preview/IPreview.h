#pragma once
// What the application core asks of preview, browsers, help and online services: the splash
// window, the update check, the run menu, the first-run window and the browsers freed at close.
// The defaults do the least: no splash, the update check only records the day it ran, the
// first-run window is a small window of welcome.
#include <QString>

class QSplashScreen;
class QWidget;

class IPreview
{
public:
    virtual ~IPreview() = default;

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
void setPreview(IPreview* p);
} // namespace nrv
