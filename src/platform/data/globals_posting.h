// Process-wide globals of the data library: the posting group (part of GLO).
//
// The employee's novelties of the period (GLO:TAB_N), the movements the run has posted for the
// employee (GLO:QMLQ), the employee's accumulated amounts of earlier liquidations (GLO:QACU), and
// the registers the movement writer and the reported-value operations fill.
#pragma once

#include <cstdint>

#include "platform/runtime/dates.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"

namespace tobra {

// One loaded novelty of the employee, in the order of the novelty table's layout. The three
// filler slots are room for fields nobody fills; they stay blank.
struct TBN_Entry {
  rt::Text<4> CONCEPTO;
  double HORAS = 0;          // reported hours after the time not worked was subtracted
  double VALOR = 0;
  rt::Text<1> OPERACION;     // blank/"7"/"8" valued, "2" value taken unchanged, "3" associated
  rt::Text<20> CCOSTO;
  rt::Text<12> N_PRESTAMO;   // loan or reference number (or the plot)
  rt::Text<3> CUOTA_P;
  rt::Day F_P_LIQ = 0;       // date on which the novelty is liquidated
  rt::Day F_NOVEDAD = 0;
  rt::Text<4> CPTO_ASOC;
  rt::Text<5> LABOR;
  rt::Text<4> TURNO;
  rt::Text<20> FILLER1;
  rt::Text<20> AREA;
  rt::Text<20> DPTO;
  rt::Text<20> OFICIO;
  rt::Text<20> GRUPO;
  rt::Text<20> SUBGRUPO;
  rt::Text<20> UBICACION;
  rt::Text<20> NIVEL;
  rt::Text<20> SUC_CIA;
  rt::Text<20> SECCION;
  rt::Text<20> DIVISION;
  rt::Text<20> SUBDIVISION;
  rt::Text<20> PROYECTO;
  rt::Text<20> FILLER2;
  rt::Day FECHAMONEDA = 0;
  double TASA = 0;
  rt::Text<20> PRODUCTO;
  rt::Text<20> REL_LABORAL;
  rt::Text<20> REL_SINDICAL;
  rt::Text<12> CONVENIO;
  rt::Text<4> CPTCONVENIO;
  rt::Text<20> FILLER3;
  double BASE = 0;
  rt::Day FECHA_INICIO_DATE = 0;
  rt::Time FECHA_INICIO_TIME = 0;
  rt::Day FECHA_FINAL_DATE = 0;
  rt::Time FECHA_FINAL_TIME = 0;
  double PORC_F_SOLIDARIDAD = 0;
  double PORC_F_SUBSISTENCIA = 0;
  double PORCENTAJE = 0;
  std::uint8_t SAL_INT = 0;
  std::uint8_t TIPO_INCAPACIDAD = 0;
  double VALOR_F_SOLIDARIDAD = 0;
  double VALOR_F_SUBSISTENCIA = 0;
  std::uint8_t ALTORIESGOPENSION = 0;
  double CANTIDAD = 0;
  double DIAS = 0;
  std::int32_t CNSNVN = 0;
};

// One movement of the run for the employee: concept, hours, value and quantity.
struct QMLQ_Entry {
  rt::FText<4> CONCEPTO;
  double HORAS = 0;
  double VALOR = 0;
  double CANTIDAD = 0;
};

// One accumulated amount of an earlier liquidation of the employee.
struct QACU_Entry {
  rt::FText<4> TIPO_NOM;
  rt::FText<4> CLASE_NOM;
  rt::FText<4> ANO;
  rt::FText<2> MES;
  rt::FText<2> PERIODO;
  rt::FText<4> CONCEPTO;
  rt::Day F_P = 0;  // payment date (the date part)
  double CANTIDAD = 0;
  double HORAS = 0;
  double VALOR = 0;
};

// Whom a queue was loaded for by the payroll function library: the employee and the run
// identity of the load (and, for the accumulated amounts, the last payment date taken).
struct QueueOwner {
  bool loaded = false;
  rt::Text<20> EMPLEADO;
  rt::Text<4> TIPO_NOM;
  rt::Text<4> CLASE_NOM;
  rt::Text<4> ANO;
  rt::Text<2> MES;
  rt::Text<2> PRD;
  rt::Day HASTA = 0;
};

// The payroll function library's settlement buffer GLO:QGCIG: of its byte block the callers read
// only the double at byte 102, which the library's last call that fills it leaves:
//   O_IBCAMA  the contribution value of the self-settlement line found (0 when none);
//   O_PROMSAL the days of its averaging window that the average divided by (the window's days
//             less the absence days of the block; 0 when it averaged nothing).
// Callers read it by this field, never by offset.
struct QGCIG_Buffer {
  double VALOR = 0;  // the REAL at byte 102
};

struct GLO_Posting {
  rt::Queue<TBN_Entry> TAB_N;  // the employee's novelties of the period, in concept order
  std::int32_t N_NVN = 0;      // entries of TAB_N
  rt::Queue<QMLQ_Entry> QMLQ;  // the movements the run has posted for the employee
  rt::Queue<QACU_Entry> QACU;  // the employee's accumulated amounts of earlier liquidations
  QueueOwner QMLQ_OWNER;       // the last load of QMLQ by the library (not the writers' appends)
  QueueOwner QACU_OWNER;       // the last load of QACU by the library
  QGCIG_Buffer QGCIG;          // the library's settlement buffer

  rt::Text<2> MES_CONTABLE;  // accounting month written on every movement
  rt::Text<30> USUARIO;      // user running the payroll, written on every movement
  double WSUMAJU = 0;        // passed to the grouping sum of the run; no effect there

  // Reported hours split at a salary change inside the period: the hours liquidated before the
  // change (valued at the former hourly salary) and from the change on.
  double W_HRS_BASA = 0;
  double W_HRS_BASD = 0;

  // The basic salary's pieces: the hours not worked to subtract in the period, the hours and
  // value before (A) and from (D) a salary change inside the period.
  double W_HRS_BAS = 0;
  double W_HRS_A = 0;
  double W_HRS_D = 0;
  double W_VLR_A = 0;
  double W_VLR_D = 0;
  // The hours of the basic salary's final posting, for the concepts liquidated after it.
  double HORAS_BAS = 0;
  double HORAS_DFS = 0;

  // The part of a restricted value that pays in advance days after the period (a vacation that
  // returns after the period end: the restriction added the value of those days), left by the
  // restriction call for the movement writer. The writer posts that part as a movement of its
  // own dated by the days it covers (FECHA_INICIO to FECHA_FINAL), so that the period of those
  // days can find what was paid for them in advance. TOTAL is the restricted value the part is
  // of; the writer takes the part only from a movement of that concept and value. Cleared with
  // the posting context before each concept and by each restriction call.
  struct Advance {
    rt::Text<4> CONCEPTO;
    double TOTAL = 0;
    double VALOR = 0;
    rt::Day F_DESDE = 0;
    rt::Day F_HASTA = 0;
  } ANTICIPO;
};

}  // namespace tobra
