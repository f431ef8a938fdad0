#pragma once
// "Kódlap módosítása" (mi_codepage, mi_codep): the panel "pCodepage" of the input dialog reads
// the active document's text (or only its selection) again as if its bytes in one code page
// were in another, in one undo step. It offers the page the document was read in and UTF-8;
// a text that would not come back whole is changed only after the user agreed. The whole text
// keeps its caret and its new page is remembered for the document.
#include "core/panels/InputPanel.h"
#include "utils/Encoding.h"

class ActiveDocument;
class PanelRegistry;
class QComboBox;
class QPushButton;

// The active document's code page as the panel reads and keeps it, and the list of the pages.
// The main window provides it.
class ActiveCodePage
{
public:
    virtual ~ActiveCodePage() = default;
    // The code page remembered for the active document; empty: none.
    virtual QString activeCodePage() const = 0;
    // How the active document's file is written.
    virtual Encoding activeEncoding() const = 0;
    // The whole text was read again in `page`: the document remembers it.
    virtual void recordActiveCodePage(int page) = 0;
    // "Kódlapok szerkesztése": the list file opens for editing ("Kódlapok").
    virtual void editCodePageList() = 0;
};

class CodePagePanel : public InputPanel
{
    Q_OBJECT
public:
    CodePagePanel(InputPanelHost& host, ActiveDocument& document, ActiveCodePage& page);

    void prepareToShow() override;
    PanelCommand enterCommand(Qt::KeyboardModifiers modifiers) const override;
    // btnok21: converts and closes; equal pages do nothing, and a loss the user did not accept
    // leaves the text and the dialog as they were. False when nothing was converted.
    bool convert();

private:
    void fillBoxes();

    ActiveDocument& m_document;
    ActiveCodePage& m_page;
    QComboBox* m_from;
    QComboBox* m_to;
    QPushButton* m_system;
    bool m_filled = false;
    QString m_listStamp; // the list file the boxes were filled from
};

void registerCodePagePanel(PanelRegistry& registry, ActiveDocument& document, ActiveCodePage& page);
