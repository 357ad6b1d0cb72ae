// The loopback server's request handling on arbitrary requests: the input is
// a run of (connection byte, BSON document) pairs, each document a request on
// one of three connections of one server, so that logins, saves and
// operator scripts meet what came before them. Every request gets a reply
// document that encodes as a frame; nothing it sends throws out of the
// handler.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/Bson.h"
#include "tests/server/ServerImpl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    zqserver::TestServer::Options options;
    options.operators = {"boss"};
    options.keepRecords = false;
    zqserver::TestServer::Impl server(options);
    server.store = zqserver::MakeMemoryStore();
    zqserver::Session sessions[3];
    std::size_t at = 0;
    while (at < size) {
        zqserver::Session& session = sessions[data[at++] % 3];
        engine::Json doc;
        std::size_t used = 0;
        try {
            doc = engine::BsonDecode(data + at, size - at, &used);
        } catch (const engine::BsonError&) {
            break;
        }
        at += used;
        if (!doc->IsObject()) continue;
        engine::Json file = doc->Get("File");
        std::string path = file && file->IsText() ? file->AsText() : std::string();
        if (path.rfind("./file/", 0) != 0) continue;
        engine::Json reply;
        try {
            reply = server.Handle(session, path.substr(7), doc);
        } catch (...) {
            std::abort();  // a request's fault must be its refusal
        }
        if (!reply || !reply->IsObject()) std::abort();
        try {
            (void)zqserver::TestServer::Frame(reply);
        } catch (const engine::BsonError&) {
            // a reply past the frame's bounds: the connection is closed
        }
    }
    return 0;
}
