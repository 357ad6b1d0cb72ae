// zqserver: the loopback test game server as a program, for the README's run
// command. It serves until SIGINT or SIGTERM; with --db its players outlive it.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/Device.h"
#include "tests/server/TestServer.h"

// Returns 2 for a bad command line, 1 when the server cannot start, and 0 after help or a stop by
// signal. The whole command line is read before the clock, the signal mask or the server is
// touched.
int main(int argc, char** argv) {
    zqserver::TestServer::Options options;
    options.bind.clear();
    options.port = 30001;
    options.verbose = true;
    // a server that runs for hours keeps nothing of a request past its reply
    options.keepRecords = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves i itself, so the loop's own step then passes over the value. Each option must call
        // it just once, and a missing value ends the process here.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "zqserver: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--port") {
            std::string v = value();
            char* end = nullptr;
            long p = std::strtol(v.c_str(), &end, 10);
            // A value such as "80x" leaves end on the "x" and is refused. The range is checked
            // while the number is still a long, before it is narrowed to int.
            if (!end || *end || p < 0 || p > 65535) {
                std::fprintf(stderr, "zqserver: --port wants 0..65535, not '%s'\n", v.c_str());
                return 2;
            }
            options.port = static_cast<int>(p);
        } else if (a == "--bind") {
            options.bind.push_back(value());
        } else if (a == "--db") {
            options.db = value();
            if (options.db.empty()) {
                std::fprintf(stderr, "zqserver: --db wants a file name\n");
                return 2;
            }
        } else if (a == "--operators") {
            std::string list = value();
            for (std::size_t at = 0; at <= list.size();) {
                // Without a further comma the end of the list serves as one, which also ends the
                // loop. "a,,b" gives "a" from 0 to 1, skips the empty piece at 2, and gives "b"
                // from 3 to 4.
                std::size_t comma = std::min(list.find(',', at), list.size());
                if (comma > at) options.operators.push_back(list.substr(at, comma - at));
                at = comma + 1;
            }
            if (options.operators.empty()) {
                std::fprintf(stderr, "zqserver: --operators wants login ids, separated by commas\n");
                return 2;
            }
        } else if (a == "--quiet") {
            options.verbose = false;
        } else if (a == "--help" || a == "-h") {
            std::printf("usage: zqserver [--port N] [--bind ADDRESS]... [--db FILE] [--operators ID,...] [--quiet]\n"
                        "  --port N        TCP port (default 30001; 0: an ephemeral port)\n"
                        "  --bind ADDRESS  listen on this address (repeatable; default 127.0.0.1)\n"
                        "  --db FILE       keep the players in this SQLite file, created if missing\n"
                        "                  (default: in memory, gone when the server stops)\n"
                        "  --operators ID,...  these login ids log in as operators (default: none)\n"
                        "  --quiet         no line per connection and request\n");
            return 0;
        } else {
            std::fprintf(stderr, "zqserver: unknown option '%s'\n", a.c_str());
            return 2;
        }
    }
    if (options.bind.empty()) options.bind.push_back("127.0.0.1");

    // mail expiry follows the real local clock
    {
        std::time_t t = std::time(nullptr);
        std::tm local{};
        localtime_r(&t, &local);
        // The offset comes in seconds and is handed over in whole minutes, so 19800 becomes 330.
        // It is read once, at start.
        engine::Device::SetUtcOffset(std::chrono::minutes(local.tm_gmtoff / 60));
    }
    engine::Device::SetLocalClock([] {
        return engine::ToDateTime(std::chrono::system_clock::now()) +
               std::chrono::duration_cast<engine::Ticks>(engine::Device::UtcOffset());
    });

    // the signals go to sigwait below, not to the server's thread
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    // A new thread inherits the mask of the one that creates it, so this must come before Start.
    // Otherwise a signal could land on the network thread and end the process without Stop.
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    zqserver::TestServer server(options);
    std::string error;
    if (!server.Start(&error)) {
        std::fprintf(stderr, "zqserver: %s\n", error.c_str());
        return 1;
    }
    if (!options.db.empty()) std::fprintf(stderr, "zqserver: players kept in %s\n", options.db.c_str());
    // Asked only after Start, because with port 0 the real number is not known earlier.
    for (const auto& a : server.Bound()) std::fprintf(stderr, "zqserver: listening on %s:%d\n", a.c_str(), server.Port());
    int sig = 0;
    // A signal that came in since the mask was set is still pending and is taken here at once, so
    // an early stop is orderly too.
    sigwait(&stop, &sig);
    std::fprintf(stderr, "zqserver: stopping (%d connections served)\n", server.Connections());
    server.Stop();
    return 0;
}
