// The tobra command: the host of the payroll engine for a terminal or a script.
//
//   tobra init-db FILE               creates an empty payroll database with the whole schema
//   tobra load --db FILE SQL...      loads the statements of SQL files, all or nothing
//   tobra run --db FILE --type T --class C --year Y --month M --period P [options]
//                                    runs the payroll of that identity and prints its report
//   tobra close --db FILE --type T --class C --year Y --month M --period P
//                                    records what the next period relies on and marks the
//                                    period closed, in one transaction
//   tobra trace --db FILE            prints the trace rows of the last run
//   tobra demo [--db FILE]           loads the bundled demo company into a fresh file, runs its
//                                    payrolls of March 2026 and prints their reports
//   tobra --version
//
// Exit status: 0 done (every employee walked was posted); 1 the run was ended by an answer or a
// stop box; 2 bad usage (also an unknown payroll, a malformed period, an unknown selection
// criterion, an option the run cannot honour, a question nobody could answer) or a bad load
// file; 3 the database could not be opened or is not a payroll database; 4 the run failed or some
// employees were not posted (the report and stderr say who and why); 5 another run of the same
// database went on for the whole wait (nothing was removed or posted); 6 the run was interrupted
// by INT or TERM at an employee boundary ("run interrupted: N of M employees posted").
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tobra::host {

inline constexpr int kExitDone = 0;
inline constexpr int kExitEndedByAnswer = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitBadLoadFile = 2;
inline constexpr int kExitDatabase = 3;
inline constexpr int kExitFailed = 4;
inline constexpr int kExitBusy = 5;
inline constexpr int kExitInterrupted = 6;

// The command's version, as `tobra --version` prints it.
const char* version();

// Runs the command whose words (without the program name) are `args`. Questions of the run are
// asked on the process's terminal when standard input and standard error are terminals; the
// progress bar is drawn when standard error is a terminal.
int runCommand(std::vector<std::string> args, std::ostream& out, std::ostream& err);

// The same with the terminal given: questions are read from `terminal`, nullptr meaning there is
// no terminal (questions need --yes or --no); `progress` draws the progress bar on `err`.
int runCommand(std::vector<std::string> args, std::ostream& out, std::ostream& err,
               std::istream* terminal, bool progress = false);

}  // namespace tobra::host
