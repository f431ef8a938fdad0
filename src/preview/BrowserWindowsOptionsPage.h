#pragma once
// The page of browser windows in the program options (`opt14`, category 157): where web pages
// show, the source address on saving and the script errors.
#include "core/panels/DeclaredOptionsPage.h"

class QRadioButton;

const OptionsPageDeclaration& browserWindowsOptionsPage();

class BrowserWindowsOptionsPage : public DeclaredOptionsPage
{
    Q_OBJECT
public:
    explicit BrowserWindowsOptionsPage(QWidget* parent = nullptr);

    void load() override;
    void save() override;
    void defaultsRestored() override;

private:
    QRadioButton* m_inside;
    QRadioButton* m_window;
    QRadioButton* m_browser;
};
