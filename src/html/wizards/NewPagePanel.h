#pragma once
// The new-page wizard "pTunder": the file to create, the page head and the body's colours,
// background and margins; it writes the page and opens it, or writes a throw-away copy and shows
// it in the browser as a test view.
#include <QList>
#include <functional>

#include "core/panels/InputPanel.h"
#include "html/wizards/NewPageCode.h"
#include "html/wizards/WizardPageFile.h"

class DocumentOpener;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class NewPagePanel : public InputPanel
{
    Q_OBJECT
public:
    // A page a tab holds is not written over.
    NewPagePanel(InputPanelHost& host, DocumentOpener& opener);

    void prepareToShow() override;
    void closing() override;
    PanelCommand enterCommand(Qt::KeyboardModifiers modifiers) const override;

    NewPageState state() const;
    QLineEdit* fileField() const { return m_file; }
    // Creates the page (test: the throw-away copy shown in the browser); false when it stopped.
    bool create(bool test);

    // The body dialog: the panel shows only the body's groups and its modify button gives a
    // finished body tag instead of writing a page; the wizard's mode comes back with false.
    void setBodyMode(bool on);
    bool bodyMode() const { return m_bodyMode; }
    // The fields take the values of a <body> tag; pictures are relative to `folder`.
    void prefillBody(const QString& bodyTag, const QString& folder);
    // The body tag the modify button accepted; empty when the dialog was cancelled.
    QString acceptedBodyTag() const { return m_acceptedBody; }

private:
    QWidget* buildFileGroup();
    QWidget* buildHeadGroup();
    QWidget* buildBodyGroup();
    QWidget* buildMarginGroup();
    void clearFields();
    void pickBackground();
    void updateBackgroundRadios();
    bool finishBody(bool test);

    DocumentOpener& m_opener;
    QLineEdit* m_file = nullptr;
    QCheckBox* m_titleOn = nullptr;
    QLineEdit* m_title = nullptr;
    QCheckBox* m_charsetOn = nullptr;
    QComboBox* m_charset = nullptr;
    QCheckBox* m_descriptionOn = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QCheckBox* m_keywordsOn = nullptr;
    QLineEdit* m_keywords = nullptr;
    QCheckBox* m_otherHeadOn = nullptr;
    QPlainTextEdit* m_otherHead = nullptr;
    QRadioButton* m_colourOn = nullptr;
    QRadioButton* m_imageOn = nullptr;
    QLineEdit* m_colours[5] = {}; // background, text, link, visited link, active link
    QLineEdit* m_image = nullptr;
    QRadioButton* m_fixed = nullptr;
    QRadioButton* m_scrolling = nullptr;
    QLineEdit* m_otherBody = nullptr;
    QLineEdit* m_margins[4] = {}; // left, top, right, bottom
    QPushButton* m_test = nullptr;
    QList<QWidget*> m_wizardOnly; // hidden in the body dialog
    QPushButton* m_modify = nullptr;
    wizardFile::TestPage m_testPage; // removed before each run and when the dialog closes
    bool m_bodyMode = false;
    QString m_bodyFolder;
    QString m_acceptedBody;
};
