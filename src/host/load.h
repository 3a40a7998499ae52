// tobra load: rows from SQL files into the open payroll database.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tobra::host {

// Runs every statement of every file, in order, one by one, inside one transaction of the whole
// load. A file that is a directory or cannot be read, a statement that fails or is cut short,
// an unclosed comment, and any statement that would control the transaction, attach or detach
// a database, vacuum or set a pragma end the load: nothing of it is kept, and `err` names the
// file, the line and the first words of the statement. A file that is not UTF-8 is read as
// Windows-1252 (Latin-1) and converted, and `err` says so. Returns the command's exit status:
// done, bad input (kExitBadLoadFile) or kExitDatabase when the transaction cannot be opened or
// committed.
// What a load did: its statements run and the rows they added, changed or removed.
struct LoadCounts {
  std::size_t statements = 0;
  long long rows = 0;
};
int loadSqlFiles(const std::vector<std::string>& files, std::ostream& err,
                 LoadCounts* counts = nullptr);

}  // namespace tobra::host
