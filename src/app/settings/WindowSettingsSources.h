#pragma once
// What the settings writer reads of the running program: the main window's bounds and left
// panel, the event log, the documents' history rows and reopen list as they are now, the user
// commands and the download choice of the input dialog.
#include "app/settings/ISettingsWriterSources.h"

class DocumentWorkspace;
class FrameWiring;
class UserCommandTable;
class MessageCentre;
class QMainWindow;
class SettingsLifecycle;
class ShortcutQueries;
struct FeatureSet;

class WindowSettingsSources : public ISettingsWriterSources
{
public:
    // Registers itself with the settings life cycle while it lives (when one runs).
    // Registers with `stored` (may be null) as its writer's sources.
    // What is read of the window's parts; `documents` and `frame` may be null.
    struct Services
    {
        const QMainWindow& window;
        const FeatureSet& features;
        MessageCentre& messages;
        ShortcutQueries& shortcuts;
        const UserCommandTable& userCommands;
        DocumentWorkspace* documents = nullptr;
        FrameWiring* frame = nullptr;
    };
    WindowSettingsSources(const Services& services, SettingsLifecycle* stored);
    ~WindowSettingsSources() override;

    void collect(StoredRecords& out) override;
    void copyLiveSettings(Settings& settings) override;
    void storeDocumentViewStates() override;
    bool closing() const override;

private:
    Services m_services;
    SettingsLifecycle* m_stored;
};
