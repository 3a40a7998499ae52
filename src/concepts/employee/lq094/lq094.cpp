// LQ094, savings-plan contributions.
//
// Each novelty of the concept, with its own cost centre and reference (the savings number), posts
// its contribution: the reported value, or with "PorOtrMnd" "S" for an employee paid in another
// currency a percentage (two implied decimals) of the period's salary; "TipAbono" "M" projects it
// to the month. The additional contribution is a percentage of the period's salary: method "N"
// derives it from the plan's instalment (AHE:VR_CUOTA, a percentage with two implied decimals)
// over or times "FactorCal", capped at "PrcMax"; method "T" takes it from the rate table
// "TablaImp" and leaves what remains under "PrcMax" for the employee's next savings concept;
// method "R" caps the derived percentage at that remainder. "GenCalcAd" "LQ" posts it under
// "CptAdic", "VE" stores it as the employee variable <concept><CptAdic><year><month><period>.
#include "concepts/employee/lq094/lq094.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "concepts/common/concept_variables.h"
#include "concepts/common/entry_restore.h"
#include "concepts/common/posting_guard.h"
#include "concepts/common/posting_step.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/employee_vars.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/rates.h"
#include "platform/data/tables/savings.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/rates.h"
#include "platform/veks/read_failures.h"

namespace tobra::concepts {

namespace {

using rt::numberText;
using rt::Text;

// The concept variables of LQ094 (its group of TBC: fields), cleared at every call.
struct GRPTBC_Lq094 {
  Text<1> PM1PS1;               // "Pm1Ps1"   } read with the others;
  Text<3> TURNO;                // "Turno"    } the calculation does
  double VLR_1 = 0;             // "Vlr_1"    } not use them
  double VLR_2 = 0;             // "Vlr_2"    }
  Text<1> FCAMBIO;              // "Fcambio"  }
  Text<1> PROCNEG;              // "ProcNeg"  }
  std::uint8_t DEBUG = 0;       // "Debug"
  std::uint8_t N_CON_PER = 0;   // "N_Con_Per": period conditioner
  Text<4> CPTADIC;              // "CptAdic": concept of the additional contribution
  double PRCMAX = 0;            // "PrcMax": maximum additional percentage
  Text<1> POROTRMND;            // "PorOtrMnd": "S" a percentage in another currency
  Text<1> TIPCALCABONO;         // "TipCalcAbono": "N" (blank), "T" or "R"
  Text<1> TIPABONO;             // "TipAbono": "M" projected to the month
  Text<2> TABLAIMP;             // "TablaImp": rate table of method "T"
  Text<1> CALAPORTEADC;         // "CalAporteAdc": "S" an additional contribution
  Text<1> ABONOCALC;            // "AbonoCalc": "S" method "N" derives the percentage
  Text<1> OPERACION;            // "Operacion": "D" divide (blank), "M" multiply
  Text<2> GENCALCAD;            // "GenCalcAd": "LQ" posted, "VE" employee variable
  double FACTORCAL = 0;         // "FactorCal" / 100; 2 when not above 0
  Text<20> VARIABLE;            // name of the employee variable
  Text<1> TIPOVARABONO;         // "TipoVarAbono": "A" (blank) text, "N" numeric
  Text<20> TIPOVAR;             // variable type written into VEP
  Text<1> RESTVAC;              // "RestVac": vacation rule of the gate
};

struct LOC_Lq094 {
  double HORASPRD = 0;      // hours of the period
  double APORTEPRD = 0;     // contribution of the period
  double APORTE = 0;        // contribution to post
  double PRCABONAR = 0;     // percentage of the savings plan
  double PRCADICIONAL = 0;  // additional percentage
};

// GLO:PRCRESTAN belongs to the employee whose method "T" left it: the next employee starts
// from nothing left, as the first employee of a run does.
thread_local std::string remainderOwner;

class Lq094Module {
 public:
  void run();

 private:
  void LIQUIDA();
  void CALCULAAHE();
  void BUSCAOTRAMND();
  void PROYECTAAHE();
  void ABREAHE();
  void CALCULAADC();
  void BUSCAAPORTABLA();
  void COMPARAADC();
  void VALORIZA();
  void LIQAPORADIC();
  void BUSCAVAREVM();
  void MVTLIQ() {
    if (guard.mayPost()) concepts::MVTLIQ();
  }
  template <class MakeLine>
  void debug(MakeLine&& line) const {
    if (TBC.DEBUG != 0) data::trace(line());
  }
  std::string conceptCode() const { return rt::trim(GLO.TAB_C.Concepto.raw()); }
  // A write to EMV or VEP the database refused: one trace row whatever the debug settings.
  void writeFailed(const char* table, int rc) const;

  GRPTBC_Lq094 TBC;
  LOC_Lq094 LOC;
  ConceptVariables vars;
  PostingGuard guard{"LQ094"};
  PeriodGate gate{GateForm::Common, VacationTestForm::SingleCode};
  double salH_d = 0;        // the current hourly salary, kept when the novelties are walked
  double noveltyValue_d = 0;
  std::string reference_;   // the novelty's reference number (savings number)
};

void Lq094Module::run() {
  // 1.
  GLO.W_HRS_BASA = 0;
  GLO.W_HRS_BASD = 0;
  const std::string employee = rt::trim(EMP.EMPLEADO.raw());
  if (employee != remainderOwner) {
    MOD.PRCRESTAN = 0;
    remainderOwner = employee;
  }
  // 2.
  LIQUIDA();
}

void Lq094Module::LIQUIDA() {
  // 1.-2.
  TBC.DEBUG = vars.byte("Debug");
  TBC.N_CON_PER = vars.byte("N_Con_Per");
  TBC.RESTVAC = vars.asRead("RestVac");
  if (!gate.admits(TBC.N_CON_PER, TBC.RESTVAC.raw(), TBC.DEBUG)) return;
  // 3.
  if (GLO.N_NVN <= 0) return;
  auto& table = GLO.TAB_N;
  table.clearBuffer();
  table.CONCEPTO = conceptCode();
  if (table.getKey(&TBN_Entry::CONCEPTO) != 0) return;
  // 4.
  TBC.PM1PS1 = vars.asRead("Pm1Ps1");
  TBC.TURNO = vars.asRead("Turno");
  TBC.VLR_1 = vars.number("Vlr_1");
  TBC.VLR_2 = vars.number("Vlr_2");
  TBC.FCAMBIO = vars.asRead("Fcambio");
  TBC.PROCNEG = vars.asRead("ProcNeg");
  TBC.CPTADIC = vars.asRead("CptAdic");
  TBC.PRCMAX = vars.number("PrcMax");
  TBC.POROTRMND = vars.asRead("PorOtrMnd");
  TBC.TIPCALCABONO = vars.asRead("TipCalcAbono");
  TBC.TIPABONO = vars.asRead("TipAbono");
  TBC.ABONOCALC = vars.asRead("AbonoCalc");
  TBC.GENCALCAD = vars.asRead("GenCalcAd");
  salH_d = GLO.W_SALH_ACT;
  // 5. The found novelty and every following one of the concept, in table order.
  const std::size_t last = table.records();
  for (std::size_t I = table.pointer(); I >= 1 && I <= last; ++I) {
    table.get(I);
    if (!rt::eqTrim(table.CONCEPTO.raw(), conceptCode())) break;
    GLO.W_CCOSTO = table.CCOSTO.raw();
    GLO.TBW.N_Prestamo = table.N_PRESTAMO.raw();
    reference_ = table.N_PRESTAMO.raw();
    noveltyValue_d = table.VALOR;
    // Each novelty starts from nothing: a novelty whose calculation stops early (no plan for
    // its number, no rate-table row, a blank rate table) must not post the previous novelty's
    // contribution a second time.
    LOC.APORTEPRD = LOC.APORTE = LOC.PRCABONAR = LOC.PRCADICIONAL = 0;
    debug([&] {
      return " LQ094 Novedad " + std::to_string(I) + " CCosto " + GLO.W_CCOSTO.str() +
             " Referencia " + rt::trim(reference_) + " Valor " + numberText(noveltyValue_d);
    });
    CALCULAAHE();
    VALORIZA();
  }
}

void Lq094Module::CALCULAAHE() {
  // 1.
  if (TBC.TIPCALCABONO.blank()) TBC.TIPCALCABONO = "N";
  LOC.HORASPRD = TNM.HRS_DIA * TNM.DIAS_P;
  // 2.
  const std::string method = rt::code(TBC.TIPCALCABONO.raw());
  if (method == "N") {
    BUSCAOTRAMND();
    PROYECTAAHE();
    TBC.CALAPORTEADC = vars.asRead("CalAporteAdc");
    if (TBC.CALAPORTEADC.blank()) return;
    ABREAHE();
    if (rt::code(TBC.ABONOCALC.raw()) == "S") {
      CALCULAADC();
      if (!(LOC.PRCADICIONAL > 0)) {
        LOC.APORTEPRD = 0;
      } else {
        LOC.PRCADICIONAL = std::min(LOC.PRCADICIONAL, TBC.PRCMAX);
        LOC.APORTEPRD = salH_d * LOC.HORASPRD * LOC.PRCADICIONAL / 100;
      }
    }
  } else if (method == "T") {
    TBC.TABLAIMP = vars.asRead("TablaImp");
    if (TBC.TABLAIMP.blank()) return;
    TBC.CALAPORTEADC = "S";
    ABREAHE();
    BUSCAAPORTABLA();
  } else if (method == "R") {
    TBC.CALAPORTEADC = "S";
    ABREAHE();
    BUSCAOTRAMND();
    PROYECTAAHE();
    TBC.ABONOCALC = "S";
    CALCULAADC();
    COMPARAADC();
    LOC.APORTEPRD = salH_d * LOC.HORASPRD * LOC.PRCADICIONAL / 100;
  }
  debug([&] {
    return " LQ094 CALCULAAHE Metodo " + method + " Aporte " + numberText(LOC.APORTE) +
           " AportePrd " + numberText(LOC.APORTEPRD) + " PrcAdicional " +
           numberText(LOC.PRCADICIONAL) + " PrcRestan " + std::to_string(MOD.PRCRESTAN);
  });
}

void Lq094Module::BUSCAOTRAMND() {
  LOC.APORTEPRD = noveltyValue_d;
  if (rt::code(TBC.POROTRMND.raw()) == "S" && MOD.OTRAMND != 0)
    LOC.APORTEPRD = salH_d * LOC.HORASPRD * noveltyValue_d / 10000;
}

void Lq094Module::PROYECTAAHE() {
  LOC.APORTE = LOC.APORTEPRD;
  if (rt::code(TBC.TIPABONO.raw()) == "M") {
    // A payroll type without hours in the period cannot project: nothing is posted.
    if (!guard.divisible(LOC.HORASPRD, "Horas del periodo")) {
      LOC.APORTE = 0;
      return;
    }
    LOC.APORTE = LOC.APORTEPRD / LOC.HORASPRD * TNM.HORS_POR_MES;
  }
}

void Lq094Module::ABREAHE() {
  AHE.clear();
  AHE.N_AHORRO = reference_;
  const int rc = AHE.get(AHE.AHELLAVE_N);
  if (rc == data::kNoError) {
    LOC.PRCABONAR = AHE.VR_CUOTA;
    return;
  }
  if (rc != data::kRecordNotFound) {
    veks::traceReadError("LQ094 ABREAHE", "AHE", rc);
    guard.readFailed();
  }
  debug([&] { return " LQ094 Ahorro no encontrado " + rt::trim(reference_); });
}

void Lq094Module::CALCULAADC() {
  if (!(LOC.PRCABONAR > 0)) return;
  TBC.OPERACION = vars.asRead("Operacion");
  if (TBC.OPERACION.blank()) TBC.OPERACION = "D";
  TBC.FACTORCAL = vars.hundredths("FactorCal");
  if (!(TBC.FACTORCAL > 0)) TBC.FACTORCAL = 2;
  LOC.PRCABONAR = LOC.PRCABONAR / 100;
  const std::string operation = rt::code(TBC.OPERACION.raw());
  if (operation == "D")
    LOC.PRCADICIONAL = LOC.PRCABONAR / TBC.FACTORCAL;
  else if (operation == "M")
    LOC.PRCADICIONAL = LOC.PRCABONAR * TBC.FACTORCAL;
}

void Lq094Module::BUSCAAPORTABLA() {
  if (!(LOC.PRCABONAR > 0)) return;
  if (veks::O_TABIMP(TBC.TABLAIMP.raw(), LOC.PRCABONAR / 100) == 0) return;
  LOC.PRCADICIONAL = TIM.VAR_IMP_01 / 100;
  // The remainder is kept in a byte: a maximum below the table's percentage leaves nothing
  // (never a wrapped-around remainder).
  const double left = rt::truncWhole(TBC.PRCMAX - LOC.PRCADICIONAL);
  MOD.PRCRESTAN = static_cast<std::uint8_t>(std::clamp(left, 0.0, 255.0));
  BUSCAOTRAMND();
  PROYECTAAHE();
  LOC.APORTEPRD = salH_d * LOC.HORASPRD * LOC.PRCADICIONAL / 100;
}

void Lq094Module::COMPARAADC() {
  if (!(LOC.PRCADICIONAL > 0)) return;
  if (MOD.PRCRESTAN == 0) {
    LOC.PRCADICIONAL = 0;
    return;
  }
  LOC.PRCADICIONAL =
      std::min({LOC.PRCADICIONAL, TBC.PRCMAX, static_cast<double>(MOD.PRCRESTAN)});
}

void Lq094Module::VALORIZA() {
  // 1.
  GLO.W_VLR_LIQ = LOC.APORTE;
  if (GLO.W_VLR_LIQ > 0) MVTLIQ();
  // 2.
  const std::string destination = rt::code(TBC.GENCALCAD.raw());
  if (destination == "LQ")
    LIQAPORADIC();
  else if (destination == "VE")
    BUSCAVAREVM();
  // 3.
  GLO.W_HRS_BASA = 0;
  GLO.W_HRS_BASD = 0;
}

void Lq094Module::LIQAPORADIC() {
  if (rt::trim(TBC.CALAPORTEADC.raw()) != "S") return;
  const EntryRestore restore;  // the entry's own code comes back however the posting ends
  PROYECTAAHE();
  GLO.TAB_C.Concepto = TBC.CPTADIC.raw();
  GLO.W_VLR_LIQ = LOC.APORTE;
  if (GLO.W_VLR_LIQ > 0) MVTLIQ();
}

void Lq094Module::BUSCAVAREVM() {
  // 1.
  if (TBC.CPTADIC.blank() || !(LOC.APORTEPRD > 0)) return;
  // 2.
  TBC.TIPOVARABONO = vars.asRead("TipoVarAbono");
  if (TBC.TIPOVARABONO.blank()) TBC.TIPOVARABONO = "A";
  PROYECTAAHE();
  LOC.APORTEPRD = rt::roundTo(LOC.APORTE, 1);
  // Nothing is stored once a read failed or a divisor was missing.
  if (guard.blocked()) return;
  // 3.
  TBC.VARIABLE = rt::pad(GLO.TAB_C.Concepto.raw(), 4) + rt::pad(TBC.CPTADIC.raw(), 4) +
                 rt::trim(GLO.ANO.raw()) + rt::trim(GLO.MES.raw()) + rt::trim(GLO.PRD.raw());
  // 4.
  const std::string kind = rt::code(TBC.TIPOVARABONO.raw());
  TBC.TIPOVAR = kind == "A" ? "Alfanumerica" : kind == "N" ? "Numerica" : "";
  // 5. The definition, once.
  VEP.clear();
  VEP.VARIABLE_ = TBC.VARIABLE.raw();
  int rc = VEP.get(VEP.VEPLLAVE);
  if (rc == data::kRecordNotFound) {
    VEP.clear();
    VEP.VARIABLE_ = TBC.VARIABLE.raw();
    VEP.TP_VARIABLE = rt::trim(TBC.TIPOVAR.raw());
    VEP.DESCRIPCION = "Adicional del concepto " + conceptCode();
    rc = VEP.add();
    if (rc != data::kNoError) writeFailed("VEP", rc);
  } else if (rc != data::kNoError) {
    writeFailed("VEP", rc);
  }
  // 6. The value, added or brought up to date.
  EMV.clear();
  EMV.EMPLEADO = EMP.EMPLEADO.raw();
  EMV.VARIABLE_ = TBC.VARIABLE.raw();
  rc = EMV.get(EMV.EMVLLAVE);
  const bool found = rc == data::kNoError;
  if (!found && rc != data::kRecordNotFound) {
    writeFailed("EMV", rc);
    return;
  }
  if (!found) {
    EMV.clear();
    EMV.EMPLEADO = EMP.EMPLEADO.raw();
    EMV.VARIABLE_ = TBC.VARIABLE.raw();
  }
  EMV.DATO = rt::trim(TBC.TIPOVARABONO.raw()) == "N" ? rt::formatNumber(LOC.APORTEPRD, "n14")
                                                     : numberText(LOC.APORTEPRD);
  rc = found ? EMV.put() : EMV.add();
  if (rc != data::kNoError) writeFailed("EMV", rc);
  debug([&] {
    return " LQ094 Variable " + TBC.VARIABLE.str() + " Dato " + EMV.DATO.raw();
  });
}

void Lq094Module::writeFailed(const char* table, int rc) const {
  data::trace(" LQ094 ERROR GRABANDO " + std::string(table) + " EMP:EMPLEADO " +
              rt::trim(EMP.EMPLEADO.raw()) + " Variable " + TBC.VARIABLE.str() + " Error " +
              std::to_string(rc) + " " + data::errorTextFor(rc));
}

}  // namespace

void LQ094() {
  Lq094Module module;
  module.run();
}

}  // namespace tobra::concepts
