// Process-wide globals of the data library: the employee group (part of GLO).
#pragma once

#include <cstdint>

#include "platform/runtime/dates.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"

namespace tobra {

// The salary context of the employee being liquidated: set by the per-employee route from the
// salary-history row in force, and by the payroll function library (salary change, vacation
// money flag).
struct GLO_Employee {
  double SALARIO = 0;       // salary of one period (HSL:SALARIO of the row in force)
  double W_SALA_ACT = 0;    // current salary of the period
  double W_SALH_ACT = 0;    // current hourly salary: SALARIO / (TNM:DIAS_P x TNM:HRS_DIA)
  double W_SALH_ANT = 0;    // hourly salary before the change inside the period
  rt::Day W_F_CAMBIO = 0;   // date of the salary change inside the period; 0 = none
  rt::Text<1> HSLTPSALARIO; // salary type of the row in force
  rt::Text<40> HSLCNMED;    // pay structure or benefit template of the salary
  double HSLPORCDESAL = 0;  // percentage the salary is of the full remuneration
  double HSLPLUS = 0;       // plus percentage of the template
  double HSLFCT = 0;        // salary factor of the row in force
  double TASA = 0;          // exchange rate of the salary
  rt::Text<3> MONEDA;       // currency of the salary
  rt::Text<1> NOMTIPOTASA;  // kind of exchange rate of the payroll
  rt::Text<1> IND_DINERO;   // "1": vacation days are paid in money in the period
  double DIAS_DIN = 0;      // days of vacation paid in money, left by the vacation pay
};

}  // namespace tobra
