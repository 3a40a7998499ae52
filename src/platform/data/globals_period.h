// Process-wide globals of the data library: the period group (part of GLO).
#pragma once

#include <cstdint>

#include "platform/runtime/dates.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"

namespace tobra {

// One day of the day table: the day, its type and its holiday flag, kept in day order.
struct TBD_Entry {
  rt::Day FchDia = 0;
  rt::Text<1> TipDia;
  rt::Text<1> IND_FEST;
};

// One member of a concept grouping.
struct QCAD_Entry {
  rt::FText<4> AGRUPACION;
  rt::FText<4> CONCEPTO;
  rt::Text<1> SIGNO;
  double PORCENT = 0;
};

// One period of the calendar, as O_CARGARCPR loads it: payroll type, class, year, month, period
// of the month, its first and last day and its period kind.
struct QCPR_Entry {
  rt::FText<4> TIPO;
  rt::FText<4> CLASE;
  rt::FText<4> ANO;
  rt::FText<2> MES;
  rt::FText<2> PERIODO;
  rt::Day F_Ini = 0;
  std::int32_t F_Fin = 0;  // the period's last day (a day number)
  rt::Text<1> TIPOPERIODO;
};

struct GLO_Period {
  rt::Queue<TBD_Entry> TAB_D;  // the day table of the run's window
  rt::Text<4> TABD_CLASE;      // the day class the day table was loaded for
  rt::Queue<QCAD_Entry> QCAD;  // the members of every concept grouping

  // The current period of the payroll, as O_PRDACT positions it: its ordinal among the periods
  // of the month, how many periods the month has, and its closing date.
  std::int32_t PRDACT = 0;
  std::int32_t PRDMES = 0;
  rt::Day F_CIERRE = 0;
  rt::Queue<QCPR_Entry> QCPR;  // every period of the calendar
  rt::Text<20> CIAUSR;         // the company of the user running the payroll
};

}  // namespace tobra
