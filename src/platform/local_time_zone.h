#pragma once

namespace morvel {

// While TZ is unset, the C library looks at /etc/localtime again for every local-time
// conversion (a file-system call for each time stamp read from a table). Naming that file in TZ
// has it read once, with the same zone. Nothing changes when TZ is set or the file is missing;
// a change of the system's zone is then seen at the next start, as Qt's own zone already is.
// Called before the first conversion of a run, from the one thread of the programs.
void read_local_time_zone_once();

} // namespace morvel
