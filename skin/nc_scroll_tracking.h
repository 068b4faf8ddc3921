#pragma once
// While the user drags a skinned window's non-client scroll bar, the system
// runs its own tracking loop and draws its own scroll bar. A message-filter
// hook, installed for that loop only, lets the skin paint its scroll bars over
// the system's. One tracking at a time, process-wide.

class CSkinCtrl;

namespace nc_scroll_tracking {
// Installs the hook and remembers the object and the bar (vertical or not).
void Begin(CSkinCtrl* skin, bool vertical);
// Removes the hook and forgets the object.
void End();
// Ends the tracking once the left mouse button is up.
void EndIfButtonReleased();
// Ends the tracking when it is skin's (the object is going).
void Forget(CSkinCtrl* skin);
CSkinCtrl* Tracked();
bool IsVertical();
}  // namespace nc_scroll_tracking
