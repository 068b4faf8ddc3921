#include "skin/gdi_objects.h"

namespace skin_gdi {
namespace {
// The skin runs on the user-interface thread only.
long g_live = 0;
}  // namespace

long LiveObjects() {
    return g_live;
}
void CountCreated() {
    ++g_live;
}
void CountReleased() {
    --g_live;
}
}  // namespace skin_gdi
