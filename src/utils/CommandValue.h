#pragma once
// A placeholder of a command template and its value. `outside`: the value comes from a
// document or a file name and may hold anything; the command's own texts (its start folder,
// its buffer file, an answer the user typed) are not outside values.
#include <QString>

struct CommandValue
{
    QString key;
    QString value;
    bool outside = true;
};
