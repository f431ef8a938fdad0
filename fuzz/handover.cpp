// The hand-over of a second start: any stream, in any pieces, is taken or refused without
// reading past its records; names taken travel again unchanged.
#include "FuzzSupport.h"

#include "platform/HandOverCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray stream = fuzz::bytes(data, size);
    // Pieces as a socket might hand them over: the first byte picks their size.
    const qsizetype piece = size > 0 ? 1 + data[0] % 17 : 1;
    QByteArray buffer;
    QStringList names;
    HandOverCodec::Status status = HandOverCodec::Status::NeedMore;
    for (qsizetype at = 0; at < stream.size() && status == HandOverCodec::Status::NeedMore; at += piece) {
        buffer += stream.mid(at, piece);
        status = HandOverCodec::decode(buffer, names);
    }
    if (status != HandOverCodec::Status::End)
        return 0;
    QByteArray again = HandOverCodec::encodeAll(names);
    QStringList back;
    FUZZ_CHECK(HandOverCodec::decode(again, back) == HandOverCodec::Status::End);
    FUZZ_CHECK(back == names);
    return 0;
}
