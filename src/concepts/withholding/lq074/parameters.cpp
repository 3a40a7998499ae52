// LQ074: the parameters of the calculation. The concept variables that shape the base and the
// rate step, their defaults, the year's tax value unit, the hours of one period and of the month
// and the month indicators; then the vacation of the month and the base flow.
#include <string>

#include "concepts/withholding/lq074/lq074_module.h"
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

std::string code(std::string_view s) { return rt::upper(rt::rtrimView(s)); }

// A worker-variable number of the profile group (16 bits, as the runtime assigns it).
std::int16_t shortNumber(std::int32_t v) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(v)));
}

}  // namespace

void Lq074Module::readParameters() {
  // Period, hours and vacation.
  TBC.VACENBASE = var("VacenBase");
  TBC.CPTVAC = var("CptVac");
  TBC.INDVAC = var("IndVac");
  TBC.PM1PS1 = var("Pm1Ps1");
  TBC.PM1PS2 = var("Pm1Ps2");
  TBC.PM1PS3 = var("Pm1Ps3");
  TBC.PM1PS4 = var("Pm1Ps4");
  // A whole number of up to seven digits: a fraction is rounded away.
  TBC.VLR_2 = static_cast<std::int32_t>(rt::roundTo(realVar("Vlr_2"), 1));
  // Groupings and switches, in the order the concept keeps them.
  GRPPRF.GRV_BAS = var("Grv_Bas", "Ag");
  GRPPRF.GRV_ORD = var("Grv_Ord", "Ag", 1);
  GRPPRF.GRV_SBR = var("Grv_Sbr", "Ag");
  GRPPRF.GRV_EXT = var("Grv_Ext", "Ag");
  GRPPRF.GRV_LEG = var("Grv_Leg", "Ag");
  GRPPRF.DED_TOP = var("Ded_Top", "Ag");
  GRPPRF.DED_STP = var("Ded_STp", "Ag");
  TBC.TPPRCOBL = var("TpprcObl");
  TBC.TOPOBLPR = var("TopOblPr");
  TBC.BUSCAMES = var("BuscaMes");
  TBC.MNJTOPEXC = var("MnjTopExc");
  TBC.BASLIMAPOR = var("BasLimApor");
  TBC.BASEBASICO = var("BaseBasico");
  TBC.PROYBASTAB = var("ProyBasTab");
  TBC.HRSPAGIGMES = var("HrsPagIgMes");
  TBC.CTROLTIKET = var("CtrolTiket");
  TBC.VARALMES = var("VarAlMes");
  TBC.FACT_PRES = var("Fact_Pres");
  TBC.PROYMES = var("ProyMes");
  TBC.PROYRET = var("ProyRet");
  GRPPRF.GRV_SBR2 = var("Grv_Sbr2", "Ag");
  TBC.MNJSOBDIF = var("MnjSobDif");
  TBC.AGRUP_CPT_SL = var("Agrup_Cpt_Sl");
  GRPPRF.GRV_LEG2 = var("Grv_Leg2");
  GRPPRF.VARIBSLDOBL = var("Prf:VaribSldObl");
  TBC.MNJPM1PS3 = var("MnjPm1Ps3");
  TBC.AGRUP_CPT_SAL = var("Agrup_Cpt_Sal");
  TBC.SINVARIABLES = var("Sinvariables");
  GRPPRF.VRB_DEP = shortNumber(longVar("PRF:Vrb_Dep"));
  TBC.TOPDED = realVar("TopDed");
  TBC.TIPDED = var("TipDed");
  TBC.AGRUP_CPT_DED = var("Agrup_Cpt_Ded");
  TBC.GRAB_DED = var("Grab_Ded");
  GRPPRF.DED_TOP2 = var("Ded_Top2", "Ag");
  GRPPRF.GRV_ORD2 = var("Grv_Ord2", "Ag", 1);
  TBC.BUSHRSBAS = var("BusHrsBas", "Ag", 1);
  TBC.OTRABASPROC1 = var("OtraBasProc1", "Ag", 1);
  TBC.AGRUPOTRABAS = var("AGrupOtraBas", "Ag", 1);
  TBC.RENTAEXC = var("RentaExc", "Ag", 1);
  TBC.PROYDEDCTOP = var("ProyDedCTop", "Ag", 1);
  TBC.REVMEFT = var("RevMeft", "Ag", 1);
  GRPPRF.DED_APV = var("Ded_APV", "Ag", 1);
  GRPPRF.PRC_APV = realVar("Prc_APV", "Ag", 1);
  TBC.TOPDEDAPV = realVar("TopDedAPV");
  TBC.MNJAPVOBL = var("MnjAPVObl");
  GRPPRF.VRB_ICETEX = shortNumber(longVar("PRF:Vrb_Icetex"));
  TBC.GRAB_EXENTO = var("Grab_Exento");
  TBC.GRAB_DEDF = var("Grab_DedF");
  TBC.AGRUP_CPT_DEDAPV = var("Agrup_Cpt_DedAPV");
  TBC.GRAB_DEDAPV = var("Grab_DedAPV");
  GRPPRF.VRB_INVEST = shortNumber(longVar("PRF:Vrb_Invest"));
  TBC.GRAB_DEVDEDF = var("Grab_DevDedF");
  TBC.AGRUP_CPT_APORT = var("Agrup_Cpt_Aport");
  TBC.GRAB_DEVEXEN = var("Grab_DevExen");
  TBC.REVISARDEVTOP = var("RevisarDevTop");
}

void Lq074Module::PROCESONORMAL() {
  // 1. The share of labour income that stays taxable.
  w_Base_V_d = 0;
  LOC.PORCMAXSAL = 1;
  LOC.TOTALDEDUC = 0;
  if (PRF.PRC_DED > 0) LOC.PORCMAXSAL = 1 - PRF.PRC_DED / 100;

  // 2-3. The variables and their four defaults.
  readParameters();
  if (TBC.MNJAPVOBL.blank()) TBC.MNJAPVOBL = "S";
  if (GRPPRF.PRC_APV <= 0) GRPPRF.PRC_APV = 25;
  if (TBC.TIPDED.blank()) TBC.TIPDED = "M";
  if (TBC.MNJTOPEXC.blank()) TBC.MNJTOPEXC = "S";

  // 4. The year's tax value unit. Without it nothing is computed.
  TBC.VLRUVT = rt::toNumber(veks::LEERESSO_P(GLO.ANO, "UVT", 1, 0));
  if (!(TBC.VLRUVT > 0)) {
    TBC.VLRUVT = 0;
    data::trace("   Tabla ESSO ValorUVT No encontrado , para el AÑO " + GLO.ANO.trim());
    uvtMissing_ = true;
    return;
  }

  // 5.
  LOC.DIAVAC = 0;
  FinMesact_n = 0;
  Fact_d = veks::O_FACTOR(EMP.JORNADA);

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
  wHrsTtl_d = TNM.DIAS_P * TNM.HRS_DIA;
  wHrsMes_d = wHrsTtl_d;
  LOC.FFINACU = GLO.F_INICIAL;
  alias.FFINACU = LOC.FFINACU;

  // 10-11. The month indicators.
  const std::string pm1ps2 = code(TBC.PM1PS2.raw());
  if (pm1ps2 == "A" || pm1ps2 == "U" || pm1ps2 == "T") {
    if (FinMesact_n == 1) PRDMESACT();
    if (code(TBC.MNJPM1PS3.raw()) == "S" && GLO.F_F != GLO.F_FINAL) TBC.PM1PS3 = "C";
  }
  if (code(TBC.BUSCAMES.raw()) == "S") PRDMESACT();

  debug([&] {
    return "   VLRUVT " + rt::numberText(TBC.VLRUVT) + " Fact$ " + rt::numberText(Fact_d) +
           " FinMesact# " + std::to_string(FinMesact_n) + " wIndMns# " +
           std::to_string(wIndMns_n) + " wFinMes# " + std::to_string(wFinMes_n) + " wHrsTtl$ " +
           rt::numberText(wHrsTtl_d) + " wHrsMes$ " + rt::numberText(wHrsMes_d) +
           " LOC:FFINACU " + rt::formatDate(LOC.FFINACU, "@D6");
  });

  // 12.
  BUSCARVACMES();
  CONTINUA_PROCESONORMAL();
}

void Lq074Module::PRDMESACT() {
  // 1-3. The hours of the month are counted up to this period.
  if (TBC.PM1PS2.trim() == "A" && GLO.F_I < GLO.F_INICIAL) wIndMns_n = 1;
  if (TBC.PM1PS2.trim() == "U" && GLO.F_F == GLO.F_FINAL) wIndMns_n = 1;
  if (FinMesact_n == 1) wIndMns_n = 1;
  // 4. The hours of the month up to and including this period.
  if (wIndMns_n != 0) wHrsMes_d = TNM.DIAS_P * GLO.PRDACT * TNM.HRS_DIA;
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
    if (wFinMes_n == 1 && wHrsMes_d != TNM.HORS_POR_MES) wHrsMes_d = TNM.HORS_POR_MES;
  }
}

}  // namespace tobra::concepts::lq074_detail
