#pragma once
// Paper is white: while a document is printed or exported in the dark theme, its editor shows
// the light look of its highlighter on a white page, so the output carries the colours meant
// for paper. The editor gets the theme's look back when the scope ends.
class DocEditor;

class LightLookScope
{
public:
    explicit LightLookScope(DocEditor* editor);
    ~LightLookScope();
    LightLookScope(const LightLookScope&) = delete;
    LightLookScope& operator=(const LightLookScope&) = delete;

private:
    DocEditor* m_editor = nullptr; // set only when the look was switched
};
