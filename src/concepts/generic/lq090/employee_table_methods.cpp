// LQ090's methods on a datum of the employee and on the legal rate tables: the novelty value of
// the concept's grouping (written AC below) times the employee's datum (EMV), a value of the
// rate-table row of that datum (TIMP), a rate table of two levels on two employee variables
// (TIM2), the novelty value times the percentage of the employee's seniority bracket (TAG) and
// the monthly salary times the percentage of the row of that salary counted in legal minimum
// salaries (TIC). None of them gives hours.
//
// The employee's datum is an employee variable (EMV) or, with "TipVar" "DTR", the value that the
// structure-variable table (VGSD) keeps for the employee's value of an organisation index.
#include <array>
#include <string>

#include "concepts/common/own_seniority.h"
#include "concepts/generic/lq090/lq090_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/employee_vars.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/rates.h"
#include "platform/data/tables/seniority.h"
#include "platform/data/tables/structure_values.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/novelties.h"
#include "platform/veks/rates.h"
#include "platform/veks/read_failures.h"
#include "platform/veks/seniority.h"

namespace tobra::concepts::lq090_detail {

using rt::numberText;

namespace {

const std::string& AC(const GRPTBC& tbc) { return tbc.text(F::AGRUP_CPT_AC); }

// The organisation indexes an employee's datum may depend on, and the employee's field that
// holds the employee's value of each, in the order they are compared.
struct StructureIndex {
  const char* name;  // upper case, as the configured index is compared
  std::string (*value)();
};

const std::array<StructureIndex, 18>& structureIndexes() {
  static const std::array<StructureIndex, 18> table{{
      {"AREA", [] { return EMP.AREA.trim(); }},
      {"CCOSTO", [] { return EMP.CCOSTO.trim(); }},
      {"CLASEEMPLEADO", [] { return EMP.CLASE_EMP.trim(); }},
      {"CONTRATOTRABAJO", [] { return EMP.TP_CONTR.trim(); }},
      {"DEPTO", [] { return EMP.DPTO.trim(); }},
      {"DIVISION", [] { return EMP.DIVISION.trim(); }},
      {"GRUPO", [] { return EMP.GRUPO.trim(); }},
      {"NIVEL", [] { return EMP.NIVEL.trim(); }},
      {"OFICIO", [] { return EMP.OFICIO.trim(); }},
      {"PRODUCTO", [] { return EMP.PRODUCTO.trim(); }},
      {"PROYECTO", [] { return EMP.PROYECTO.trim(); }},
      {"RELACIONLABORAL", [] { return EMP.REL_LABORAL.trim(); }},
      {"RELACIONSINDICAL", [] { return EMP.REL_SINDICAL.trim(); }},
      {"SECCION", [] { return EMP.SECCION.trim(); }},
      {"SUBDIVISION", [] { return EMP.SUBDIVISION.trim(); }},
      {"SUBGRUPO", [] { return EMP.SUBGRUPO.trim(); }},
      {"SUCURSAL", [] { return EMP.SUC_CIA.trim(); }},
      {"UBICACION", [] { return EMP.UBICACION.trim(); }},
  }};
  return table;
}

}  // namespace

void Lq090Module::readDatumDivisor() {
  // The divisor of the employee's datum, as written ("FACTOR" 100 turns 150 into 1.5).
  TBC.read(F::FACTORD, "FACTOR", Scale::Plain);
  if (!(TBC.number(F::FACTORD) > 0)) TBC.setNumber(F::FACTORD, 1);
}

std::optional<std::string> Lq090Module::employeeVariable(const std::string& variable) {
  EMV.clear();
  EMV.EMPLEADO = EMP.EMPLEADO.raw();
  EMV.VARIABLE_ = variable;
  const int rc = EMV.get(EMV.EMVLLAVE);
  if (rc == data::kNoError) return EMV.DATO.raw();
  // A variable the employee does not have is no datum; one that cannot be read is a failed read.
  if (rc != data::kRecordNotFound) {
    veks::traceReadError("LQ090", "EMV", rc);
    guard.readFailed();
  }
  EMV.clear();
  return std::nullopt;
}

void Lq090Module::BUSCAR_ESTR() {
  const std::string index = rt::upper(TBC.trimmed(F::INDICE));
  if (index.empty()) return;
  for (const StructureIndex& s : structureIndexes()) {
    if (index != s.name) continue;
    TBC.setText(F::CODIGOIND, s.value());
    return;
  }
}

void Lq090Module::LEERVAR() {
  // 1.
  LOC.DATO_EMV = 0;
  // 2. An employee variable.
  if (rt::upper(TBC.trimmed(F::TIPVAR)) != "DTR") {
    TBC.read(F::VAREMV);
    const auto datum = employeeVariable(TBC.trimmed(F::VAREMV));
    LOC.DATO_EMV = rt::toNumber(rt::trim(datum.value_or(""))) / TBC.number(F::FACTORD);
    debug([&] {
      return " LQ090 LEERVAR EMV " + TBC.trimmed(F::VAREMV) + " Dato " + numberText(LOC.DATO_EMV);
    });
    return;
  }
  // 3. The value kept for the employee's value of an organisation index.
  TBC.read(F::VAREMV, "VarDTR");
  TBC.read(F::INDICE, "Indice");
  BUSCAR_ESTR();
  if (TBC.blank(F::CODIGOIND)) {
    debug([&] {
      return " LQ090 LEERVAR Indice " + TBC.trimmed(F::INDICE) + " sin valor para el empleado";
    });
    return;
  }
  VGSD.clear();
  VGSD.IDENTIFICADOR = TBC.trimmed(F::CODIGOIND);
  VGSD.USO = TBC.trimmed(F::INDICE);
  VGSD.IDVARIABLE = TBC.trimmed(F::VAREMV);
  VGSD.COMPLEMENTO = "";
  const int rc = VGSD.get(VGSD.VGSDIDENTIFICADOR);
  if (rc != data::kNoError) {
    if (rc != data::kRecordNotFound) {
      veks::traceReadError("LQ090", "VGSD", rc);
      guard.readFailed();
    }
    VGSD.clear();
  }
  LOC.DATO_EMV = rt::toNumber(VGSD.DATO.trim()) / TBC.number(F::FACTORD);
  debug([&] {
    return " LQ090 LEERVAR VGSD " + TBC.trimmed(F::INDICE) + " " + TBC.trimmed(F::CODIGOIND) +
           " " + TBC.trimmed(F::VAREMV) + " Dato " + numberText(LOC.DATO_EMV);
  });
}

Outcome Lq090Module::base_EMV() {
  // 1.
  readDatumDivisor();
  TBC.read(F::TIPVAR);
  LEERVAR();
  if (!(LOC.DATO_EMV > 0)) return Outcome::End;
  // 2.
  W_VlrNVN_d = veks::O_BASENV(AC(TBC), EMP.EMPLEADO, 0);
  if (!(W_VlrNVN_d > 0)) return Outcome::End;
  // 3.
  W_VLR_d = W_VlrNVN_d * LOC.DATO_EMV;
  return Outcome::HandOn;
}

Outcome Lq090Module::base_TIMP() {
  // 1.
  readDatumDivisor();
  TBC.read(F::TIPVAR);
  LEERVAR();
  if (!(LOC.DATO_EMV > 0)) return Outcome::End;
  // 2-3. (The table class is read and tested by the look-up.)
  TBC.read(F::NROVARTIM);
  if (TBC.blank(F::NROVARTIM)) TBC.setText(F::NROVARTIM, "1");
  if (!tableRow(LOC.DATO_EMV)) return Outcome::End;
  // 4. Any other number leaves no base.
  const std::string which = TBC.trimmed(F::NROVARTIM);
  if (which == "1")
    W_VLR_d = TIM.VAR_IMP_01;
  else if (which == "2")
    W_VLR_d = TIM.VAR_IMP_02;
  else if (which == "3")
    W_VLR_d = TIM.VAR_IMP_03;
  else if (which == "4")
    W_VLR_d = TIM.VAR_IMP_04;
  debug([&] { return " LQ090 TIMP NroVarTim " + which + " valor " + numberText(W_VLR_d); });
  return Outcome::HandOn;
}

Outcome Lq090Module::base_TIM2() {
  // 1.
  TBC.read(F::VAREMV);
  TBC.read(F::VAREMV2);
  TBC.read(F::TABLAIMP);
  readDatumDivisor();
  if (TBC.blank(F::VAREMV) || TBC.blank(F::VAREMV2) || TBC.blank(F::TABLAIMP))
    return Outcome::End;
  // 2-3.
  const auto first = employeeVariable(TBC.trimmed(F::VAREMV));
  if (!first) return Outcome::End;
  LOC.DATO_EMV = rt::toNumber(rt::trim(*first)) / TBC.number(F::FACTORD);
  const auto second = employeeVariable(TBC.trimmed(F::VAREMV2));
  if (!second) return Outcome::End;
  LOC.DATO_EMV2 = rt::toNumber(rt::trim(*second)) / TBC.number(F::FACTORD);
  debug([&] {
    return " LQ090 TIM2 Datos " + numberText(LOC.DATO_EMV) + " y " + numberText(LOC.DATO_EMV2);
  });
  // 4.
  if (!(LOC.DATO_EMV > 0) || !(LOC.DATO_EMV2 > 0)) return Outcome::End;
  // 5. The first row names the table of the second level.
  if (!tableRow(LOC.DATO_EMV)) return Outcome::End;
  TBC.setText(F::TABLAIMP2, TIM.CAMPO_IMP_01.raw());
  if (TBC.blank(F::TABLAIMP2)) {
    debug([&] { return " LQ090 TIM2 fila sin tabla de segundo nivel"; });
    return Outcome::End;
  }
  // 6.
  if (veks::O_TABIMP(TBC.text(F::TABLAIMP2), LOC.DATO_EMV2) == 0) {
    debug([&] {
      return " LQ090 Tabla " + TBC.trimmed(F::TABLAIMP2) + " sin fila para " +
             numberText(LOC.DATO_EMV2);
    });
    return Outcome::End;
  }
  // 7.
  W_VLR_d = TIM.VAR_IMP_01;
  return Outcome::HandOn;
}

Outcome Lq090Module::base_TAG() {
  // 1.
  W_VlrNVN_d = veks::O_BASENV(AC(TBC), EMP.EMPLEADO, 0);
  if (!(W_VlrNVN_d > 0)) return Outcome::End;
  // 2. The concept's own seniority class holds for the rest of its liquidation; the run driver
  // puts the run's class back before the next concept.
  TBC.read(F::DIAS_ANTG);
  if (!(TBC.number(F::DIAS_ANTG) > 0)) TBC.setNumber(F::DIAS_ANTG, 360);
  TBC.read(F::TABLAANTG);
  if (!TBC.blank(F::TABLAANTG)) GLO.CLASE_ANTG = TBC.text(F::TABLAANTG);
  // 3.
  const auto FFINPER = static_cast<std::int32_t>(GLO.F_FINAL);
  const auto F_TABLA = static_cast<std::int32_t>(ownSeniority());
  if (rt::isBlank(GLO.CLASE_ANTG.raw())) return Outcome::End;
  // 4. A seniority without a bracket leaves the row cleared: a percentage of 0, no base.
  const std::uint8_t W_TANT = veks::O_TBANTG(
      FFINPER, F_TABLA, static_cast<std::int32_t>(rt::truncWhole(TBC.number(F::DIAS_ANTG))));
  // 5.
  TBC.setNumber(F::FACTORD, TAG.VAR_ANTG_01);
  W_VLR_d = W_VlrNVN_d * TBC.number(F::FACTORD) / 100;
  debug([&] {
    return " LQ090 TAG Clase " + GLO.CLASE_ANTG.trim() + " fila " + std::to_string(W_TANT) +
           " porcentaje " + numberText(TBC.number(F::FACTORD)) + " base " + numberText(W_VLR_d);
  });
  return Outcome::HandOn;
}

Outcome Lq090Module::base_TIC() {
  // 1. The run value of the grouping only decides whether the concept applies.
  TBC.read(F::TABLAIMP);
  const double runValue = veks::O_BASELQ(AC(TBC), EMP.EMPLEADO, 0, GLO.WSUMAJU);
  if (!(runValue > 0) || TBC.blank(F::TABLAIMP)) return Outcome::End;
  // 2.
  LOC.SALARIOMES = rt::roundTo(GLO.W_SALH_ACT * TNM.HORS_POR_MES, 1);
  if (!divisible(VSY.SAL_MIN_LEGA, "VSY:SAL_MIN_LEGA")) return Outcome::End;
  LOC.SALMIN = LOC.SALARIOMES / VSY.SAL_MIN_LEGA;
  // 3.
  if (!tableRow(LOC.SALMIN)) return Outcome::End;
  // 4.
  W_VLR_d = LOC.SALARIOMES * TIM.VAR_IMP_01 / 100;
  debug([&] {
    return " LQ090 TIC Salario " + numberText(LOC.SALARIOMES) + " en minimos " +
           numberText(LOC.SALMIN) + " porcentaje " + numberText(TIM.VAR_IMP_01);
  });
  if (!(W_VLR_d > 0)) return Outcome::End;
  return Outcome::HandOn;
}

}  // namespace tobra::concepts::lq090_detail
