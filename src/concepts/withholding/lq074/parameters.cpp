// LQ074: the parameters of the calculation. The concept variables that shape the base and the
// rate step, their defaults, the year's tax value unit, the hours of one period and of the month
// and the month indicators; then the vacation of the month and the base flow.
#include <string>

#include "concepts/withholding/lq074/lq074_module.h"
#include "platform/data/concept_notices.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/profile.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/factor.h"
#include "platform/veks/settings.h"

namespace tobra::concepts::lq074_detail {

namespace {

// The concept variables of the calculation, in the order they are read: name, kind and subkey
// ("No" plain, "Ag" concept grouping), the flag byte handed to the library, the group and field
// that receive the value (the field's type gives its width and how the text is taken), and the
// default that replaces a value not configured (blank, or 0 or less), applied once all are read.
#define LQ074_PARAMETER_VARIABLES(V)                               \
  V("VacenBase", "No", 0, TBC, VACENBASE, nullptr)                 \
  V("CptVac", "No", 0, TBC, CPTVAC, nullptr)                       \
  V("IndVac", "No", 0, TBC, INDVAC, nullptr)                       \
  V("Pm1Ps1", "No", 0, TBC, PM1PS1, nullptr)                       \
  V("Pm1Ps2", "No", 0, TBC, PM1PS2, nullptr)                       \
  V("Pm1Ps3", "No", 0, TBC, PM1PS3, nullptr)                       \
  V("Pm1Ps4", "No", 0, TBC, PM1PS4, nullptr)                       \
  V("Vlr_2", "No", 0, TBC, VLR_2, nullptr)                         \
  V("Grv_Bas", "Ag", 0, GRPPRF, GRV_BAS, nullptr)                  \
  V("Grv_Ord", "Ag", 1, GRPPRF, GRV_ORD, nullptr)                  \
  V("Grv_Sbr", "Ag", 0, GRPPRF, GRV_SBR, nullptr)                  \
  V("Grv_Ext", "Ag", 0, GRPPRF, GRV_EXT, nullptr)                  \
  V("Grv_Leg", "Ag", 0, GRPPRF, GRV_LEG, nullptr)                  \
  V("Ded_Top", "Ag", 0, GRPPRF, DED_TOP, nullptr)                  \
  V("Ded_STp", "Ag", 0, GRPPRF, DED_STP, nullptr)                  \
  V("TpprcObl", "No", 0, TBC, TPPRCOBL, nullptr)                   \
  V("TopOblPr", "No", 0, TBC, TOPOBLPR, nullptr)                   \
  V("BuscaMes", "No", 0, TBC, BUSCAMES, nullptr)                   \
  V("MnjTopExc", "No", 0, TBC, MNJTOPEXC, "S")                     \
  V("BasLimApor", "No", 0, TBC, BASLIMAPOR, nullptr)               \
  V("BaseBasico", "No", 0, TBC, BASEBASICO, nullptr)               \
  V("ProyBasTab", "No", 0, TBC, PROYBASTAB, nullptr)               \
  V("HrsPagIgMes", "No", 0, TBC, HRSPAGIGMES, nullptr)             \
  V("CtrolTiket", "No", 0, TBC, CTROLTIKET, nullptr)               \
  V("VarAlMes", "No", 0, TBC, VARALMES, nullptr)                   \
  V("Fact_Pres", "No", 0, TBC, FACT_PRES, nullptr)                 \
  V("ProyMes", "No", 0, TBC, PROYMES, nullptr)                     \
  V("ProyRet", "No", 0, TBC, PROYRET, nullptr)                     \
  V("Grv_Sbr2", "Ag", 0, GRPPRF, GRV_SBR2, nullptr)                \
  V("MnjSobDif", "No", 0, TBC, MNJSOBDIF, nullptr)                 \
  V("Agrup_Cpt_Sl", "No", 0, TBC, AGRUP_CPT_SL, nullptr)           \
  V("Grv_Leg2", "No", 0, GRPPRF, GRV_LEG2, nullptr)                \
  V("Prf:VaribSldObl", "No", 0, GRPPRF, VARIBSLDOBL, nullptr)      \
  V("MnjPm1Ps3", "No", 0, TBC, MNJPM1PS3, nullptr)                 \
  V("Agrup_Cpt_Sal", "No", 0, TBC, AGRUP_CPT_SAL, nullptr)         \
  V("Sinvariables", "No", 0, TBC, SINVARIABLES, nullptr)           \
  V("PRF:Vrb_Dep", "No", 0, GRPPRF, VRB_DEP, nullptr)              \
  V("TopDed", "No", 0, TBC, TOPDED, nullptr)                       \
  V("TipDed", "No", 0, TBC, TIPDED, "M")                           \
  V("Agrup_Cpt_Ded", "No", 0, TBC, AGRUP_CPT_DED, nullptr)         \
  V("Grab_Ded", "No", 0, TBC, GRAB_DED, nullptr)                   \
  V("Ded_Top2", "Ag", 0, GRPPRF, DED_TOP2, nullptr)                \
  V("Grv_Ord2", "Ag", 1, GRPPRF, GRV_ORD2, nullptr)                \
  V("BusHrsBas", "Ag", 1, TBC, BUSHRSBAS, nullptr)                 \
  V("OtraBasProc1", "Ag", 1, TBC, OTRABASPROC1, nullptr)           \
  V("AGrupOtraBas", "Ag", 1, TBC, AGRUPOTRABAS, nullptr)           \
  V("RentaExc", "Ag", 1, TBC, RENTAEXC, nullptr)                   \
  V("ProyDedCTop", "Ag", 1, TBC, PROYDEDCTOP, nullptr)             \
  V("RevMeft", "Ag", 1, TBC, REVMEFT, nullptr)                     \
  V("Ded_APV", "Ag", 1, GRPPRF, DED_APV, nullptr)                  \
  V("Prc_APV", "Ag", 1, GRPPRF, PRC_APV, "25")                     \
  V("TopDedAPV", "No", 0, TBC, TOPDEDAPV, nullptr)                 \
  V("MnjAPVObl", "No", 0, TBC, MNJAPVOBL, "S")                     \
  V("PRF:Vrb_Icetex", "No", 0, GRPPRF, VRB_ICETEX, nullptr)        \
  V("Grab_Exento", "No", 0, TBC, GRAB_EXENTO, nullptr)             \
  V("Grab_DedF", "No", 0, TBC, GRAB_DEDF, nullptr)                 \
  V("Agrup_Cpt_DedAPV", "No", 0, TBC, AGRUP_CPT_DEDAPV, nullptr)   \
  V("Grab_DedAPV", "No", 0, TBC, GRAB_DEDAPV, nullptr)             \
  V("PRF:Vrb_Invest", "No", 0, GRPPRF, VRB_INVEST, nullptr)        \
  V("Grab_DevDedF", "No", 0, TBC, GRAB_DEVDEDF, nullptr)           \
  V("Agrup_Cpt_Aport", "No", 0, TBC, AGRUP_CPT_APORT, nullptr)     \
  V("Grab_DevExen", "No", 0, TBC, GRAB_DEVEXEN, nullptr)           \
  V("RevisarDevTop", "No", 0, TBC, REVISARDEVTOP, nullptr)

// A default replaces a text left blank, or a number of 0 or less.
template <std::size_t N, bool F>
void applyDefault(rt::Text<N, F>& field, const char* def) {
  if (def != nullptr && field.blank()) field = def;
}
void applyDefault(double& field, const char* def) {
  if (def != nullptr && field <= 0) field = rt::toNumber(def);
}
void applyDefault(std::int32_t&, const char*) {}
void applyDefault(std::int16_t&, const char*) {}

// The fields of the variables above, once read and defaulted.
#define LQ074_PARAMETER_FIELD(name, kind, flag, group, field, def) LQ074_BLOCK_FIELD(group, field)
#define LQ074_PARAMETER_SAVE(name, kind, flag, group, field, def) LQ074_BLOCK_SAVE(group, field)
#define LQ074_PARAMETER_LOAD(name, kind, flag, group, field, def) LQ074_BLOCK_LOAD(group, field)
VEKS_VARIABLE_BLOCK(ParameterBlock, Lq074Module, LQ074_PARAMETER_VARIABLES, LQ074_PARAMETER_FIELD,
                    LQ074_PARAMETER_SAVE, LQ074_PARAMETER_LOAD)

// The year's tax value unit as the legal values give it, kept per run and year.
struct UvtBlock {
  double value = 0;
};

}  // namespace

void Lq074Module::readParameters() {
  takeBlock<ParameterBlock>(*this, [&] {
#define LQ074_READ(name, kind, flag, group, field, def) take(group.field, var(name, kind, flag));
    LQ074_PARAMETER_VARIABLES(LQ074_READ)
#undef LQ074_READ
#define LQ074_DEFAULT(name, kind, flag, group, field, def) applyDefault(group.field, def);
    LQ074_PARAMETER_VARIABLES(LQ074_DEFAULT)
#undef LQ074_DEFAULT
  });
}

void Lq074Module::PROCESONORMAL() {
  // 1. The share of labour income that stays taxable.
  w_Base_V_d = 0;
  LOC.PORCMAXSAL = 1;
  LOC.TOTALDEDUC = 0;
  if (PRF.PRC_DED > 0) LOC.PORCMAXSAL = 1 - PRF.PRC_DED / 100;

  // 2-3. The variables and their four defaults.
  readParameters();

  // 4. The year's tax value unit. Without it nothing is computed.
  static thread_local veks::VariableBlockMemo<UvtBlock> uvt;
  if (const UvtBlock* kept = uvt.find(GLO.ANO.raw())) {
    TBC.VLRUVT = kept->value;
  } else {
    const veks::VariableBlockMemo<UvtBlock>::Reading reading;
    TBC.VLRUVT = rt::toNumber(veks::LEERESSO_P(GLO.ANO, "UVT", 1, 0));
    uvt.keep(GLO.ANO.raw(), reading, {TBC.VLRUVT});
  }
  if (!(TBC.VLRUVT > 0)) {
    TBC.VLRUVT = 0;
    data::trace("   Tabla ESSO ValorUVT No encontrado , para el AÑO " + GLO.ANO.trim());
    uvtMissing_ = true;
    noteUvtMissing();
    return;
  }

  // 5.
  LOC.DIAVAC = 0;
  FinMesact_n = 0;
  Fact_d = veks::O_FACTOR(EMP.JORNADA);

  // 6-11.
  monthFigures();

  debug([&] {
    return "   VLRUVT " + rt::numberText(TBC.VLRUVT) + " Fact$ " + rt::numberText(Fact_d) +
           " FinMesact# " + std::to_string(FinMesact_n) + " wIndMns# " +
           std::to_string(wIndMns_n) + " wFinMes# " + std::to_string(wFinMes_n) + " wHrsTtl$ " +
           rt::numberText(wHrsTtl_d) + " wHrsMes$ " + rt::numberText(wHrsMes_d) +
           " LOC:FFINACU " + rt::formatDate(LOC.FFINACU, "@D6");
  });

  // 12. The vacation of the month, then the base; a gross-up starts its rounds from the hours
  // the base first started from.
  BUSCARVACMES();
  flowHrsPgd_ = wHrsPgd_d;
  flowHrsMes_ = wHrsMes_d;
  flowRan_ = true;
  CONTINUA_PROCESONORMAL();
}

void Lq074Module::noteUvtMissing() {
  // Nothing is withheld: the run's report lists the concept as not liquidated, with the reason
  // and the employees it reached, for the clerk to load the year's value (the trace row alone
  // left a run without withholding ending as done, its report silent).
  data::noteConceptNotLiquidated(ownConcept(),
                                 "no UVT for " + GLO.ANO.trim() + " in the legal values",
                                 EMP.EMPLEADO.raw());
}

void Lq074Module::monthFigures() {
  // 6. Procedure 2 may take its own surcharge, legal-premium and ordinary groupings.
  if (code(TBC.MNJSOBDIF.raw()) == "S" && procedure("2")) {
    GRPPRF.GRV_SBR = GRPPRF.GRV_SBR2;
    GRPPRF.GRV_LEG = GRPPRF.GRV_LEG2;
    if (!GRPPRF.GRV_ORD2.blank()) GRPPRF.GRV_ORD = GRPPRF.GRV_ORD2;
  }

  // 7-8. The month's figures are wanted now.
  if (procedure("1") || GLO.W_VAC == 2 || conper_n > 0) FinMesact_n = 1;
  if (procedure("2")) {
    TBC.FINMESP2 = var("FinMesP2");
    if (code(TBC.FINMESP2.raw()) == "S") FinMesact_n = 1;
  }

  // 9. One period's hours; the earlier periods are summed up to the period start.
  wFinMes_n = 0;
  GLO.PRDMES = 0;
  wHrsTtl_d = hours(TNM.DIAS_P * TNM.HRS_DIA);
  wHrsMes_d = wHrsTtl_d;
  LOC.FFINACU = GLO.F_INICIAL;
  alias.FFINACU = LOC.FFINACU;

  // 10-11. The month indicators.
  const std::string pm1ps2 = code(TBC.PM1PS2.raw());
  if (pm1ps2 == "A" || pm1ps2 == "U" || pm1ps2 == "T") {
    if (FinMesact_n == 1) PRDMESACT();
    if (code(TBC.MNJPM1PS3.raw()) == "S" && GLO.F_F != GLO.F_FINAL) TBC.PM1PS3 = "C";
  }
  if (code(TBC.BUSCAMES.raw()) == "S") {
    PRDMESACT();
  } else if (monthOnTheDefaults()) {
    // A period shorter than the month, left to the defaults, is withheld on the month's labour
    // payments together (E.T. art. 385 and 386 withhold on the payments of the month): the
    // month's earlier periods count with this one and what they withheld is taken off, as
    // "BuscaMes" "S" has it. What they paid is summed over the same days as what they withheld,
    // the whole month (the accumulations of this very period never count, so a closed period
    // run again does not count itself twice): summed only up to this period's start, a first
    // half closed with a pay day after it was left out of the income while its withholding was
    // still taken off, and refunded (194,649 given back where the month owed 649,383 more).
    // Looked up alone, every half-month stood for a month of its own and fell in the table's
    // lower brackets (4,000,000 a half-month withheld nothing where the month owes 194,649).
    wIndMns_n = 1;
    PRDMESACT();
    LOC.FFINACU = GLO.F_F;
    alias.FFINACU = LOC.FFINACU;
  }
}

bool Lq074Module::monthOnTheDefaults() {
  if (lq74a_ || TNM.DIAS_P >= 30) return false;
  if (!TBC.BUSCAMES.blank() || !TBC.PM1PS2.blank() || !TBC.PM1PS1.blank()) return false;
  if (!GRPPRF.CPT_RFT.blank()) return true;
  // Without the grouping of the withholding concepts what the month's earlier periods withheld
  // cannot be taken off, and the month's whole withholding would be withheld again: the period
  // is withheld on its own, and the trace says why. The run's report says it too, among the
  // concepts liquidated with a notice: the month may be withheld less than the law's table
  // gives, and a clerk reads the report, not the trace.
  data::trace("   Retencion del periodo sin el mes: Falta Agrupacion de Ref.Fuente en variable "
              "Cpt_Rft EMP:EMPLEADO " +
              employee() + " Concepto " + conceptCode());
  data::noteConceptLiquidatedWithNotice(
      ownConcept(),
      "withheld on the period alone, not on the month's pay (no \"Cpt_Rft\" grouping to take "
      "off what the month withheld)",
      EMP.EMPLEADO.raw());
  return false;
}

void Lq074Module::PRDMESACT() {
  // 1-3. The hours of the month are counted up to this period.
  if (TBC.PM1PS2.trim() == "A" && GLO.F_I < GLO.F_INICIAL) wIndMns_n = 1;
  if (TBC.PM1PS2.trim() == "U" && GLO.F_F == GLO.F_FINAL) wIndMns_n = 1;
  if (FinMesact_n == 1) wIndMns_n = 1;
  // 4. The hours of the month up to and including this period.
  if (wIndMns_n != 0) wHrsMes_d = hours(TNM.DIAS_P * GLO.PRDACT * TNM.HRS_DIA);
  // 5-6.
  if (GLO.F_F == GLO.F_FINAL) wFinMes_n = 1;
  if (code(TBC.BUSCAMES.raw()) == "S") {
    LOC.FFINACU = GLO.F_F;
    alias.FFINACU = LOC.FFINACU;
  }
  // 7.
  const std::string byMonth = code(TBC.VARALMES.raw());
  if (byMonth == "PC") {
    const double periods = rt::roundTo(rt::decDiv(GLO.F_F - GLO.F_I + 1, TNM.DIAS_P), 1);
    LOC.PRDMES = periods > 0 ? static_cast<std::int32_t>(periods) : 1;
    LOC.PRDACT = GLO.PRDACT;
  } else if (byMonth == "MC") {
    if (wFinMes_n == 1 && wHrsMes_d != TNM.HORS_POR_MES) wHrsMes_d = hours(TNM.HORS_POR_MES);
  }
}

}  // namespace tobra::concepts::lq074_detail
