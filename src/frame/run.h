// The run entry: one payroll run for the host's selection, and what a host follows of it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tobra::frame {

// O_LQD: runs the payroll identified by the globals for the 60-character selection (criterion,
// from, to; 20 characters each). One run at a time per database: a second run, in this process
// or another, waits for the first (data::runLockWait(), 30 s unless set) and, when it is still
// going on, ends without removing or posting anything. A stop box answered "end the program"
// ends the run here and returns to the host.
//
// At entry the run puts the library back as it was before any run, keeping only what the host
// has set for this run (the run identity and kind, the period dates, the web marker and system
// date, the date picture, the host's filter, the user's company, the concept table and the VSY,
// NOM and PRF buffers): nothing of an earlier run of the process reaches this one. Its trace
// rows are numbered as a new run.
void O_LQD(std::string_view selection);

// How a run ended.
enum RunOutcome : int {
  kRunDone = 0,    // every employee walked was posted, nothing failed
  kRunEnded = 1,   // ended by the user: a No answer, or "end the program" from a stop box
  kRunFailed = 2,  // something failed: the run stopped, or employees were not posted (listed)
  kRunBusy = 3,    // another run of the database went on for the whole wait: nothing was done
  kRunInterrupted = 4,  // stopped at an employee boundary on the host's request (INT, TERM)
};

// Asks the run in progress (or the next one, when none is) to stop at the next employee
// boundary: the employees committed stay whole, the walk takes no further employee, and the
// run ends as interrupted. Safe to call from a signal handler; `clearInterrupt` takes the
// request back before a run the host starts afresh.
void requestInterrupt();
void clearInterrupt();
bool interruptRequested();

// An employee the run walked and did not post (none of his movements were written), and why.
struct NotPostedEmployee {
  std::string employee;
  std::string reason;
};

struct RunResult {
  RunOutcome outcome = kRunDone;
  std::string failure;                   // what failed first, when the outcome is not done
  std::vector<NotPostedEmployee> notPosted;
  // The run failed only by the employees it did not post: it walked the others and posted them.
  bool onlyNotPosted = false;
  // The employees whose movements of the period, posted by an earlier run, this run removed
  // before posting anew, in the order it removed them.
  std::vector<std::string> removedEmployees;
};

// The last run of the calling thread (each thread that runs payrolls reads its own).
const RunResult& lastRunResult();
int lastRunOutcome();

// Opens the movement-detail table MEFT (with the tables related to it) on the calling thread
// for the run, and closes them at the run's end.
void OPEN_();
void CLOSE_();

// The employee walk of the run in progress (or of the last run): the employees walked so far
// of the employees the walk has to go through (both passes of a cycle).
struct RunProgress {
  std::size_t done = 0;
  std::size_t total = 0;
  std::size_t posted = 0;  // of those done, the employees liquidated and kept
};
RunProgress runProgress();

// Told of each employee as the walk finishes with it, in walk order: `liquidated` when its
// concepts were liquidated and its rows written, false when the continuation checks passed it
// over, it could not be fetched, or it was not posted (the run's result lists why). Called on
// the run's thread once the employee's rows are kept, after the commit of the group of
// employees it was walked in (no transaction of the run is open); it must not throw.
class RunObserver {
 public:
  virtual ~RunObserver() = default;
  virtual void employeeFinished(std::string_view employee, bool liquidated) = 0;
};
// Installs `observer` (nullptr: none) for the runs that follow; gives back the previous one.
RunObserver* setRunObserver(RunObserver* observer);

// The employee row the walk read for the employee the observer is being told of, while
// employeeFinished runs: his code as the walk looked it up (trimmed, upper case) and his names
// and cost centre exactly as stored. nullptr outside that call, for an employee walked another
// way, and when a text may have been cut to its field's width (the stored text is then longer
// than what the walk holds).
struct WalkedEmployeeRow {
  std::string code;
  std::string nombre, apellido, ccosto;
};
const WalkedEmployeeRow* walkedEmployeeRow();

// The selection criteria of the employee filter, as a host names them: the range criteria
// (Area, Departamento, ...), then NO, WEB and CONVENIO.
const std::vector<std::string>& selectionCriteria();
// Whether the filter knows `criterion` (without regard to case, trailing blanks ignored; blank
// is NO).
bool isSelectionCriterion(std::string_view criterion);
// Whether `criterion` ranges over an employee attribute between a from and a to value.
bool isRangeCriterion(std::string_view criterion);

}  // namespace tobra::frame
