// The run entry: one payroll run for the host's selection.
#pragma once

#include <string_view>

namespace tobra::frame {

// O_LQD: runs the payroll identified by the globals for the 60-character selection (criterion,
// from, to; 20 characters each). One run at a time per process: a second caller waits. A stop
// box answered "end the program" ends the run here and returns to the host.
void O_LQD(std::string_view selection);

// How the last run ended: 0 done, 1 ended by the user from a box.
int lastRunOutcome();

// Opens the movement-detail table MEFT (with the tables related to it) on the calling thread
// for the run, and closes them at the run's end.
void OPEN_();
void CLOSE_();

}  // namespace tobra::frame
