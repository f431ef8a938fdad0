#pragma once
// One line of an FTP server's answer on the control connection. A reply is one line ("220
// text") or several, the first "220-text" and the last "220 text": only a line of the code and
// a blank ends the reply, and those three digits are its code.
#include <QByteArrayView>

namespace ftpReply {

// The code of a line that ends a reply; 0 for any other line (a continuation, a line of text).
// A code is three digits, the first 1 to 5: " 12 " or "020 " in a server's text ends nothing.
inline int codeOfLastLine(QByteArrayView line)
{
    if (line.size() < 4 || line[3] != ' ' || line[0] < '1' || line[0] > '5')
        return 0;
    int code = 0;
    for (int i = 0; i < 3; ++i) {
        if (line[i] < '0' || line[i] > '9')
            return 0;
        code = code * 10 + (line[i] - '0');
    }
    return code;
}

} // namespace ftpReply
