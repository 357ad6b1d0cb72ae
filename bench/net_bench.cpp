// Framing and parsing of the transport: frames per second for encoding and
// for decoding a typical save request (20 "inven" entries), and the cost of
// one parse pass over 100 buffered frames with their reply callbacks.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "net/ZQSocket.h"

namespace {

// Slot runs from 5 to 214 and Item from 6 to 215 in steps of 11. MaxValue goes only into entries
// 0, 4, 8, 12 and 16, so the entries differ in shape as well as in values.
engine::Json SaveRequest() {
    engine::Json doc = engine::MakeObject();
    doc->Add("File", "./file/UpdateGameData");
    doc->Add("IDX", 1001);
    engine::Json inven = engine::MakeArray();
    for (int i = 0; i < 20; ++i) {
        engine::Json e = engine::MakeObject();
        e->Add("Slot", 5 + 11 * i);
        e->Add("Item", 6 + 11 * i);
        // Gives 1234.5 for the first entry and 2469.0 for the second, so fractional and whole
        // amounts alternate in the encoded text.
        e->Add("NCount", 1234.5 * (i + 1));
        e->Add("NUsed", 1002 + i % 3);
        e->Add("NLevel", 3 * i);
        if (i % 4 == 0) e->Add("MaxValue", 250.0);
        inven->Push(e);
    }
    doc->Add("inven", inven);
    doc->Add("Func", "17");
    return doc;
}

void BM_EncodeSaveFrame(benchmark::State& state) {
    // Built once, outside the loop, so the rate covers MakeFrame alone and not the building of the
    // document.
    engine::Json doc = SaveRequest();
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto frame = ZQSocket::MakeFrame(doc);
        bytes = frame->size();
        benchmark::DoNotOptimize(frame);
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["frame bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeSaveFrame);

void BM_DecodeSaveFrame(benchmark::State& state) {
    // The frame is encoded before timing starts, and every iteration decodes these same bytes.
    engine::Bytes frame = *ZQSocket::MakeFrame(SaveRequest());
    for (auto _ : state) {
        auto f = ZQSocket::ReadFrame(frame.data(), frame.size());
        benchmark::DoNotOptimize(f.document);
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeSaveFrame);

// One pass of the pump over 100 buffered replies, each running its callback.
void BM_ParsePass100Frames(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Runtime::Reset();
    auto* holder = engine::GameObject::Create("ZQSocket");
    auto* sock = holder->AddComponent<ZQSocket>();
    engine::Bytes buffered;
    for (int i = 0; i < 100; ++i) {
        engine::Json reply = engine::MakeObject();
        reply->Add("Func", std::to_string(1000 + i));
        reply->Add("Result", "ok");
        reply->Add("Count", 20);
        auto frame = *ZQSocket::MakeFrame(reply);
        // The replies lie back to back in one buffer, so a single pass has to find each frame's
        // end to reach the next.
        buffered.insert(buffered.end(), frame.begin(), frame.end());
    }
    int handled = 0, ran = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The keys "1000" to "1099" match the Func values of the replies. Assigning by key puts
        // all 100 callbacks in place before each pass, outside the timed part.
        for (int i = 0; i < 100; ++i) sock->m_FuctionList[std::to_string(1000 + i)] = [&ran](const engine::Json&) { ++ran; };
        sock->FeedReceived(buffered.data(), buffered.size());
        // Log lines are kept in memory, so without this they could pile up from one iteration to
        // the next.
        engine::Log::Clear();
        state.ResumeTiming();
        handled = sock->ParsePass();
    }
    // Each pass overwrites the count, so this checks the last one.
    if (handled != 100) state.SkipWithError("a pass did not handle 100 frames");
    // One iteration handles 100 frames, hence the factor: 50 iterations count as 5000 frames.
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 100, benchmark::Counter::kIsRate);
    engine::Runtime::Reset();
}
BENCHMARK(BM_ParsePass100Frames)->Unit(benchmark::kMicrosecond);

}  // namespace
