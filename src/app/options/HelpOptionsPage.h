#pragma once
// The help page of the options (152): the folders of the help files and of the references, how
// references are looked up and where the help page opens.
#include "core/panels/DeclaredOptionsPage.h"

class QComboBox;
class QLineEdit;
struct OptionsPageDeclaration;

class HelpOptionsPage : public DeclaredOptionsPage
{
    Q_OBJECT
public:
    static const OptionsPageDeclaration& declaration();

    HelpOptionsPage();

    void prepareAtCreation() override;
    void prepareToShow() override;
    void afterStored() override;

private:
    void pickFolder(QLineEdit* edit);

    QLineEdit* m_helpFolder;
    QComboBox* m_helpPlace;
};
