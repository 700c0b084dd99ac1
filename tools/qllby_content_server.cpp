// Serves a folder of packs on 127.0.0.1 until interrupted:
//   qllby_content_server --port N --root DIR
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/net/content_server.h"

int main(int argc, char** argv) {
    int port = 8080;
    std::string root;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--port")
            port = std::atoi(argv[i + 1]);
        else if (arg == "--root")
            root = argv[i + 1];
        else {
            std::fprintf(stderr, "unknown option %s\n", arg.c_str());
            return 2;
        }
    }
    // Text that is not a number makes atoi return 0, so the port check refuses it as well. The
    // root has no default and must be given.
    if (root.empty() || port <= 0 || port > 65535) {
        std::fprintf(stderr, "usage: qllby_content_server --port N --root DIR\n");
        return 2;
    }
    platform::ContentServer server(root);
    std::printf("serving %s on http://127.0.0.1:%d\n", root.c_str(), port);
    // Flushed before Run takes over, since piped output is usually buffered and the address would
    // otherwise stay unseen.
    std::fflush(stdout);
    return server.Run(port) ? 0 : 1;
}
