#pragma once
// What the application core asks of the editor and language support: language definitions,
// the language at the caret, highlighter resets, the tips window, the abbreviation engine.
// The defaults answer as if nothing were loaded; the editor subsystem registers its own.
#include <QString>

class IEditorSupport
{
public:
    virtual ~IEditorSupport() = default;

    // Mode 0 loads the language definitions and builds their menus; mode 1 clears the caches.
    virtual void LoadLangDefinitions(int mode) {}
    virtual QString LangDefValue(const QString& section, const QString& key) const { return {}; }
    // Language at the caret of the active editor; empty for none.
    virtual QString DetectProgLanguage() const { return {}; }
    // Sets the completion window's trigger characters.
    virtual void setCompletionTriggers(const QString& chars) {}
    // The built-in highlight styles, when the stored section is empty.
    virtual void sghightReset() {}
    virtual void FilterCheckAlert() {}
    // The tips command.
    virtual void mi_opentipExecute() {}
    // Frees the abbreviation engine at close.
    virtual void freeEmmet() {}
    // The dark look of the highlighters (setting 390): every highlighter takes its dark colour
    // set and open editors are recoloured. Shared by every implementation.
    virtual void applyDarkHighlighters();
    // Completion and hyperlink settings read at start (246, 354).
    virtual void applyStartSettings() {}
};

namespace nrv {
IEditorSupport& editorSupport();
void setEditorSupport(IEditorSupport* e);
} // namespace nrv
