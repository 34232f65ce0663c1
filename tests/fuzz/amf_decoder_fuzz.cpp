// libFuzzer target of the AMF decoders. For coverage of the library itself:
//   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCORVALE_BUILD_FUZZ=ON \
//         -DCORVALE_BUILD_TESTS=OFF -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address
//   cmake --build build-fuzz --target amf_decoder_fuzz && build-fuzz/amf_decoder_fuzz
// Any outcome but a value or an AmfFormatError (a crash, an overread, a leak,
// a huge allocation) is a fault.
#include <cstddef>
#include <cstdint>

#include "platform/remoting/Amf3Reader.h"
#include "platform/remoting/AmfFormatError.h"
#include "platform/remoting/AmfInput.h"
#include "platform/remoting/AmfPacket.h"
#include "platform/remoting/FlexMessages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        FlexMessages::readReply(AmfPacket::decode(bytes), QStringLiteral("/1"));
    } catch (const AmfFormatError &) {
    }
    try {
        AmfInput in(bytes);
        while (!in.atEnd())
            Amf3Reader(in).readValue();
    } catch (const AmfFormatError &) {
    }
    return 0;
}
