// The BSON reader on arbitrary bytes: it either gives a document or refuses
// with BsonError, and never reads past its input. What it gives must encode
// and decode to the same tree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/Bson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    engine::Json doc;
    try {
        doc = engine::BsonDecode(data, size);
    } catch (const engine::BsonError&) {
        return 0;
    }
    engine::Bytes again = engine::BsonEncode(*doc);
    if (!engine::JsonEquals(engine::BsonDecode(again), doc)) std::abort();
    (void)doc->ToJson();
    return 0;
}
