#pragma once
// The active document's selection kept across a step that may move the focus (a window made on
// first use): it is selected again afterwards, while the same editor is still the active one.
class ActiveDocument;
class DocEditor;

class KeptSelection
{
public:
    explicit KeptSelection(const ActiveDocument& document);
    ~KeptSelection();
    KeptSelection(const KeptSelection&) = delete;
    KeptSelection& operator=(const KeptSelection&) = delete;

private:
    const ActiveDocument& m_document;
    DocEditor* m_editor = nullptr; // nullptr: nothing was selected
    int m_from = -1;
    int m_to = -1;
};
