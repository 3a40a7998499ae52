// The rows of one employee read once while the run works on that employee.
//
// Some tables hold rows of one employee each (associations ASE, employee variables EMV, template
// rows EMPC, employee groupings OGR): the procedures of a run fetch several of one employee's
// rows by keys that start with the employee column, one statement per fetch. Such a table is
// declared with its employee column (`TableDesc::employeeField`). Inside an employee's scope the
// first fetch by such a key reads every row of that employee (in rowid order, every column) and
// later fetches by any such key whose fields are texts are answered from them: the first row in
// rowid order whose key fields equal the buffer's under the columns' collation (PAYROLL_CI), as
// the database's `ORDER BY rowid LIMIT 1` answers. The buffer, the row last read and the error
// state are left as the database's fetch leaves them; a read that fails keeps nothing. The same
// rows answer a read of the employee's rows with one more text field equal to a value in rowid
// order (`File::eachKeptEmployeeRow`), as the statement read to its end would.
//
// What is kept of a table is forgotten by any write to it on any thread (add, put, del, empty,
// a statement that names it), by any undone transaction or part of one (rows read
// after a write inside it would outlive it), by another database and when the scope ends.
// Outside a scope (a procedure called on its own, a test) every fetch reads the database.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tobra::data {

struct TableDesc;

// The calling thread's employee scope: 0 outside any, else a number no other scope had.
unsigned long employeeScope();
// Opens a new scope on the calling thread and answers the one it hides; closeEmployeeScope
// puts that one back.
unsigned long openEmployeeScope();
void closeEmployeeScope(unsigned long outer);

// Forgets every employee's rows kept on every thread (an undone transaction).
void forgetEmployeeRows();
// Forgets the employees' rows of `table` kept on every thread (a write of it).
void forgetEmployeeRows(const TableDesc& table);

// The employees the walk takes next, in walk order (the next one first). On a server database
// the first fetch of a table's rows for an employee of this list reads, in one statement, the
// rows of that table of him and of up to kEmployeesReadTogether - 1 employees after him, and keeps
// theirs for their own scopes: one round trip for several employees instead of one each. What
// is kept for an employee still to come goes exactly as his own rows go (a write to the table,
// an undone transaction, another database); a read that fails keeps nothing of anyone. On a
// file each employee's rows are read in his own scope, as without the list (one statement on
// the file costs less than keeping rows ahead). An empty list reads no one ahead.
void setEmployeesAhead(std::vector<std::string> codes);
// The calling thread's list of them (a server backend reads the employees' other rows ahead too).
const std::vector<std::string>& walkEmployeesAhead();
inline constexpr std::size_t kEmployeesReadTogether = 32;

// An employee has at most this many rows of one table kept; one with more is read from the
// database at every fetch (the memory of a run stays flat).
inline constexpr std::size_t kMaxEmployeeRows = 256;

}  // namespace tobra::data
