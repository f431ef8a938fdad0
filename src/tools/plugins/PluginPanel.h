#pragma once
// The plug-in creation panel `pPlugin`: a new plug-in folder from a script kind, its
// interpreter and parameters; the created files can open at once.
#include "core/panels/InputPanel.h"

class DocumentOpener;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class PluginPanel : public InputPanel
{
    Q_OBJECT
public:
    PluginPanel(InputPanelHost& host, DocumentOpener& opener);

    // Shows the panel, modally or not.
    void showPanel(bool modal = true);
    // The interpreter and parameters of the chosen script kind.
    void kindChanged();
    // `btncreate02Click`: false when a check or the creation failed (the message is shown).
    bool create();

    void prepareAtCreation() override;
    void prepareToShow() override;
    PanelCommand enterCommand(Qt::KeyboardModifiers modifiers) const override;

private:
    QString labelCaption(const char* name) const;

    DocumentOpener& m_opener;
    QLineEdit* m_name;
    QLineEdit* m_caption;
    QComboBox* m_kind;
    QLineEdit* m_interpreter;
    QLineEdit* m_params;
    QLineEdit* m_bufferParam;
    QComboBox* m_mode;
    QLabel* m_note;
    QCheckBox* m_hideSelection;
    QCheckBox* m_openFiles;
    QCheckBox* m_showFolder;
};
