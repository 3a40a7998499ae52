// The run entry: one payroll run for the host's selection.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tobra::frame {

// O_LQD: runs the payroll identified by the globals for the 60-character selection (criterion,
// from, to; 20 characters each). One run at a time per database: a second run, in this process
// or another, waits for the first (data::runLockWait(), 30 s unless set) and, when it is still
// going on, ends without removing or posting anything. A stop box answered "end the program"
// ends the run here and returns to the host.
void O_LQD(std::string_view selection);

// How a run ended.
enum RunOutcome : int {
  kRunDone = 0,    // every employee walked was posted, nothing failed
  kRunEnded = 1,   // ended by the user: a No answer, or "end the program" from a stop box
  kRunFailed = 2,  // something failed: the run stopped, or employees were not posted (listed)
  kRunBusy = 3,    // another run of the database went on for the whole wait: nothing was done
};

// An employee the run walked and did not post (none of his movements were written), and why.
struct NotPostedEmployee {
  std::string employee;
  std::string reason;
};

struct RunResult {
  RunOutcome outcome = kRunDone;
  std::string failure;                   // what failed first, when the outcome is not done
  std::vector<NotPostedEmployee> notPosted;
};

// The last run of the calling thread (each thread that runs payrolls reads its own).
const RunResult& lastRunResult();
int lastRunOutcome();

// Opens the movement-detail table MEFT (with the tables related to it) on the calling thread
// for the run, and closes them at the run's end.
void OPEN_();
void CLOSE_();

}  // namespace tobra::frame
