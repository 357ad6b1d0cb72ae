// Encode and decode of the compressed document: the 22-byte "Release"
// document and a document of about 4 KB shaped like a server reply.
#include <benchmark/benchmark.h>

#include <string>

#include "lib/ZQJSon.h"
#include "lib/ZQLib.h"

namespace {

ZQJSon ReleaseDocument() {
    ZQJSon doc;
    doc.SetString("Release", 1);
    return doc;
}

// About 4 KB of BSON: a header and an inventory array of small records.
ZQJSon ReplyDocument() {
    ZQJSon doc;
    doc.SetString("Func", "Login");
    doc.SetString("Result", 1);
    // Replaces nothing set before it: each SetString adds another key to the same document.
    doc.SetString("Name", "Guest_123456");
    engine::Json inven = engine::MakeArray();
    for (int i = 0; i < 48; ++i) {
        engine::Json item = engine::MakeObject();
        item->Set("ID", 100 + i);
        // Passed as a double in each record: i = 1 gives 1000.5 and i = 2 gives 2001.
        item->Set("NCount", 1000.5 * i);
        item->Set("NLevel", i % 7);
        item->Set("NUsed", i % 3);
        inven->Push(item);
    }
    doc.SetString("inven", inven);
    return doc;
}

// Gets the plain size by compressing the document and inflating the result. Both results are
// dereferenced unchecked, so doc must be one that encodes.
std::size_t BsonSize(const ZQJSon& doc) {
    auto z = doc.ToArray();
    auto s = ZQLib::Uncompress(&*z, 0);
    return s->data.size();
}

void Encode(benchmark::State& state, ZQJSon doc) {
    // Measured before the loop, so this extra round trip stays out of the timing.
    state.counters["bson_bytes"] = static_cast<double>(BsonSize(doc));
    for (auto _ : state) {
        auto bytes = doc.ToArray();
        benchmark::DoNotOptimize(bytes);
    }
}

void Decode(benchmark::State& state, ZQJSon doc) {
    // Encoded once up front; the loop then times decoding alone, on the same input in each
    // iteration.
    engine::Bytes bytes = *doc.ToArray();
    state.counters["bson_bytes"] = static_cast<double>(BsonSize(doc));
    state.counters["compressed_bytes"] = static_cast<double>(bytes.size());
    for (auto _ : state) {
        // A new document each time, so its construction and destruction are both part of the
        // measured cost.
        ZQJSon back(bytes);
        benchmark::DoNotOptimize(back.m_jData);
    }
}

void BM_Encode22(benchmark::State& s) { Encode(s, ReleaseDocument()); }
void BM_Decode22(benchmark::State& s) { Decode(s, ReleaseDocument()); }
void BM_Encode4K(benchmark::State& s) { Encode(s, ReplyDocument()); }
void BM_Decode4K(benchmark::State& s) { Decode(s, ReplyDocument()); }

BENCHMARK(BM_Encode22);
BENCHMARK(BM_Decode22);
BENCHMARK(BM_Encode4K);
BENCHMARK(BM_Decode4K);

}  // namespace
