// LQ002, per-cost-centre liquidation: the walk over the concept's novelties, the valuation of
// one novelty into the group registers (with its labour rate and its day rules), the split at a
// salary change, the hourly basis of the occupation's salary scale and the valuation and
// posting of one group.
#include <algorithm>
#include <string>

#include "concepts/salary/lq002/lq002_module.h"
#include "platform/data/errors.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/novelties.h"
#include "platform/data/tables/occupations.h"
#include "platform/data/tables/payroll.h"
#include "platform/veks/lookups.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts::lq002_detail {

using rt::eqCode;
using rt::numberText;
using veks::FNSQLFMT;

bool Lq002Module::groupKeyDiffers() const {
  const TBN_Entry& n = GLO.TAB_N;
  return !(n.CCOSTO == GLO.W_CCOSTO) || !(n.N_PRESTAMO == GLO.TBW.N_Prestamo) ||
         !(n.LABOR == LOC.LABOR);
}

void Lq002Module::takeGroupKey() {
  GLO.W_CCOSTO = GLO.TAB_N.CCOSTO.raw();
  GLO.TBW.N_Prestamo = GLO.TAB_N.N_PRESTAMO.raw();
  LOC.LABOR = GLO.TAB_N.LABOR.raw();
}

double Lq002Module::noveltyDate(const TBN_Entry& n) const {
  return rt::trim(TBC.REVF_NOVEDAD.raw()) == "S" ? n.F_NOVEDAD : n.F_P_LIQ;
}

// Both paths place a novelty against the salary change by one rule: "A" prices every hour at
// the basis before the change; "I" counts the change day as before; every other code counts the
// change day as after (the date from which the new salary holds). Without a change date
// nothing is before it.
bool Lq002Module::beforeChange(double fNovedad) const {
  const std::string code = rt::upper(rt::trim(TBC.FCAMBIO.raw()));
  if (code == "A") return true;
  if (Xw_F_Cambio_d <= 0) return false;
  if (code == "I") return fNovedad <= Xw_F_Cambio_d;
  return fNovedad < Xw_F_Cambio_d;
}

// The shift surcharge weighs the novelty whose own shift earns it, at 1 + Vlr_1 / Vlr_2
// (Vlr_2 of 0 or less counts as 100), on the payment factor as the concept has it: the factor
// itself is never raised, so later novelties and groups are not affected.
double Lq002Module::shiftSurcharge(const TBN_Entry& n) const {
  if (!(TBC.PM1PS1 == "I") || !(n.TURNO == TBC.TURNO)) return 0.0;
  const double den = TBC.VLR_2 <= 0 ? 100.0 : TBC.VLR_2;
  return rt::decDiv(TBC.VLR_1, den);
}

double Lq002Module::shiftFactor(const TBN_Entry& n) const {
  return WFCTPAG_d * (1 + shiftSurcharge(n));
}

void Lq002Module::LIQUIDA_NVN() {
  const std::size_t last =
      std::min<std::size_t>(GLO.N_NVN > 0 ? static_cast<std::size_t>(GLO.N_NVN) : 0,
                            GLO.TAB_N.records());
  laborValue_ = 0;
  std::size_t pos = GLO.TAB_N.pointer();
  if (pos == 0) return;
  while (pos <= last) {
    VALORIZA();
    ++pos;
    const bool beyond = pos > last;
    if (!beyond) GLO.TAB_N.get(pos);
    const bool otherConcept =
        !beyond && !rt::eqTrim(rt::trim(GLO.TAB_N.CONCEPTO.raw()), conceptCode_);
    if (otherConcept || beyond || groupKeyDiffers()) LIQ_CCOSTO();
    if (otherConcept || beyond) break;
  }
}

void Lq002Module::VALORIZA() {
  TBN_Entry& n = GLO.TAB_N;
  // 1-2.
  if (!rt::eqTrim(rt::trim(n.CONCEPTO.raw()), conceptCode_)) return;
  if (n.OPERACION == "3") return;
  if (groupKeyDiffers()) return;
  if (!(TBC.PROCNEG == "S") && n.HORAS <= 0 && n.VALOR <= 0) return;
  // 3.
  novHours_ = n.HORAS;
  novValue_ = n.VALOR;
  CALCULABOR();
  // 4. The absences on the novelty's days may take hours and value off it.
  if (TBC.PM1PS2 == "R") BUSCARAUSPRD();
  n.HORAS = novHours_;
  n.VALOR = novValue_;

  // The shift surcharge's extra hours (see shiftFactor), priced with the group at the basis of
  // the novelty's side of the change and never posted as hours.
  const double surchargeHours = novHours_ * shiftSurcharge(n);

  // The movement of the group carries its last novelty's dates, base and percentages.
  groupNovelty_ = n;
  groupHasNovelty_ = true;

  // 5.
  if (novValue_ > 0) {
    W_HRS_d += novHours_;
    W_VLR_d += novValue_;
  } else if (Xw_F_Cambio_d <= 0) {
    W_HRS2_d += novHours_;
    surchargeHrsAct_ += surchargeHours;
  } else {
    TIPO_CAMBIO(novHours_, surchargeHours);
  }
}

void Lq002Module::TIPO_CAMBIO(double hours, double surchargeHours) {
  if (beforeChange(noveltyDate(GLO.TAB_N))) {
    GLO.W_HRS_BASA += hours;
    surchargeHrsAnt_ += surchargeHours;
  } else {
    GLO.W_HRS_BASD += hours;
    surchargeHrsAct_ += surchargeHours;
  }
}

void Lq002Module::CALCULABOR() {
  // 1.
  TBC.CALCULABOR = var("CalcuLabor");
  TBC.LABPORSALHRS = var("LabPorSalHrs");
  if (rt::upper(TBC.CALCULABOR.raw()) != "S") return;
  // 2. The labour rates are kept only when the company configures its labour table.
  TBC.LABORTGE = veks::LEERVSV("Tge:Labor");
  if (TBC.LABORTGE.blank()) return;
  // 3.
  TBC.VALORTGE = 0;
  TBC.VALORTGE = veks::VERTGE("Tge:Labor", GLO.TAB_N.LABOR.raw(), "Tge:LabValor");
  if (TBC.VALORTGE <= 0) return;
  // 4-5.
  VALOR_d = novHours_ * TBC.VALORTGE;
  if (eqCode(TBC.LABPORSALHRS.raw(), "S")) VALOR_d = VALOR_d * salHAct();
  laborValue_ += VALOR_d;
  debug(" CALCULABOR Labor " + GLO.TAB_N.LABOR.str() + " Tarifa " + numberText(TBC.VALORTGE) +
        " Horas " + numberText(novHours_) + " VALOR$ " + numberText(VALOR_d));
}

void Lq002Module::LIQ_CCOSTO() {
  // 1.
  const double savedAct = W_SALHACT_d;
  const double savedAnt = w_SalH_Ant_d;
  BUSCARSALOFI();
  // The walk has already fetched the novelty after the group; while the group is posted the
  // buffer holds the group's own last novelty, whose dates, base and percentages the movement
  // writer takes (never another group's or another concept's).
  const TBN_Entry next = GLO.TAB_N.buffer();
  if (groupHasNovelty_) GLO.TAB_N.buffer() = groupNovelty_;

  // 2.
  GLO.W_VLR_LIQ = ((GLO.W_HRS_BASA + surchargeHrsAnt_) * w_SalH_Ant_d +
                   (GLO.W_HRS_BASD + W_HRS2_d + surchargeHrsAct_) * W_SALHACT_d) *
                      WFCTPAG_d * LOC.FACTOR +
                  W_VLR_d;
  GLO.W_HRS_LIQ = GLO.W_HRS_BASA + GLO.W_HRS_BASD + W_HRS_d + W_HRS2_d;
  // 3. "BH": the method's own value and hours. A method that could not reach the grouping's
  // hours leaves no value to post (its base alone is an hourly amount, not the concept's value).
  if (rt::upper(rt::trim(TBC.PROMEDIO.raw())) == "BH") {
    GLO.W_VLR_LIQ = baseByHoursValued_ ? TBC.BASE : 0.0;
    GLO.W_HRS_LIQ = W_BASE_H_d;
  }
  // 4.
  if (rt::upper(TBC.CALCULABOR.raw()) == "S") {
    GLO.W_VLR_LIQ = laborValue_;
    GLO.W_HRS_LIQ = W_HRS_d + W_HRS2_d;
  }
  // 5.
  debug("Horas Antes " + numberText(GLO.W_HRS_BASA) + " Horas Despues " +
        numberText(GLO.W_HRS_BASD) + " Horas a Liquidar " + numberText(GLO.W_HRS_LIQ) +
        " W_VLR$ " + numberText(W_VLR_d) + "     Fecha Cambio " +
        rt::dayText(static_cast<Day>(Xw_F_Cambio_d)) + " Fcambio " + TBC.FCAMBIO.str() +
        "     Valor Liquidado  " + numberText(GLO.W_VLR_LIQ) + " Salario Hora " +
        numberText(W_SALHACT_d) + " Factor de Pago " + numberText(WFCTPAG_d) +
        " factor adicional " + numberText(LOC.FACTOR) + " w_Hrs$ " + numberText(W_HRS_d) +
        " w_Hrs2$ " + numberText(W_HRS2_d));

  // 6.
  TOPE_();
  GLO.MLQBASE = 0;
  groupProrated_ = false;
  if (GLO.W_VLR_LIQ > 0) MVTLIQ();
  FLEXIBLE();
  GLO.TAB_N.buffer() = next;
  groupHasNovelty_ = false;

  // 7.
  W_HRS_d = W_HRS2_d = W_VLR_d = 0;
  GLO.W_HRS_BASA = GLO.W_HRS_BASD = 0;
  surchargeHrsAnt_ = surchargeHrsAct_ = 0;
  laborValue_ = 0;
  VALOR_d = 0;
  takeGroupKey();
  // 8.
  W_SALHACT_d = savedAct;
  w_SalH_Ant_d = savedAnt;
}

void Lq002Module::BUSCARSALOFI() {
  // 1.
  const std::string code = rt::upper(rt::trim(TBC.SALOFICIO.raw()));
  if (code.empty() || code == "N") return;
  // 2. The group's first novelty row that names an occupation decides.
  const std::string statement =
      "SELECT * FROM NVN  WHERE NVN.TIPO_NOM = " + FNSQLFMT(GLO.TIPO_NOM) + "  AND " +
      "NVN.CLASE_NOM = " + FNSQLFMT(GLO.CLASE_NOM) + "  AND " + "NVN.ANO = " +
      FNSQLFMT(GLO.ANO) + "  AND " + "NVN.MES = " + FNSQLFMT(GLO.MES) + "  AND " +
      "NVN.PERIODO = " + FNSQLFMT(GLO.PRD) + "  AND " + "NVN.EMPLEADO = " +
      FNSQLFMT(EMP.EMPLEADO) + "  AND " + "NVN.CONCEPTO  = " + FNSQLFMT(conceptCode_) +
      "  AND " + "NVN.CCOSTO  = " + FNSQLFMT(GLO.W_CCOSTO) + "  AND " + "NVN.OPERACION <> " +
      FNSQLFMT("5") + " ORDER BY NVN.OFICIO";
  debug(statement + " nvn  ");
  // The procedure's own cursor: the run's NVN buffer does not move.
  static thread_local NVN_Table cursor;
  const auto refused = [&](const char* what) {
    statementFailed(what, statement,
                    data::errorText() + " " + data::fileError() + " " + statement);
  };
  // 3.
  if (cursor.sql(statement) != data::kNoError) {
    refused("BUSCARSALOFI ERROR LEYENDO NVN");
    return;
  }
  // 4.
  const int rc = cursor.next();
  if (rc == data::kNoCurrentRecord) return;
  if (rc != data::kNoError) {
    refused("BUSCARSALOFI ERROR LEYENDO NVN");
    return;
  }
  // 5. The occupation and its scale row for the employee.
  OFI.clear();
  OFI.OFICIO = cursor.OFICIO;
  const int occupation = OFI.get(OFI.OFILLAVE);
  if (occupation == data::kRecordNotFound) {
    OFI.clear();
  } else if (occupation != data::kNoError) {
    refused("BUSCARSALOFI ERROR LEYENDO OFI");
    return;
  }
  OSA.clear();
  OSA.OFICIO = cursor.OFICIO;
  if (rt::upper(rt::trim(OFI.INDICEOSA.raw())) == "REL_SINDICAL") OSA.DATOINDICE = EMP.REL_SINDICAL;
  const int scale = OSA.get(OSA.OSALLAVE);
  if (scale == data::kRecordNotFound) return;
  if (scale != data::kNoError) {
    refused("BUSCARSALOFI ERROR LEYENDO OSA");
    return;
  }
  // 6. A payroll type without hours a month has no hourly salary of the scale: the group keeps
  // its basis.
  if (OSA.SAL_MES > 0 && TNM.HORS_POR_MES > 0) W_SALHACT_d = OSA.SAL_MES / TNM.HORS_POR_MES;
  debug(" BUSCARSALOFI Oficio " + OSA.OFICIO.str() + " OSA:SAL_MES " + numberText(OSA.SAL_MES) +
        " Salario Hora " + numberText(W_SALHACT_d));
}

}  // namespace tobra::concepts::lq002_detail
