#pragma once
// A page of the program options as the area that owns it declares it: one line per control, in
// the order the page shows them. A line that shows a numbered setting names it; the setting's row
// (section, key, default, page tag) is the one its area declares in settings.tsv. The control keeps
// its object name: the transfer and the translations find it by that name.
#include <optional>
#include <span>

#include "core/panels/PanelForm.h"
#include "core/settings/Setting.h"

struct OptionLine
{
    FormRow control;                // FormRow::None: a setting the page keeps without a control
    std::optional<Setting> setting; // the setting the control shows, read through its typed name
};

struct OptionsPageDeclaration
{
    int word;         // the category: the words-table number of its caption, the page's Tag
    const char* name; // the page's object name
    std::span<const OptionLine> lines;
    bool scroll = false; // the page scrolls when the dialog is too small for it
};
