#pragma once
// What the settings writer reads of the running program: the main window's bounds and left
// panel, the event log, the documents' history rows and reopen list as they are now, the user
// commands and the download choice of the input dialog.
#include "app/settings/ISettingsWriterSources.h"

class MainWindow;
class SettingsLifecycle;

class WindowSettingsSources : public ISettingsWriterSources
{
public:
    // Registers itself with the settings life cycle while it lives (when one runs).
    // Registers with `stored` (may be null) as its writer's sources.
    WindowSettingsSources(MainWindow& window, SettingsLifecycle* stored);
    ~WindowSettingsSources() override;

    void collect(StoredRecords& out) override;
    void copyLiveSettings(Settings& settings) override;
    void storeDocumentViewStates() override;
    bool closing() const override;

private:
    MainWindow& m_window;
    SettingsLifecycle* m_stored;
};
