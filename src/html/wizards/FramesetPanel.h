#pragma once
// The frameset wizard "pKeretTunder": the page's name, one of eight layouts picked by its
// picture, the page shown in each frame, the sizes and the look of the borders; it writes the
// page and opens it, or writes a test copy beside it and shows it in the browser.
#include <functional>

#include "core/panels/InputPanel.h"
#include "html/wizards/FramesetCode.h"
#include "html/wizards/WizardPageFile.h"

class DocumentOpener;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

class FramesetPanel : public InputPanel
{
    Q_OBJECT
public:
    // The opener's recent files fill the frames' file lists; a page a tab holds is not written.
    FramesetPanel(InputPanelHost& host, DocumentOpener& opener);

    void prepareAtCreation() override;
    void prepareToShow() override;
    void closing() override;
    PanelCommand enterCommand(Qt::KeyboardModifiers modifiers) const override;

    FramesetState state() const;
    void chooseLayout(int layout);
    QLineEdit* fileField() const { return m_file; }
    QComboBox* frameFile(int frame) const { return m_sources[frame]; }
    // Writes the page (test: the copy shown in the browser); false when it stopped.
    bool create(bool test);

private:
    QWidget* buildLayoutGroup();
    QWidget* buildFramesGroup();
    QWidget* buildSizesGroup();
    QWidget* buildLookGroup();
    QString pageFolder() const;
    QString relativeToPage(const QString& file) const;
    void pickFrameFile(int frame);
    void refreshFrameHint(int frame);
    bool checksPassed(const QString& page);

    DocumentOpener& m_opener;
    QGroupBox* m_layoutGroup = nullptr;
    QLineEdit* m_file = nullptr;
    QButtonGroup* m_pictures = nullptr;
    int m_layout = -1;
    QComboBox* m_sources[3] = {};
    QLineEdit* m_names[3] = {};
    QLineEdit* m_sizes[3] = {};
    QComboBox* m_unit = nullptr;
    QCheckBox* m_resizable = nullptr;
    QCheckBox* m_border = nullptr;
    QCheckBox* m_colourOn = nullptr;
    QLineEdit* m_colour = nullptr;
    QToolButton* m_colourButton = nullptr;
    QComboBox* m_scrolling = nullptr;
    QGroupBox* m_noFrames = nullptr;
    QPlainTextEdit* m_noFramesText = nullptr;
    wizardFile::TestPage m_testPage;
};
