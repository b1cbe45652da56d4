/*
 * Hands the command this module's two entry points through a single exported, unmangled symbol.
 */
#include "app/desktop/module.h"

extern "C" __attribute__((visibility("default"))) const app::desktop::ModuleEntries* torvel_desktop_entries() {
    static const app::desktop::ModuleEntries entries{app::desktop::PlayInWindow, app::desktop::TakeScreenshot};
    return &entries;
}
