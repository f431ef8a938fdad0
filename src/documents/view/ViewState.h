#pragma once
// Where an editor stood in its document: caret, scroll, selection and bookmarks. The history
// keeps it per file between runs; a document that opens again gets it back.
#include <array>

class EditorView;

struct ViewState
{
    int caretLine = 0, caretColumn = 0, topLine = 0, leftChar = 0; // 1-based; 0: not known
    int selectionLength = 0;
    bool caretAtSelectionStart = false;
    std::array<int, 10> bookmarkLine{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}; // -1: not set
    std::array<int, 10> bookmarkColumn{};

    static ViewState of(const EditorView& editor);
    // Puts it on an editor that shows the document: places beyond its text are left out.
    void applyTo(EditorView& editor) const;
};
