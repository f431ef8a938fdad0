// The window's options page shows the margin switch, which the editor's table declares.
const OptionLine kLines[] = {
    {{R::Check, "chk_margin", "Margin"}, S::EditorMargin},
};
