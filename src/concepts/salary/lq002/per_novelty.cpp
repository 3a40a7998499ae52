// LQ002, per-novelty liquidation: every novelty of the concept becomes a movement of its own,
// with its own cost centre, reference number, dates and percentages. A novelty with a value is
// posted at that value; one with hours only is priced at the hourly basis of its side of the
// salary change, with the concept's payment factors.
#include <algorithm>
#include <string>

#include "concepts/salary/lq002/lq002_module.h"
#include "platform/data/tables/payroll.h"

namespace tobra::concepts::lq002_detail {

using rt::eqCode;
using rt::numberText;

namespace {

// The movement's percentage of a novelty that reports none: the concept factor above 1 in
// percent (1.35 gives 35), worked in decimal so the percentage is exact; 0 for a factor of 1 or
// less.
double percentageOfFactor(double factor) {
  const rt::Decimal p = (rt::Decimal::fromDouble(factor) - rt::Decimal::fromInt(1)) *
                        rt::Decimal::fromInt(100);
  return p.sign() > 0 ? p.toDouble() : 0.0;
}

}  // namespace

void Lq002Module::LIQUIDA_IND() {
  auto& table = GLO.TAB_N;
  TBN_Entry& buffer = table.buffer();
  const std::size_t last =
      std::min<std::size_t>(GLO.N_NVN > 0 ? static_cast<std::size_t>(GLO.N_NVN) : 0,
                            table.records());
  // The walk starts on the concept's first novelty, where LIQUIDA left the table.
  std::size_t I = table.pointer();
  if (I == 0) return;

  while (I <= last && rt::eqTrim(rt::trim(buffer.CONCEPTO.raw()), conceptCode_)) {
    // The novelty as it is posted: its own base, dates, times, percentages and marks. The
    // table's entry is never rewritten; the movement writer reads the buffer.
    TBN_Entry posted = buffer;
    debug(" **Inicia LIQUIDA_IND I# " + std::to_string(I) + " Horas " + numberText(posted.HORAS) +
          " Valor " + numberText(posted.VALOR) + " Labor " + posted.LABOR.str() + " F_Novedad " +
          rt::dayText(posted.F_NOVEDAD) + " F_P_Liq " + rt::dayText(posted.F_P_LIQ));

    // 1. Operation "3" adds nothing; nor does a novelty without hours and value (unless
    // "ProcNeg" is "S").
    const bool skip = posted.OPERACION == "3" ||
                      (!(TBC.PROCNEG == "S") && posted.HORAS <= 0 && posted.VALOR <= 0);
    if (!skip) {
      // 2. "LIQ:GRABA_FNVN": an empty start or end date takes the novelty's date, the
      // concept's first novelty included.
      if (rt::upper(TBC.GRABAFNVN.raw()) == "S" && posted.F_NOVEDAD > 0) {
        if (posted.FECHA_INICIO_DATE <= 0) {
          posted.FECHA_INICIO_DATE = posted.F_NOVEDAD;
          debug(" TBN:FECHA_INICIO_DATE sin dato y  TBN:F_Novedad con dato,TBN:F_Novedad "
                "asignado a TBN:FECHA_INICIO_DATE ");
        }
        if (posted.FECHA_FINAL_DATE <= 0) {
          posted.FECHA_FINAL_DATE = posted.F_NOVEDAD;
          debug(" TBN:FECHA_FINAL_DATE sin dato y  TBN:F_Novedad con dato,TBN:F_Novedad "
                "asignado a TBN:FECHA_FINAL_DATE ");
        }
      }
      // 3. The percentage of a novelty that reports none comes from the concept's factor.
      if (posted.PORCENTAJE <= 0 && GLO.TAB_C.Factor > 0)
        posted.PORCENTAJE = percentageOfFactor(GLO.TAB_C.Factor);

      // 5. Whether the fraction of an hour is paid.
      TBC.PAGFRACCION = var("PagFraccion");
      if (TBC.PAGFRACCION.blank()) TBC.PAGFRACCION = "S";

      // 6. Posting context.
      GLO.W_CCOSTO = posted.CCOSTO.raw();
      GLO.TBW.N_Prestamo = posted.N_PRESTAMO.raw();
      LOC.LABOR = posted.LABOR.raw();
      debug(" Por LIQUIDA_IND CONCEPTO I# " + conceptCode_ + " " + std::to_string(I) +
            " CCosto " + GLO.W_CCOSTO.str() + " Referencia " + GLO.TBW.N_Prestamo.str());

      // 10-11. The hourly basis the novelty's date selects: a novelty posted at its value keeps
      // the basis of its own date as the movement's base too. The shift surcharge raises this
      // novelty's factor only, when its own shift earns it.
      const double hours = posted.HORAS;
      const double whole = rt::truncWhole(hours);
      const double fraction = hours - whole;
      FNOVEDAD_d = noveltyDate(posted);
      LOC.SALARIOHRS = beforeChange(FNOVEDAD_d) ? w_SalH_Ant_d : W_SALHACT_d;
      debug(" --VALORIZAR HORAS RevF_novedad " + TBC.REVF_NOVEDAD.str() + " Fecha " +
            rt::dayText(static_cast<Day>(FNOVEDAD_d)) + " Fecha Cambio " +
            rt::dayText(static_cast<Day>(Xw_F_Cambio_d)) + " Fcambio " + TBC.FCAMBIO.str());
      debug(" --Salario Aplicar LOC:SALARIOHRS " + numberText(LOC.SALARIOHRS));
      if (posted.VALOR > 0) {
        GLO.W_VLR_LIQ = posted.VALOR;
      } else {
        const double factor = shiftFactor(posted) * LOC.FACTOR;
        GLO.W_VLR_LIQ = whole * LOC.SALARIOHRS * factor;
        if (rt::upper(rt::trim(TBC.PAGFRACCION.raw())) == "S" && fraction > 0)
          GLO.W_VLR_LIQ += fraction * LOC.SALARIOHRS * factor;
      }
      // 12. The hours are posted whole, the fraction included.
      GLO.W_HRS_LIQ = hours;

      // 13-14. The novelty being posted is the one in the buffer while its movement is written.
      buffer = posted;
      debug(" ANTES DE IR A GRABAR Horas " + numberText(GLO.W_HRS_LIQ) + " Valor " +
            numberText(GLO.W_VLR_LIQ));
      if (GLO.W_VLR_LIQ > 0) {
        GLO.MLQBASE = LOC.SALARIOHRS * TNM.HORS_POR_MES * Fact_d;
        MVTLIQ();
      }
      // 15. The buffer goes back to the walk's position.
      table.get(I);
      debug(" RECOMPONE Horas " + numberText(buffer.HORAS) + " Valor " + numberText(buffer.VALOR));
    }
    // 7, 17. The next novelty; the walk ends on the first novelty of another concept.
    ++I;
    if (I <= last) table.get(I);
  }
}

}  // namespace tobra::concepts::lq002_detail
