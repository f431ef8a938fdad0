#pragma once
// An options page built from its declaration: the controls of its lines, under the page's name
// and Tag. Areas derive from it for what their page does beyond moving values.
#include "core/panels/OptionsPage.h"
#include "core/settings/OptionsPageDeclaration.h"

class DeclaredOptionsPage : public OptionsPage
{
    Q_OBJECT
public:
    explicit DeclaredOptionsPage(const OptionsPageDeclaration& declaration, QWidget* parent = nullptr);

protected:
    // False, after a warning naming the field `name`, when `edit` holds no whole number.
    bool wholeNumber(const char* edit, const QString& name) const;
    // How the number checks name a field: its text with its label, or its label with its hint.
    QString textWithLabel(const char* edit, const char* label) const;
    QString labelWithHint(const char* label) const;
    static QString quoted(const QString& s);
    static QString withoutColon(QString s);
};
