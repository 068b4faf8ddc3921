#include "framework/gdi_objects.h"

namespace gdi_count {
namespace {
// GDI is used on the user-interface thread only.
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
}  // namespace gdi_count
