#pragma once
// Captions, hints and button looks of the input dialog's controls by name ("btncancel..." reads
// "Mégse", "btnok..." "Rendben", ...), help buttons and help groups.
class InputDialog;

class DialogControlStyle
{
public:
    static void apply(InputDialog& dialog);
};
