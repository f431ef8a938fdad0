#pragma once
// The new-website panel "pUjWebhely": a folder under "Projects" with the start page, style
// sheet and script the user ticks.
#include "core/panels/InputPanel.h"
#include "html/wizards/WebsiteFiles.h"

class DocumentOpener;
class QCheckBox;
class QLineEdit;

class WebsitePanel : public InputPanel
{
    Q_OBJECT
public:
    WebsitePanel(InputPanelHost& host, DocumentOpener& opener);

    void prepareToShow() override;
    PanelCommand enterCommand(Qt::KeyboardModifiers modifiers) const override;

    WebsitePlan plan() const;
    QLineEdit* nameField() const { return m_name; }
    // Creates the website; false when it stopped (the dialog stays open).
    bool create();

private:
    DocumentOpener& m_opener;
    QLineEdit* m_name = nullptr;
    QCheckBox* m_ticks[3] = {};
    QLineEdit* m_files[3] = {};
    QCheckBox* m_showFolder = nullptr;
    QCheckBox* m_openFiles = nullptr;
};
