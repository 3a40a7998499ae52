// Local data of the run context: the route group (part of LOC), the employee's vacation-spell
// queue and the working-context values of the route that the concept procedures read. The
// employee's enrolments (QESE) are declared with the data library, below the procedures.
#pragma once

#include <cstdint>

#include "platform/data/enrolment_queue.h"
#include "platform/data/globals.h"
#include "platform/data/tables/salary.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"
#include "platform/veks/vacation.h"

namespace tobra::frame {

// GLOQVAC: the employee's vacation spells in the period, filled by O_VACACI.
extern veks::GLOQVAC_Queue GLOQVAC;

// QHCPREL: the concepts from which time not worked was subtracted for the current employee.
struct QHCP_Entry {
  Text<4> CONCEPTO;
};

// QDIST: the distributed grouping's hours and value per concept (the distribution by salary
// history).
struct QDIST_Entry {
  Text<4> CONCEPTO;
  double HORAS = 0;
  double VALOR = 0;
};

// Working-context values of the route that the concept procedures read (process-wide, like the
// data-library globals of the employee).

struct LOC_Route {
  // Work values the walk sets for the route (days of the period of the run or of the alias
  // payroll, first day of the absence load, start of the employee's timing, retirement state).
  double Diasperido = 0;
  Day FechaCarge = 0;
  Time locHraini = 0;
  std::int32_t Ret_n = 0;

  // The route's own values.
  Day F_F_KEPT = 0;              // month end and period end kept at the start of the route
  Day F_FINAL_KEPT = 0;
  Day CPRF_FINL = 0;             // end of the absence and incapacity load
  Text<20> AGRUPA;               // grouping of the subject salary
  Text<4> RESTRINGIDO;           // the employee's incapacity restriction
  double HSLFCT = 0;             // salary factor under the working-day control
  double JORNADA_ANT = 0;        // hours per period of the previous salary record
  Text<1> HSLTPSALARIO;          // previous salary record: type, structure, template, date
  Text<12> HSLCNSEMD;
  Text<12> HSLCNSEMPB;
  Day HSLF_AUMENTO = 0;
  std::uint8_t CNSHSL_b = 0;     // answer of the salary-record look-up
  std::uint8_t POLSALMND_b = 0;  // answer of the other-currency check
  std::uint8_t W_VACX = 0;       // spare vacation state
  Time locHraFIN = 0;
  Time Tiempo = 0;
  double BASPER = 0;             // LQ:BASPER: basic value of the period
  double HRSPER = 0;             // LQ:HRSPER: hours of the period
  rt::Queue<EMPC_Record> QEMPC;  // the employee's benefit-template rows

  // Contract expiry and accrual steps.
  std::int32_t SALIRVEN_n = 0;   // 1: the route ends after the contract-expiry control
  Day F_VCMT_CONTR_F = 0;        // the period end as cut by the contract expiry, 0 when not cut
  double DEVENGADOSMES = 0;
  double DEDUCCLEYMES = 0;
  double DEDUCCIONMES = 0;
  double DEVENGADOSSUM = 0;

  // Novelty load.
  rt::Queue<QHCP_Entry> QHCPREL;
  std::int32_t pasar_n = 0;      // 1: the date control lets the novelty through
  std::int32_t ROTACION_n = 0;   // 1: a shift-rotation novelty
  std::int32_t ENLQD_n = 0;      // 1: the settlement detail holds the novelty
  Text<4> CPTOVACESP;            // TBC:CPTOVACESP
  Text<4> NVNSINCNV;
  Text<5> LIQ_SUERTE;            // LIQ:SUERTE
  std::int32_t EMPZ_CNSEMPZ = 0; // EMPZ:CNSEMPZ: the agreement link of an agreement cycle

  // Subtraction of the time not worked from a novelty's hours: the concept variables of the
  // novelty's concept and the work values of one novelty.
  Text<4> HCPRESTAR;
  Text<12> HCPRPTAENVIO;
  Text<4> HCPRESTAR_F;
  Text<4> HCPRELACION;
  Text<4> HCPAUSFRACCION;
  Text<4> HCPVAC;
  Text<1> HCPNEGATIVOS;
  double HRSCTR = 0;             // the novelty's hours as reported
  Text<1> WTIPDIA;               // day type of the novelty's date
  double wHrsAus = 0;            // hours of absence
  double wDiaInc = 0;            // days of incapacity
  double wDiaVac = 0;            // days of vacation
  double wDiaRet = 0;            // days after the contract's expiry
  double wDiaIng = 0;            // days before the employee's entry
  double wHrsAusT = 0;           // hours to subtract
  double wHrsCpt = 0;            // hours that remain (also the capped entry's hours)
  std::uint8_t W_VAC_SAV = 0;    // LOC:W_VAC: GLO:W_VAC while the spells are walked
  std::int32_t NVNNOGRABADAS = 0;  // novelties whose reduced hours could not be written back
  bool ENVIOVINBLANCO_TRAZADO = false;  // the blank hiring-module code has been traced this run

  // Daily cap of the novelty hours.
  std::int32_t TOPEDIARIO = 0;   // TBC:TOPEDIARIO: hours allowed per day
  Text<4> CPTOBONO;              // TBC:CPTOBONO: the concept that receives the excess
  double wFctPag = 0;            // "FactorCpt" / 100
  Day FECHANVN = 0;              // the day being capped
  double TOPENVN = 0;            // hours still allowed that day
  double wHrsCptLiq = 0;         // hours above the cap

  // The distribution by salary history.
  rt::Queue<QDIST_Entry> QDIST;
};

}  // namespace tobra::frame
