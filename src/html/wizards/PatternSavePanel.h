#pragma once
// The panel "pPatternsSave": the name and extension under which the active document is saved as
// a custom template in the "Patterns" folder.
#include "core/panels/InputPanel.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class PatternSavePanel : public InputPanel
{
    Q_OBJECT
public:
    enum class Result { Cancelled, Save, Manage };

    explicit PatternSavePanel(InputPanelHost& host);

    PanelCommand enterCommand(Qt::KeyboardModifiers modifiers) const override;
    Result run(const QString& caption);

    QString name() const;
    QString extensionText() const;
    bool openAfterwards() const;
    // A new extension goes to the top of the box's list.
    void rememberExtension(const QString& extension);

private:
    void leave(Result result);

    QLineEdit* m_name = nullptr;
    QComboBox* m_extension = nullptr;
    QCheckBox* m_open = nullptr;
    Result m_result = Result::Cancelled;
};
