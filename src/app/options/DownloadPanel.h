#pragma once
// Where downloads go `pDownload`: the folder (setting 255, the data folder when empty), a
// subfolder named after the domain (256) and what opens after the download (257, by its radio
// buttons). "Mentés" confirms (the panel's tag 1); the settings follow the controls.
#include "core/panels/InputPanel.h"

class DownloadPanel : public InputPanel
{
    Q_OBJECT
public:
    explicit DownloadPanel(InputPanelHost& host);

    void prepareAtCreation() override;
    void prepareToShow() override;

    // Shows the panel modally; true when the user confirmed with "Mentés".
    bool run(const QString& caption);
};
