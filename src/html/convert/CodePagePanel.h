#pragma once
// "Kódlap módosítása" (mi_codepage, mi_codep): the panel "pCodepage" of the input dialog reads
// the active document's text (or only its selection) again as if its bytes in one code page
// were in another, in one undo step. It offers the page the document was read in and UTF-8;
// a text that would not come back whole is changed only after the user agreed. The whole text
// keeps its caret and its new page is remembered for the document.
#include <functional>

#include "core/panels/InputPanel.h"
#include "utils/Encoding.h"

class ActiveDocument;
class PanelRegistry;
class QComboBox;
class QPushButton;

class CodePagePanel : public InputPanel
{
    Q_OBJECT
public:
    // The code page remembered for the active document (empty: none), how its file is
    // written, and remembering a page.
    struct DocumentPage
    {
        std::function<QString()> stored;
        std::function<Encoding()> encoding;
        std::function<void(int page)> record;
        // "Kódlapok szerkesztése": opens the list file for editing ("Kódlapok").
        std::function<void()> editList;
    };
    CodePagePanel(InputPanelHost& host, ActiveDocument& document, DocumentPage page);

    void prepareToShow() override;
    PanelCommand enterCommand(Qt::KeyboardModifiers modifiers) const override;
    // btnok21: converts and closes; equal pages do nothing, and a loss the user did not accept
    // leaves the text and the dialog as they were. False when nothing was converted.
    bool convert();

private:
    void fillBoxes();

    ActiveDocument& m_document;
    DocumentPage m_page;
    QComboBox* m_from;
    QComboBox* m_to;
    QPushButton* m_system;
    bool m_filled = false;
    QString m_listStamp; // the list file the boxes were filled from
};

void registerCodePagePanel(PanelRegistry& registry, ActiveDocument& document, CodePagePanel::DocumentPage page);
