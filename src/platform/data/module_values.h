// Module values of the library that the run driver sets and the calculation and restriction
// procedures read (GLO:SINN_CON_PER, GLO:INDDTRV, GLO:VERIFICAVAC ... and the LIQ: switches of
// the run's settings). They are not data-library globals, but they live beside GLO, below the
// driver and the procedures, so a procedure reads them without depending on the driver.
#pragma once

#include <cstdint>

#include "platform/runtime/dates.h"
#include "platform/runtime/text.h"

namespace tobra {

using rt::Day;
using rt::Text;

// Module values of this library whose documented names carry the GLO: prefix but which are not
// data-library globals.
struct MOD_Values {
  std::uint8_t SINN_CON_PER = 1;  // 0 lets the concept bypass its period conditioner
  Text<4> VERIFICAVAC;            // GLO:VERIFICAVAC, setting "Liq:VerificaVac"
  Text<5> CPAGPERVAC;             // GLO:CPAGPERVAC, setting "liq:CPagPerVAC"
  std::uint8_t PRCRESTAN = 0;     // GLO:PRCRESTAN
  std::uint8_t OTRAMND = 0;       // GLO:OTRAMND
  Day FFINTEM = 0;                // GLO:FFINTEM: the run's final date
  Day RUNSTART = 0;               // the run's first date, kept beside GLO:FFINTEM
  Text<20> PRFCLASE_TIMP;         // the withholding profile's rate table as the run found it
  Text<1> TIPOPERIODO;            // GLO:TIPOPERIODO: the period kind of the run's period
  // Values of the employee walk and the route.
  std::uint8_t INDDTRV = 0;     // GLO:INDDTRV: 1 while the employee is walked in segments
  std::int32_t INDRET = 0;      // GLO:INDRET: a retired employee matched its settlement
  std::uint8_t CTROLRET = 0;    // GLO:CTROLRET: the employee retires inside the period
  std::int32_t CNSLQE = 0;      // GLO:CNSLQE: number of the settlement found
  // The employee's own seniority date while EMP:F_ANTIGUEDAD holds the first day his first
  // liquidation pays (his hire, or the start of his salary history, when the seniority date
  // recognised is earlier): the procedures that count his years of service read it
  // (SENIORITYMOVED 1), the others prorate his first period from EMP:F_ANTIGUEDAD.
  Day SENIORITY = 0;
  std::uint8_t SENIORITYMOVED = 0;
  double TOPEHRS = 0;           // GLO:TOPEHRS
  double NVACTOM = 0;           // GLO:NVACTOM
  double VACESP = 0;            // GLO:VACESP
  double VACPCOM = 0;           // GLO:VACPCOM
  std::int32_t VACEXTCUMP = 0;  // GLO:VACEXTCUMP
  std::int32_t DIASVACEXT = 0;  // GLO:DIASVACEXT
  std::int32_t CNSVACEXT = 0;   // GLO:CNSVACEXT
  Text<1> INDDINERO;            // GLO:INDDINERO: "1" when the vacation pay paid days in money
  Text<20> MOTIVOHSL;       // GLO:MOTIVOHSL: reason of the salary record
  double FACTOR_ANT = 1.0;  // GLO:FACTOR_ANT: working-day factor of the previous salary
  Text<12> HSLCNSEMPBA;     // GLO:HSLCNSEMPBA: previous salary record's template
  Text<1> HSLTPSALARIOA;    // GLO:HSLTPSALARIOA: previous salary type
  Day HSLF_AUMENTOA = 0;    // GLO:HSLF_AUMENTOA: date of the previous salary change
  Text<20> DPTOIND;         // GLO:DPTOIND: the employee's own department under an agreement
  // GLO:MDLVLRDIA: the concept's value per day that the employee-association procedure leaves
  // just before it calls the restriction layer; other concepts find the last value it left (0
  // before any). The configurable restriction pays days at it.
  double MDLVLRDIA = 0;
};
// Module values with the LIQ: prefix: switches from the run's settings that the employee steps
// and the concept procedures read.
struct LIQ_Values {
  std::uint8_t DEBUGTIME = 0;  // "Liq:DebugTime": timing rows
  Text<4> RESTINC;             // "Liq:RestInc"
  Text<5> CICLOXESTADO;        // "Liq:CicloxEstado"
  Text<5> CAJACFF;             // "Liq:CajaCFF" + payroll type + class
  Text<4> CARGARAPE;           // "Liq:CargarAPE"
  Text<4> CARGARINE;           // "Liq:CargarINE"
  Text<4> CARGARVAC;           // "Liq:CargarVAC"
  Text<5> PRDVRSINNVN;         // "LIQ:PrdVRSinNVN"
  std::int32_t TOPEHEDIA = 0;  // "LIQ:TOPEHEDIA"
  std::int32_t TOPEHEPRD = 0;  // "LIQ:TOPEHEPRD"
  Text<5> CARGARAXE;           // "LIQ:CARGARAXE"
  Text<5> FACTORJORNADA;       // "LIQ:FactorJornada"
  Text<5> ANTICIPAAUS;         // "Liq:AnticipaAus"
  Text<4> CTROLVACDIN;         // "Liq:CtrolVacDin"
  std::int32_t N_CON_PER = 0;  // "Liq:N_Con_Per" (run kind "V" only)
};
extern MOD_Values MOD;
extern LIQ_Values LIQ;

}  // namespace tobra
