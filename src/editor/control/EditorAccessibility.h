#pragma once
// What the text editors offer assistive technology. QScintilla's accessible text counts the
// characters from the start of the text to the caret on every caret move and every edit, a walk
// over the whole text (a second per key at the end of 100 MB), and Qt makes a widget's accessible
// when the widget is first shown, whether anything listens or not. So while no assistive
// technology listens, an editor gets a plain widget's accessible; once one does, those go and
// QScintilla's own are made as they are asked for.
namespace EditorAccessibility {

// Once per program, before the first editor is shown.
void install();

} // namespace EditorAccessibility
