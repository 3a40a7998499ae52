/*
 * Serves vacation rows from the kept list or from a VAC statement, through the same VAC buffer and
 * return codes, so a caller's loop is the same for both.
 */
#include "concepts/common/employee_vacations.h"

#include "platform/data/errors.h"
#include "platform/data/tables/vacation.h"

namespace tobra::concepts {

int EmployeeVacations::send(std::string_view statement, bool everyRowInYearOrder) {
  kept_ = nullptr;
  at_ = 0;
  // The statement is not sent when a kept list exists, so the flag must match what it asks for.
  if (everyRowInYearOrder) {
    bool failed = false;
    kept_ = veks::keptVacations(failed);
    if (failed) return data::errorCode();
    if (kept_ != nullptr) return data::kNoError;
  }
  return VAC.sql(statement);
}

int EmployeeVacations::next() {
  if (kept_ == nullptr) return VAC.next();
  if (at_ < kept_->size()) {
    VAC.rec() = (*kept_)[at_++].record;
    return data::kNoError;
  }
  const long long last = kept_->empty() ? 0 : kept_->back().rowid;
  kept_ = nullptr;  // a further next() answers as VAC.next() after the end of rows
  return VAC.rowsReadFromMemory(last);
}

}  // namespace tobra::concepts
