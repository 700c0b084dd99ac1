// Builds content packs for the content server:
//   qllby_packer --out DIR [--platform Android] [--version 1] [--format F] [--version-file PATH]
//                [--images ROOT] PACKDIR...
// With --images, each pack also carries the images below ROOT that its templates name.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/packs/pack_builder.h"

int main(int argc, char** argv) {
    platform::PackBuilder::Release release;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", arg.c_str());
                return false;
            }
            into = argv[++i];
            return true;
        };
        bool ok = true;
        if (arg == "--out")
            ok = value(release.outDir);
        else if (arg == "--platform")
            ok = value(release.platform);
        else if (arg == "--version")
            ok = value(release.version);
        else if (arg == "--format")
            ok = value(release.format);
        else if (arg == "--version-file")
            ok = value(release.versionFile);
        else if (arg == "--images")
            ok = value(release.imageRoot);
        else if (arg.starts_with("--")) {
            std::fprintf(stderr, "unknown option %s\n", arg.c_str());
            ok = false;
        } else
            release.packDirs.push_back(arg);
        if (!ok) return 2;
    }
    if (release.outDir.empty() || release.packDirs.empty()) {
        std::fprintf(stderr,
                     "usage: qllby_packer --out DIR [--platform KEY] [--version V] [--format F] "
                     "[--version-file PATH] [--images ROOT] PACKDIR...\n");
        return 2;
    }
    return platform::PackBuilder::WriteRelease(release) ? 0 : 1;
}
