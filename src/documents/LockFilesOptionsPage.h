#pragma once
// The page of lock files and links in the program options (`opt11`, category 132): the server's
// time-out, the names and content of lock files and when they are made, and the prefixes that
// make a word a link.
#include "core/panels/DeclaredOptionsPage.h"

class QRadioButton;

const OptionsPageDeclaration& lockFilesOptionsPage();

class LockFilesOptionsPage : public DeclaredOptionsPage
{
    Q_OBJECT
public:
    explicit LockFilesOptionsPage(QWidget* parent = nullptr);

    void prepareAtCreation() override;
    void load() override;
    bool validate() override;
    bool needsRestart() const override;
    void save() override;

private:
    int chosenMode() const; // setting 265: 1 always, 2 on network drives, 3 never

    QRadioButton* m_always;
    QRadioButton* m_network;
    QRadioButton* m_never;
};
