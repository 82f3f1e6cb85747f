#pragma once
// The process's heap kept between statements.
//
// glibc's allocator gives the free top of the heap back to the system as soon
// as a free leaves more than its trim threshold there, and takes it again at
// the next allocation that needs it. A recordset's load and its return free and
// take such spans every time, and on a loaded machine taking the pages again
// can stall the program for most of a second. Called once at the start of the
// process (the program's main, the benchmarks' set-up), before any window or
// connection allocates.

namespace kvx::db {

// Keeps up to 64 MB of freed heap top in the process, grows the heap 4 MB at a
// time and serves every block from the heap (none from a mapping of its own,
// which would be unmapped at every free). Safe to call more than once.
void ConservarMemoriaDelProceso();

}  // namespace kvx::db
