#pragma once
// "Kódlap módosítása" (mi_codepage, mi_codep): the panel "pCodepage" of the input dialog reads
// the active document's text again as if its bytes in one code page were in another, in one
// undo step with the caret kept, and remembers the new code page for the document.
#include <functional>

#include "core/panels/InputPanel.h"

class ActiveDocument;
class PanelRegistry;
class QComboBox;
class QPushButton;

class CodePagePanel : public InputPanel
{
    Q_OBJECT
public:
    // The code page remembered for the active document (empty: none) and remembering one.
    struct DocumentPage
    {
        std::function<QString()> stored;
        std::function<void(int page)> record;
    };
    CodePagePanel(InputPanelHost& host, ActiveDocument& document, DocumentPage page);

    void prepareToShow() override;
    PanelCommand enterCommand(Qt::KeyboardModifiers modifiers) const override;
    // btnok21: converts and closes; equal pages do nothing. False when nothing was converted.
    bool convert();

private:
    ActiveDocument& m_document;
    DocumentPage m_page;
    QComboBox* m_from;
    QComboBox* m_to;
    QPushButton* m_system;
};

void registerCodePagePanel(PanelRegistry& registry, ActiveDocument& document, CodePagePanel::DocumentPage page);
