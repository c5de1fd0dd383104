// Program entry: the one call every main() makes first.
#pragma once

#include <string>
#include <vector>

namespace hx {

/// Prepares the process (locale, terminal restoring on exit and fatal
/// signals, what it tells a session at its exit) and returns the command-line words after the
/// program name, in CP932, with absolute host paths of existing files turned into DOS paths.
std::vector<std::string> PlatformStart(int argc, char** argv);

/// Lets the threads the process starts from now on share at most `pools`
/// memory pools, so that memory freed by one thread serves the others and
/// the peak stays near what is in use. Call before starting the threads.
void ShareMemoryPools(int pools);

/// Gives the calling thread a table of open files of its own, a copy of the
/// process's, so that its opens and closes take no lock the other threads
/// share. Files other threads open later are not in it, and those it opens
/// are in no other thread's: only for a thread that uses the files open now
/// and those it opens itself. Where the system has no such table, nothing
/// changes.
void UseOwnFileTable();

/// How many cores this process may run on: those of its affinity mask (as
/// `taskset` or a container sets it), not all the machine has. At least 1.
int UsableCores();

/// Turns one entry word as PlatformStart does (exposed for tests).
std::string EntryWordToDos(const std::string& host_word);

}  // namespace hx
