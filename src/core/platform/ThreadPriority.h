#pragma once

namespace salvora {

// Lets the calling thread give way to the work the user waits for: it runs when a core is free of it.
// For work begun early on a thread of its own that is needed only later, such as the password check a
// batch command runs beside its reading. The thread keeps the lower priority until it ends; where the
// system refuses, it keeps its priority.
void giveWayToForeground();

} // namespace salvora
