#pragma once
// Repaints the program in its skin: after the appearance options are saved, and while a skin or
// a tool-bar theme is tried on the options page.
class SkinPainter
{
public:
    virtual ~SkinPainter() = default;
    // `loadSkin`: the skin named by the settings is read again; otherwise only the fonts, the
    // colours and the tool-bar theme are applied.
    virtual void repaintSkin(bool loadSkin) = 0;
};
