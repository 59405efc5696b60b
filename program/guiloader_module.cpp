// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

// The GUI modes from their module, found beside the program (in the build), where it is installed,
// or on the system's library path. Loaded with the dynamic loader itself, before any Qt object
// exists: the module brings Qt Gui and Widgets, which a command-line run never loads.
#include "guimodes.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

std::string ProgramFolder()
{
    std::string path(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0)
        return {};
    path.resize(std::size_t(length));
    return path.substr(0, path.rfind('/') + 1);
}

} // namespace

int RunGuiMode(GuiMode mode, int argc, char *argv[])
{
    const std::string folder = ProgramFolder();
    const std::string name = RECTARRAYS_GUI_MODULE;
    void *module = nullptr;
    for (const std::string &path : {folder + name, folder + RECTARRAYS_GUI_MODULE_DIR "/" + name, name})
        if ((module = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL)) != nullptr)
            break;
    const char *entry = mode == GuiMode::Window ? "RectarraysRunWindow" : "RectarraysRunPdf";
    using Run = int (*)(int, char *[]);
    const auto run = module ? reinterpret_cast<Run>(::dlsym(module, entry)) : nullptr;
    if (!run) {
        // No text of the program's can be shown yet: the loader's own words name what is missing.
        const char *why = ::dlerror();
        std::fprintf(stderr, "%s: %s\n", argc > 0 ? argv[0] : "rectarrays", why ? why : entry);
        return 1;
    }
    return run(argc, argv);
}
