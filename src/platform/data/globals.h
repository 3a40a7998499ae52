// The suite's shared globals and queues held by the data library: single process-wide
// instances (`GLO.W_VLR_LIQ`, `SYF.PROCESO_WEB`, `GLO.TAB_C`). A run uses them on the caller's
// thread only; one run at a time per process.
#pragma once

#include <cstdint>

#include "platform/runtime/dates.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"
#include "platform/data/employee_queue.h"
#include "platform/data/globals_absence.h"
#include "platform/data/globals_employee.h"
#include "platform/data/globals_period.h"
#include "platform/data/globals_posting.h"

namespace tobra {

using rt::Day;
using rt::FText;
using rt::Text;
using rt::Time;

// One entry of the concept table of the payroll, in declaration order. The host fills the table
// before the run; the driver reads entry i into the buffer and the procedures read and sometimes
// rewrite the buffer, which is never stored back.
struct TBC_Entry {
  Text<1> Tipo;               // concept type; "1" for the after-loop postings
  std::int32_t Prioridad = 0; // concept priority
  FText<4> Concepto;          // concept code
  Text<30> Descripcion;       // concept description
  Text<1> Pendiente;          // "S": the configurable restriction may post the concept as pending
  Text<1> Mod_Prest;          // "S": loan handling in the configurable restriction
  Text<1> Acumula;            // accumulate switch, copied to direct movement rows
  double Cantidad = 0;        // fixed quantity of the concept
  double Valor = 0;           // fixed value of the concept
  double Factor = 0;          // factor of the concept
  Text<5> Pol_Period;         // liquidation policy code (the calculation procedure)
  Text<5> Pol_Restric;        // restriction policy code, blank for none
  Text<20> Agrup_Trab;        // employee grouping of the concept
  Text<20> Dato;              // datum within that grouping
  Text<4> Asociacion;         // employee association of the concept
  Text<10> Tabla;             // rate table of the concept
  std::uint8_t PromProrrateo = 0;  // prorating flag, written by the driver before dispatch
  Text<8> Redondeo;           // rounding code, written by the driver before dispatch
  double ValorEntrada = 0;    // entry value: 0 before each concept; a procedure may leave a value
  double Porcentaje = 0;      // percentage, copied to direct movement rows
};

// Reference of a movement: loan or reference number, instalment, associated concept.
struct TBW_Group {
  FText<12> N_Prestamo;
  FText<3> Cuota_P;
  FText<4> Cpto_Asoc;
};

// One item of a split list (the payroll function library's `O_BUSCAGR`).
struct QTX_Entry {
  Text<60> TEXTO;
};

// A concept-variable row as the payroll function library keeps it for the run.
struct QCVR_Entry {
  Text<4> CONCEPTO;
  Text<2> RELACION;
  Text<20> ARGUMENTO;
  Text<20> VARIABLE_;
  Text<12> TP_VARIABLE;
  Text<20> DATO;
  Text<40> DESCRIPCION;
  Text<255> REGLA;
  Text<20> CDGCIA;
};

// GLO is one struct; its groups are declared in their own headers so each family of globals
// stays next to the code that owns it.
struct GLO_Globals : GLO_Period, GLO_Employee, GLO_Posting {
  // Run identity and kind of run (set by the host; switched by the alias routines).
  Text<4> TIPO_NOM;
  Text<4> CLASE_NOM;
  Text<4> ANO;
  Text<2> MES;
  Text<2> PRD;
  Text<1> TIPNMN;   // kind of run
  Text<1> TIPPRC;   // process kind
  std::int32_t IND_CONVENIO = 0;
  std::int32_t N_CPT = 0;  // entries of the concept table
  Text<20> FORMATFECHA;    // date picture of statements
  Text<10039> FILTRADO;    // statement buffer shared with the host
  Text<4> DRIVERPEGAR;     // concatenation operator pasted into statements

  // Period.
  Day F_INICIAL = 0;
  Day F_FINAL = 0;
  Day F_I = 0;
  Day F_F = 0;

  // Concept table.
  rt::Queue<TBC_Entry> TAB_C;

  // Items of the last list split by O_BUSCAGR (emptied by the caller).
  rt::Queue<QTX_Entry> QTX;
  // The concept variables read for the run (filled on the first concept-variable read).
  rt::Queue<QCVR_Entry> QCVR;

  // Value and hours registers.
  double W_VLR_LIQ = 0;
  double W_HRS_LIQ = 0;
  double W_VLR = 0;
  double W_HRS = 0;
  double W_VLR_P = 0;
  double W_HRS_P = 0;
  double W_VLR_PRO = 0;
  double W_VLR_ASO = 0;
  double W_T_DEV = 0;
  double NVNHORAS = 0;  // hours the employee's liquidation accumulated (the basic-salary adjustment)
  double VALOR_A = 0;
  Text<250> STRING;  // write flag: "1" = the value may be posted

  // Vacation state of the employee.
  std::uint8_t W_VAC = 0;
  Day F_SAL_R = 0;
  Day F_REG_R = 0;

  // Posting context stored with each movement.
  Text<20> W_CCOSTO;
  TBW_Group TBW;
  double MLQBASE = 0;
  double MLQPRO_BASE = 0;
  double MLQSALPRO = 0;
  Text<1> W_NVP_EST;

  Text<10> VAC31;  // setting "VAC:DIA31": how day 31 counts in vacations
  // Values of the payroll class, for the vacation, premium and restriction procedures.
  double DIAS_VAC = 0;
  double PRIM_VAC = 0;
  Text<1> TP_PRIM;
  double DIAS_P_SERV = 0;
  Text<1> TIPO_P_SERV;
  Text<1> BAS_PEN_V;
  Text<20> TIPOOC;              // GLO:TIPOOC: GLO:INDDTRV written as text
  Text<20> INDICE;              // GLO:INDICE: dependent index being looked at
  double W_DSCTO_MIN = 0;   // GLO:W_DSCTO_MIN: minimum-deduction percentage
  double QPOCI = 0;         // GLO:QPOCI: rounding remainder of the percentage procedures
  double QCUED = 0;         // GLO:QCUED: the other rounding remainder
  Text<20> PE;              // GLO:PE
  std::uint8_t W_PRIMA_V = 0;   // GLO:W_PRIMA_V: vacation premium flag
  Text<20> E_D;  // the employee being liquidated (the one employee of an "R" process)
  double DIAS_VR = 0;  // GLO:DIAS_VR: vacation days of the spells the vacation pay paid, in
                       // the entitlement's days the vacation premiums divide by
  // The same spells' days as the run paid them (the days their hours in time were counted on,
  // from leave to return or by day type, and the days in money), left by the vacation pay beside
  // DIAS_VR: the worker value on vacation days of LQ021 is a day's value times the days paid in
  // the run, not the entitlement's working days (a 15-working-day vacation 9 March back on the
  // 31st pays 22 days of the month). Cleared with DIAS_VR for each employee.
  double vacationDaysPaid = 0;
  Text<8> MODULO;      // GLO:MODULO: the numbering module asked of OGENCNS
  std::int32_t DIV = 0;  // GLO:DIV: whole days worked, left by the method-base contribution

  // Other per-concept values.
  Text<2> CLASE_ANTG;
  Text<12> CONVENIO;

  // Progress shown in the caller's window.
  Text<160> NMBEMP;
  Text<35> DSCCPT;
  std::int32_t REGCPT = 0;
  std::int32_t TREG = 0;
  Time HRAINI = 0;
  Time HRAFNL = 0;
  Time HRATTL = 0;
  double HORAS = 0;
  double VALORES = 0;
  double NUMERO = 0;
  double VARIABLE = 0;
};

struct SYF_Globals {
  Text<32> PROCESO_WEB;  // the host process; "Kova.exe" means the web front
  FText<25> PROCESO;
  Day FECHA = 0;
  EmployeeQueue QEMP;  // the selection's employees; on disk past a few thousand
};

struct MEM_Globals : MEM_Absence {};

extern GLO_Globals GLO;
extern SYF_Globals SYF;
extern MEM_Globals MEM;

// Every global to its initial value and every queue emptied (the data library's start-up).
void resetGlobals();

// True when the library runs under the web front: `SYF:PROCESO_WEB`, trimmed, equals
// "Kova.exe" without regard to case.
bool webMode();

}  // namespace tobra
