// LQ085, factor or percentage on a chosen base: the procedure's class, shared by the files of its
// folder (internal to the procedure; the exported entry point is lq085.h).
//
//   lq085.cpp          the procedure: reported and carried values, the main calculation with its
//                      gate and employee filters, the bases, the monthly salary, the minimum and
//                      the association cap
//   exempt_split.cpp   the exempt and taxable split of the base in minimum salaries
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "concepts/common/concept_variables.h"
#include "concepts/common/posting_guard.h"
#include "concepts/common/posting_step.h"
#include "platform/data/globals.h"
#include "platform/runtime/text.h"

namespace tobra::concepts::lq085_detail {

using rt::FText;
using rt::Text;

// The concept variables of LQ085 (its group of TBC: fields), cleared at every call.
struct GRPTBC_Lq085 {
  std::uint8_t DEBUG = 0;      // "Debug": trace rows
  Text<1> NPAG;                // "Npag": exactly "S" does not liquidate
  std::uint8_t N_CON_PER = 0;  // "N_Con_Per": period-conditioner slot of the gate
  Text<4> RESTVAC;             // "RestVac": vacation code of the gate
  double PORCENT = 0;          // "Factor" / 100
  FText<4> OPERACION;          // "Operacion": "/", "*" or "%"
  Text<20> TIPBASE;            // "Tipbase", trimmed, upper case: kind of base
  Text<4> MNJAGRUPEMP;         // "MnjAgrupEmp", trimmed, upper case: "S", "O" or "A"
  Text<4> AGRUPEMP;            // "AgrupEmp": with "S", must not be blank
  Text<4> CPTASOCIACION;       // "CptAsociacion": concept of the association row
  FText<4> AGRUPBASE;          // "AgrupBase" (kind "Ag"): grouping of the base
  FText<4> BASECCO;            // "BaseCCO" (kind "Ag"), trimmed, upper case
  FText<4> AGRUPBASEACU;       // "AgrupBaseACU" (kind "Ag"): grouping paid since the month began
  double TOPEMIN = 0;          // "TopeMin": minimum or association cap
  Text<4> TIPOTOPE;            // "TipoTope", trimmed, upper case: "A" association cap
  Text<4> FACT_PRES;           // "FACT_PRES", trimmed, upper case: "S" or "D"
  // The exempt and taxable split.
  Text<4> VERGRABABLE;         // "VerGrabable", trimmed, upper case: blank or "N" no split
  Text<4> CPTEXCENTO;          // "CptExcento": concept of the exempt part
  Text<4> CPTGRABABLE;         // "CptGrabable": concept of the taxable part
  double NSALTOPE = 0;         // "NSalTope", then "NSalTope2": minimum salaries
  Text<20> SALARIOSTOPE;       // "SalariosTope": which minimum salary
};

// The procedure's local data.
struct LOC_Lq085 {
  double SALARIOMES = 0;  // the employee's monthly salary (SALARIOINTEGRAL)
  double NSALTOPE = 0;    // the number of minimum salaries in force
  FText<4> CONCEPTO;      // the concept code while the split replaces it
  std::string FILTRADO;   // the statement of the cost-centre base
};

class Lq085Module {
 public:
  void run();

  // The main calculation and its routines, in the order it runs them.
  void LIQUIDAR();
  bool employeePasses();  // the filter chosen by "MnjAgrupEmp"
  bool computeBase();     // W_VLR$ by "Tipbase"; false: the concept is not liquidated
  void VER_BASLQ();
  void costCentreBase();  // VER_BASLQ with "BaseCCO" "S"
  void SUMAR_ACU();
  void SALARIOINTEGRAL();
  void TOPEMIN();
  void TOPEINDICADO();
  // The exempt and taxable split (exempt_split.cpp).
  void VERIFICAGRABABLE();
  void VERTOPE();
  void VERIFICAOTROTOPE();
  void VERLIQ();
  // The posting step, once nothing went wrong.
  void MVTLIQ();

  void debug(const std::function<std::string()>& line) const;
  std::string conceptCode() const;  // the concept the entry holds now, trimmed

  GRPTBC_Lq085 TBC;
  LOC_Lq085 LOC;
  // Bound to the concept being liquidated: the split posts under other codes for a moment, and
  // the variables it reads meanwhile are still this concept's.
  ConceptVariables vars{rt::trim(GLO.TAB_C.Concepto.raw())};
  PostingGuard guard{"LQ085"};
  PeriodGate gate;

  double W_VLR_d = 0;            // W_VLR$: the base, then what the factor applies to
  std::int32_t W_REP_n = 0;      // W_REP#: values reported for the concept
  double W_baselq_d = 0;         // W_baselq$: the grouping value of the run
  double VlrAcu_d = 0;           // the month's paid value of "AgrupBaseACU"
  double HorasCco_d = 0;         // the hours of the cost-centre base (kept, not used)
  double TOPEASOC_d = 0;         // TOPEASOC$: the association cap
  double ValorLiq_d = 0;         // ValorLiq$: the capped value
  double FactorPrest_d = 0;      // the benefit factor of an integral salary
  double TopeSalarios_d = 0;     // the minimum-salary cap of the split
  bool associationRead_ = false; // this call read the employee's association row
};

}  // namespace tobra::concepts::lq085_detail
