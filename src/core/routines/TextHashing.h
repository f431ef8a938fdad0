#pragma once
// Digests that ask the user for their key or length, and files as Base64 with a status line.
#include <QByteArray>
#include <QString>
#include <functional>

// How a digest asks for its extra input; ok false on cancel.
using HashPrompt = std::function<QString(const QString& caption, const QString& prompt, bool& ok)>;
// hashText, asking for the key (w[146]) or the byte count (w[145]) with the algorithm's name
// through `prompt` (by default the input box) when the algorithm takes one. An empty text
// asks nothing; a cancelled prompt gives an empty digest.
QByteArray hashTextAsking(const QString& text, const QString& algorithm, const HashPrompt& prompt = {});
// fileToBase64 with e[308] on the status bar while it reads.
QString fileToBase64WithStatus(const QString& fileName, QString* error = nullptr);
