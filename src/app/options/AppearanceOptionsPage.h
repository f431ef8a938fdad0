#pragma once
// The appearance page of the options (149): tabs, the program's own colours, the window skin and
// the tool-bar theme, the dark mode. A skin or theme can be tried before saving; the options
// put the saved one back when they close.
#include "core/panels/DeclaredOptionsPage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class SkinPainter;
struct OptionsPageDeclaration;

class AppearanceOptionsPage : public DeclaredOptionsPage
{
    Q_OBJECT
public:
    static const OptionsPageDeclaration& declaration();

    explicit AppearanceOptionsPage(SkinPainter& painter);

    void prepareAtCreation() override;
    void load() override;
    void prepareToShow() override;
    bool needsRestart() const override;
    void save() override;
    void afterStored() override;
    void closed() override;

    // Refills the skin list from the "Skins" folder of the data folder, keeping the chosen line.
    void refillSkins();
    // Applies the listed skin (or the chosen tool-bar theme) until the options close.
    void trySkin();
    void tryToolBarTheme();
    // "Sötét mód" ticked by the user brings its colours: the own colours on, the first tool-bar
    // theme, a dark background with light text and the dark skin when listed; unticked, the
    // light colours and the first skin come back. Stored only when the options are applied.
    void applyDarkMode(bool dark);

private:
    void selectStoredSkin();

    SkinPainter& m_painter;
    QComboBox* m_skins;
    QComboBox* m_toolBarThemes;
    QCheckBox* m_skinnedFrame;
    QCheckBox* m_darkMode;
    QCheckBox* m_ownColors;
    QLineEdit* m_backgroundColor;
    QLineEdit* m_textColor;
    QLineEdit* m_fixedColor;
    bool m_tried = false; // a skin or theme was tried: the stored one comes back at close
    // Noted before the controls are stored, compared after.
    bool m_coloursChanged = false;
    QString m_themeBefore;
    bool m_darkBefore = false;
};
