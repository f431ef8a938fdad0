#pragma once
// Where downloads go `pDownload`: the folder, opening after the download, and where a finished
// download is shown (setting 257 by its radio buttons). No command shows it; the download
// dialogs read and fill its controls.
#include "core/panels/InputPanel.h"

class DownloadPanel : public InputPanel
{
    Q_OBJECT
public:
    explicit DownloadPanel(InputPanelHost& host);

    void prepareAtCreation() override;
};
