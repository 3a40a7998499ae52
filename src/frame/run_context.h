// The run context: the local data that the routines of one payroll run share (statement
// buffers, switches from the run's settings, saved run identity, local queues). One object lives
// for one call of O_LQD and every step of the run reaches it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/data/globals.h"
#include "platform/runtime/text.h"

namespace tobra::frame {

// Module values of this library whose documented names carry the GLO: prefix but which are not
// data-library globals.
struct MOD_Values {
  std::uint8_t SINN_CON_PER = 1;  // 0 lets the concept bypass its period conditioner
};
// Module values with the LIQ: prefix.
struct LIQ_Values {
  std::int32_t DEBUGTIME = 0;  // setting "Liq:DebugTime": timing rows
};
extern MOD_Values MOD;
extern LIQ_Values LIQ;

// The run context's local data.
struct LOC_Run {
  FText<60> SELECCION;       // the host's selection: criterion, from, to (20 characters each)
  Text<10039> FILTRADO;      // the statement just sent
  Text<10039> FILTROEMP;     // the employee filter
  Text<10039> FILTRADOOTRO;  // the other filter
  std::int32_t DEBUG = 0;    // setting "Liq:Debug"
  Text<4> CONCEPTO;          // the concept being liquidated, as read from the entry
  Text<5> POLPERIODO;        // its liquidation policy code as read, before the filters rewrite it
  Text<2> CLASE_ANTG;        // the run's seniority class, kept from the payroll class
  Day F_SAL_R = 0;           // the employee's leave and return dates, saved by the route
  Day F_REG_R = 0;
  std::int32_t LIQCONV = 0;  // 1 while the cycle walks an agreement payroll
};

class RunContext {
 public:
  explicit RunContext(std::string_view selection);
  LOC_Run LOC;

  // Called right after every statement a step sends: reports a pending failure (trace rows; on
  // the desktop also the clipboard and a stop box) and, with "Liq:Debug", the statement and the
  // filters. Returns true when the statement failed: the step then goes on as if it had
  // produced no rows, and posts nothing read from it.
  bool ERROR_SQL();

  // Before each concept of the employee's walk: the progress values, the registers and the
  // posting context to their starting values. `entry` is the 1-based position just read into
  // GLO:TAB_C; `costCentre` the employee's cost centre; in an agreement cycle
  // `agreementSeniority` is copied into `*employeeSeniority`.
  void resetForConcept(std::size_t entry, std::string_view costCentre,
                       Day agreementSeniority = 0, Day* employeeSeniority = nullptr);
};

// A question to the user: on the desktop a box with the exclamation icon and OK/No (OK the
// default; any other answer is No); under the web front the text goes to the trace, ending
// " !! POR WEB", and the answer is OK. Returns true for OK.
bool askQuestion(std::string_view text, std::string_view title);

// A stop box: on the desktop the user may end the run (the run then leaves through its common
// exit) or go on; under the web front no box is shown and the text is traced.
void stopBox(std::string_view text);

// True when the library runs under the web front.
bool underWeb();

// Opens the movement-detail table MEFT (with the tables related to it) on the calling thread
// for the run, and closes them at the run's end.
void OPEN_();
void CLOSE_();

}  // namespace tobra::frame
