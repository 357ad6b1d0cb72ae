// The zlib codec on arbitrary bytes: Uncompress gives the stream's content
// or nothing, never reading past its input; what it gives compresses and
// inflates back to itself. The compressed-document decode on top of it
// refuses with BsonError only.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/Bson.h"
#include "lib/ZQJSon.h"
#include "lib/ZQLib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    engine::Bytes in(data, data + size);
    auto out = ZQLib::Uncompress(&in, 0);
    (void)ZQLib::UncompressByte(&in, 0, static_cast<int>(size));
    if (out) {
        auto z = ZQLib::compress(&out->data, 0);
        if (!z) std::abort();
        auto back = ZQLib::Uncompress(&z->data, 0);
        if (!back || back->data != out->data) std::abort();
    }
    try {
        (void)ZQJSon::ConvertJSon(in);
    } catch (const engine::BsonError&) {
    }
    return 0;
}
