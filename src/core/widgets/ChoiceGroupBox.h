#pragma once
// A group box chosen like a radio button: its title carries a radio glyph, a click on the title
// chooses it (a click never clears it) and clears the other boxes of its choice. Its fields stay
// usable while it is not chosen, so that working in them can choose it. Setting the checked
// state from code (a settings load, a replay) touches no other box.
#include <QGroupBox>

class ChoiceGroupBox : public QGroupBox
{
    Q_OBJECT
public:
    explicit ChoiceGroupBox(const QString& title, QWidget* parent = nullptr);

    // The boxes of one choice: choosing one of them clears the others.
    static void makeChoice(const QList<ChoiceGroupBox*>& boxes);
    // Checks this box and clears the others of its choice.
    void choose();

protected:
    void changeEvent(QEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    void enableFields();

    QList<ChoiceGroupBox*> m_partners;
};
