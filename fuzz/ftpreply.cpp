// The FTP control connection's reply lines: a line ends a reply only with three digits and a
// blank, and the code it gives is those digits, a reply code of 1xx to 5xx.
#include "FuzzSupport.h"

#include "platform/net/module/FtpReplyLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Lines as the socket hands them over, each with its line feed.
    const QByteArray stream = fuzz::bytes(data, size);
    for (qsizetype from = 0; from < stream.size();) {
        const qsizetype end = stream.indexOf('\n', from);
        const QByteArray line = stream.mid(from, end < 0 ? -1 : end + 1 - from);
        from += line.size();
        const int code = ftpReply::codeOfLastLine(line);
        if (code == 0)
            continue;
        FUZZ_CHECK(code >= 100 && code <= 599);
        FUZZ_CHECK(line.size() >= 4 && line[3] == ' ');
        for (int i = 0; i < 3; ++i)
            FUZZ_CHECK(line[i] >= '0' && line[i] <= '9');
        FUZZ_CHECK(line.left(3).toInt() == code);
    }
    return 0;
}
