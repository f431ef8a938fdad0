#pragma once
// mi_wordwrap: the active editor's word wrap, and the difference view beside it.
#include <functional>
#include <optional>

class DocEditor;

// Flips the editor's wrap when `fromAction`, and the difference view (when the tab has one)
// follows. The editor's wrap now, for the command's tick; nothing without an editor.
std::optional<bool> toggleWordWrap(DocEditor* editor, bool fromAction, DocEditor* diffView,
                                   const std::function<void(DocEditor*)>& htmlConfig = {});
