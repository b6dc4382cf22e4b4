#pragma once
// How the process's allocator keeps memory: large blocks mapped on their own and handed back when
// freed, and the heap's free pages returned to the system between matches.

namespace app {

// Call first in main, before any thread starts.
void UseSteadyHeap();
// Hands the heap's free pages back to the system; costs a walk over the heap, so between matches.
void ReturnFreeHeap();

}  // namespace app
