// The per-employee route: for one employee accepted by the continuation check it builds the
// working context every concept procedure reads (salary and hourly salary, previous salary,
// working-day factor, currency, benefit template, social-security enrolments, vacation spells,
// absences, incapacities, accruals and novelties), runs the concept loop and then restores the
// period values it changed.
#include <cmath>
#include <string>

#include "frame/module.h"
#include "frame/run_context.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/days.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/route_tables.h"
#include "platform/data/tables/salary.h"
#include "platform/data/tables/settings.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/runtime/ui.h"
#include "platform/veks/absences.h"
#include "platform/veks/bases.h"
#include "platform/veks/messages.h"
#include "platform/veks/currency.h"
#include "platform/veks/salary.h"
#include "platform/veks/settings.h"
#include "platform/veks/sql_literal.h"
#include "platform/veks/vacation.h"

namespace tobra::frame {

rt::Queue<QESE_Entry> QESE;
namespace {
ModuleQueueRegistration QESE_registration("QESE", [] { QESE.free(); });
}  // namespace

veks::GLOQVAC_Queue GLOQVAC;
namespace {
ModuleQueueRegistration GLOQVAC_registration("GLOQVAC", [] { GLOQVAC.free(); });
// The library's vacation-day counts use the run's spells when their caller passes none.
const bool GLOQVAC_inForce = (veks::setSpellsQueue(&GLOQVAC), true);
}  // namespace


namespace {

using veks::FNSQLFMT;

std::string num(double v) { return rt::numberText(v); }
std::string day(Day d) { return std::to_string(d); }
bool isCode(std::string_view value, std::string_view code) { return rt::eqCode(value, code); }

}  // namespace

void RunContext::PROCESO_() {
  rt::hostUi().waitCursor(true);
  GLO.W_T_DEV = 0.0;
  GLO.W_VLR_PRO = 0.0;
  LOC.RESTRINGIDO = "N";
  if (LIQ.RESTINC.trim() == "S") {
    LOC.RESTRINGIDO = veks::O_LISTARST("RI", EMP.DOCTO_IDENT, EMP.EMPLEADO, "Liq:RestInc", 0,
                                       "Restriccion de Incapacitados N-N,S-S,M-Msj",
                                       "Alfanumerica", "N");
    if (rt::toNumber(rt::upper(LOC.RESTRINGIDO.trim())) == 1) {
      rt::hostUi().waitCursor(false);
      return;
    }
  }
  ++LOC.RUTEADOS;
  if (LOC.DEBUG != 0) data::trace(" en proceso_ TIPO_NOM " + GLO.TIPO_NOM.trim());
  RUTA_LIQ();
  // The estimated total time of the run from the share of employees done; no estimate before
  // the first employee has passed.
  GLO.VALORES = LOC.PROCESADOS;
  GLO.HORAS = LOC.TOTALEMP;
  GLO.NUMERO = rt::truncWhole(rt::safeDiv(GLO.HRATTL * GLO.HORAS, GLO.VALORES));
  GLO.VARIABLE = LOC.RUTEADOS;
  rt::hostUi().refresh();
  rt::hostUi().waitCursor(false);
}

void RunContext::RUTA_LIQ() {
  // 1. The per-employee queues start empty.
  GLO.QMLQ.free();
  QESE.free();
  GLO.TAB_N.free();
  if (GLO.IND_CONVENIO == 0) GLO.CONVENIO.clear();
  LOC.F_F_KEPT = GLO.F_F;
  LOC.F_FINAL_KEPT = GLO.F_FINAL;
  GLO.QCUED = 0.0;
  GLO.QPOCI = 0.0;

  // 2. Minimum deduction.
  GLO.W_DSCTO_MIN = TNM.DSCTO_MIN;
  const std::string manDescMin = rt::upper(LOC.MANDESCMIN.trim());
  if (rt::trim(manDescMin) == "E") {
    if (!MOD.TIPOPERIODO.blank())
      GLO.W_DSCTO_MIN = 0.0;
    else
      GLO.W_DSCTO_MIN = rt::toNumber(veks::VARCPTGEN(VSY.CPTO_BAS, "No", "No", "Liq:DescMin", 0));
  } else if (rt::trim(manDescMin) == "M") {
    BUSCAR_ACU();
  }
  if (!std::isfinite(GLO.W_DSCTO_MIN)) GLO.W_DSCTO_MIN = 0.0;

  // 3. Social-security enrolments.
  MATRICULAESE();

  // 4. Currency and template defaults.
  GLO.TASA = 1.0;
  GLO.MONEDA = NOM.MND_PATRON;
  GLO.NOMTIPOTASA = NOM.TIPOTASA;
  LOC.QEMPC.free();
  GLO.HSLCNMED.clear();
  GLO.HSLPORCDESAL = 100.0;
  GLO.HSLPLUS = 100.0;

  // 5. The current salary record.
  LOC.CNSHSL_b = veks::O_CNSHSL();
  if (LOC.CNSHSL_b != 0) HSL.clear();
  GLO.HSLTPSALARIO = HSL.TPSALARIO.trim();
  MOD.MOTIVOHSL = HSL.COD_MOTIVO.trim();
  const std::string salaryType = rt::upper(HSL.TPSALARIO.trim());
  if (salaryType == "H") {
    GLO.HSLCNMED = HSL.CNSEMD;
  } else if (salaryType == "F" || salaryType == "I") {
    GLO.HSLCNMED = HSL.CNSEMPB;
    GLO.HSLPORCDESAL = HSL.PORCDESAL;
    GLO.HSLPLUS = HSL.PLUS;
    CARGAPLANTILLABEN();
  } else if (salaryType == "D" || salaryType == "M") {
    ASIGNATURAS();
  }

  // 6. Days of the period and the salary.
  TNM.DIAS_P = LOC.Diasperido;
  GLO.SALARIO = std::isfinite(HSL.SALARIO) ? HSL.SALARIO : 0.0;
  GLO.HSLFCT = veks::O_FCTHSL(HSL.EMPLEADO, HSL.CNSEMD, HSL.TPSALARIO);
  if (LOC.DEBUG != 0)
    data::trace(" Ruta_Liq TIPO_NOM " + GLO.TIPO_NOM.trim() + " EMPLEADO " + EMP.EMPLEADO.trim() +
                " SALARIO " + num(GLO.SALARIO));

  // 7. Salary in another currency.
  MONEDA();

  // 8. No salary: the employee is not liquidated.
  if (GLO.SALARIO <= 0.0) {
    if (!underWeb()) veks::O_CREAMG("Empleado sin salario definido");
    data::trace(" EMPLEADO " + EMP.EMPLEADO.trim() + " sin salario definido ");
    return;
  }

  // 9. Hours per day: a part-time working day uses the part-time hours.
  GLO.W_SALA_ACT = GLO.SALARIO;
  TNM.HRS_DIA = LOC.TNMHRS_DIAORIG;
  if (isCode(EMP.JORNADA.raw(), "P") && isCode(LIQ.FACTORJORNADA.raw(), "S")) {
    TNM.HRS_DIA = LOC.SYS_TNMHRS_JOR;
    if (LOC.DEBUG != 0) data::trace(" Modificando las horas por Dia " + num(TNM.HRS_DIA));
  }

  // 10. Hourly salary; a payroll type without days or hours gives 0, never a division by 0.
  GLO.W_SALH_ACT = rt::safeDiv(GLO.SALARIO, TNM.DIAS_P * TNM.HRS_DIA);
  if (LOC.DEBUG != 0)
    data::trace(" Despues de Salario EMPLEADO " + EMP.EMPLEADO.trim() + " " + num(GLO.W_SALH_ACT));

  // 11. Salary change inside the period (leaves GLO:W_F_CAMBIO and GLO:W_SALH_ANT).
  veks::O_CHGSAL(GLO.F_INICIAL, GLO.F_FINAL);
  if (!std::isfinite(GLO.W_SALH_ANT)) GLO.W_SALH_ANT = 0.0;
  if (LOC.DEBUG != 0)
    data::trace(" Despues de o_ChgSal glo:w_SalH_Ant " + num(GLO.W_SALH_ANT) + " " +
                day(GLO.W_F_CAMBIO));

  // 12. Advance runs are liquidated over the whole month.
  const std::string runKind = rt::upper(GLO.TIPNMN.trim());
  const std::string advance = rt::upper(LOC.MNJANTICIPO.trim());
  if (runKind != "V" && runKind != "D" && advance != "N" && !advance.empty()) {
    TNM.DIAS_P = LOC.Diasperido * 2;
    GLO.W_SALA_ACT = GLO.W_SALH_ACT * TNM.HORS_POR_MES;
    GLO.SALARIO = GLO.W_SALA_ACT;
    GLO.F_INICIAL = GLO.F_I;
    GLO.F_FINAL = GLO.F_F;
  }

  // 13. Previous salary.
  CTROL_JORN();
  CTROL_SALANT();

  // 14. Vacation state.
  GLO.F_SAL_R = 0;
  GLO.F_REG_R = 0;
  GLO.W_VAC = 0;
  GLO.W_PRIMA_V = 0;
  LOC.W_VACX = 0;

  // 15. Per-class vacation calendars: employees of one class share one load of the day table.
  data::trace(" REVISAR CargarTAB_D EMPLEADO " + EMP.EMPLEADO.trim() + " " + VSY.MNJ_VACAC.trim() +
              " " + LOC.CLASEDNHINI.trim() + " " + EMP.CLASE_VAC.trim() + " " +
              std::to_string(GLO.TAB_D.records()));
  if (isCode(VSY.MNJ_VACAC.raw(), "E") && !rt::eqCode(EMP.CLASE_VAC.raw(), LOC.CLASEDNHINI.raw())) {
    TVA.clear();
    TVA.CLASE_VAC = EMP.CLASE_VAC;
    if (TVA.get(TVA.TVALLAVE) != 0) TVA.clear();
    if (LOC.ORIGBASPEN.trim() != "S") GLO.BAS_PEN_V = TVA.BAS_PEN_V;
    GLO.DIAS_VAC = TVA.DIAS_VAC;
    GLO.PRIM_VAC = TVA.PRIM_VAC;
    GLO.TP_PRIM = TVA.TP_PRIM;
    LOC.CLASEDNH = EMP.CLASE_VAC;
    CARGARTAB_D();
    data::trace(" DESPUES CargarTAB_D RECORDS(Glo:TAB_D) " + std::to_string(GLO.TAB_D.records()));
    LOC.CLASEDNHINI = EMP.CLASE_VAC.trim();
  }

  // 16. Vacation spells.
  if (LOC.DEBUG != 0) data::trace(" ANTES O_VACACI EMPLEADO " + EMP.EMPLEADO.trim());
  veks::O_VACACI(GLOQVAC);
  if (LOC.DEBUG != 0)
    data::trace(" DESPUES DE O_VACACI EMPLEADO " + EMP.EMPLEADO.trim() + " " +
                std::to_string(GLO.W_VAC) + " " + day(GLO.F_SAL_R) + " " + day(GLO.F_REG_R) + " " +
                std::to_string(GLOQVAC.records()) + " " + GLO.IND_DINERO.trim() + " " +
                day(LOC.FechaCarge));

  // 17. The absence load reaches the day before a return from vacation after the period.
  LOC.CPRF_FINL = CPR.F_FIN;
  if (LOC.CPRF_FINL < GLO.F_REG_R) LOC.CPRF_FINL = GLO.F_REG_R - 1;

  // 18. Absences and incapacities.
  if (LIQ.CARGARAPE.trim() == "S")
    veks::O_CARGARAPE(LOC.FechaCarge, LOC.CPRF_FINL, EMP.EMPLEADO, LOC.DEBUG);
  if (LIQ.CARGARINE.trim() == "S")
    veks::O_CARGARINE(LOC.FechaCarge, LOC.CPRF_FINL, EMP.EMPLEADO, LOC.DEBUG);

  // 19. The leave and return dates kept for the concept loop.
  LOC.F_SAL_R = GLO.F_SAL_R;
  LOC.F_REG_R = GLO.F_REG_R;
  GLO.N_NVN = 0;

  // 20. Novelties and their caps.
  CARGA_NOV();
  REVISA_TOPE();

  // 21. Contract expiry.
  MANEJOVCMTOCTR();
  if (LOC.SALIRVEN_n == 1) return;

  // 22. Retirement inside the period.
  CTROLRET();

  // 23. Accruals.
  if (isCode(LOC.CARGAACU.raw(), "S"))
    veks::O_CARGARACU(GLO.F_INICIAL, GLO.F_INICIAL, EMP.EMPLEADO, "1");
  else
    GLO.QACU.free();

  // 24. Basic value and hours of the period for the after-loop adjustments.
  LOC.BASPER = GLO.W_SALA_ACT;
  LOC.HRSPER = rt::roundTo(TNM.DIAS_P * TNM.HRS_DIA, 0.01);
  if (LOC.DEBUG != 0) {
    data::trace(" inicia O_CPTOS DEL EMPLEADO " + EMP.EMPLEADO.trim() + " " +
                std::to_string(GLO.QACU.records()) + " " + std::to_string(MEM.QLAPE.records()) +
                " " + std::to_string(MEM.QLINE.records()));
    data::trace(" " + VSY.CPTO_PARM.trim() + " " + num(LOC.BASPER) + " " + num(HSL.SALARIO) + " " +
                num(LOC.HRSPER) + " " + GLO.TIPO_NOM.trim() + " " + GLO.CLASE_NOM.trim() + " " +
                num(TNM.DIAS_P) + " " + num(TNM.HRS_DIA) + " " + num(TNM.HORS_POR_MES));
  }

  // 25. The concept loop and the after-loop adjustments.
  O_CPTOS();
  static const veks::SettingKey kDebug("Liq:Debug");
  LOC.DEBUG = static_cast<std::uint8_t>(
      rt::toInt(veks::LEERVSV(kDebug, "Visualizador O_LQD", "Numerica", 0)));
  CONTROL_AJUSTEBASICO();
  if (LOC.DEBUG != 0) data::trace(" FINALIZO O_CPTOS DEL EMPLEADO " + EMP.EMPLEADO.trim());

  // 26. Timing.
  LOC.locHraFIN = rt::clockTime();
  LOC.Tiempo = rt::elapsed(LOC.locHraini, LOC.locHraFIN);
  if (LIQ.DEBUGTIME != 0)
    data::trace(" 3. TIEMPO DE LIQUIDACION EMPLEADO " + EMP.EMPLEADO.trim() + " " +
                GLO.TAB_C.Concepto.trim() + " " + rt::formatTime(LOC.locHraini) + " " +
                rt::formatTime(LOC.locHraFIN) + " Tiempo = " + rt::formatTime(LOC.Tiempo) + " " +
                std::to_string(GLO.QACU.records()));

  // 27. The period values changed for this employee are set back.
  TNM.DIAS_P = LOC.Diasperido;
  GLO.F_F = LOC.F_F_KEPT;
  GLO.F_FINAL = LOC.F_FINAL_KEPT;
  GLO.PE.clear();
  GLO.QCUED = 0.0;
  GLO.QPOCI = 0.0;
  GLO.TAB_N.free();
  QESE.free();
  GLO.QMLQ.free();
}

void RunContext::MATRICULAESE() {
  const std::string statement = "SELECT * FROM ESE  WHERE ESE.EMPLEADO = " +
                                FNSQLFMT(EMP.EMPLEADO) +
                                " ORDER BY ESE.EMP_SS,ESE.SERVICIO,ESE.SUCURSAL";
  LOC.FILTRADO = statement;
  if (send(ESE, statement)) {
    while (ESE.next() == 0) {
      pumpEvents();
      SER.clear();
      SER.SERVICIO = ESE.SERVICIO;
      if (SER.get(SER.SERLLAVE) != 0) SER.clear();
      // The first branch of an entity and service wins.
      QESE.EMP_SS = ESE.EMP_SS;
      QESE.SERVICIO = ESE.SERVICIO;
      if (QESE.getKey(&QESE_Entry::EMP_SS, &QESE_Entry::SERVICIO) == 0) continue;
      QESE.clearBuffer();
      QESE.EMP_SS = ESE.EMP_SS;
      QESE.SERVICIO = ESE.SERVICIO;
      QESE.SAL_FIJO = std::to_string(ESE.SAL_FIJO);
      QESE.SAL_REP = ESE.SAL_REP;
      QESE.ESTADO = rt::left(ESE.ESTADO.raw(), 1);
      QESE.SERTIPO = SER.TIPO;
      QESE.APORTE = 0.0;
      if (isCode(SER.TIPO.raw(), "R")) {
        CTR.clear();
        CTR.CODIGO_CT = ESE.CODIGO_CT;
        if (CTR.get(CTR.CTRLLAVE) != 0) CTR.clear();
        QESE.APORTE = CTR.APORTE;
      }
      QESE.add();
    }
  }
  // The family compensation fund as one more enrolment.
  if (!EMP.CDG_CCF.blank() && isCode(LIQ.CAJACFF.raw(), "S")) {
    CCF.clear();
    CCF.CDG_CCF = EMP.CDG_CCF;
    if (CCF.get(CCF.CCFLLAVE) == 0) {
      QESE.EMP_SS = CCF.CDG_CCF;
      QESE.SERVICIO = "CF";
      if (QESE.getKey(&QESE_Entry::EMP_SS, &QESE_Entry::SERVICIO) != 0) {
        QESE.clearBuffer();
        QESE.EMP_SS = CCF.CDG_CCF;
        QESE.SERVICIO = "CF";
        QESE.SAL_FIJO = "0";
        QESE.SAL_REP = 0.0;
        QESE.SERTIPO = "C";
        QESE.APORTE = CCF.PORC_CCF;
        QESE.add();
      }
    }
  }
}

void RunContext::CARGAPLANTILLABEN() {
  const std::string statement = "SELECT * FROM EMPC  WHERE  EMPC.EMPLEADO = " +
                                FNSQLFMT(EMP.EMPLEADO) + " AND " + " EMPC.CNSEMPB = " +
                                FNSQLFMT(HSL.CNSEMPB);
  LOC.FILTRADO = statement;
  if (!send(EMPC, statement)) return;
  while (EMPC.next() == 0) {
    pumpEvents();
    static_cast<EMPC_Record&>(LOC.QEMPC) = EMPC.rec();
    LOC.QEMPC.add();
  }
}

void RunContext::ASIGNATURAS() {
  const std::string type = rt::upper(HSL.TPSALARIO.trim());
  LOC.AGRUPA.clear();
  if (type == "D") LOC.AGRUPA = LOC.PRS_AGRUPEMPMD;
  if (type == "M") LOC.AGRUPA = LOC.PRS_AGRUPEMPMM;
  if (!LOC.AGRUPA.blank()) {
    const double perHour = veks::O_SALEMPM(EMP.EMPLEADO, HSL.CNSEMD, HSL.TPSALARIO, LOC.AGRUPA);
    const double salary = TNM.DIAS_P * TNM.HRS_DIA * perHour;
    HSL.SALARIO = std::isfinite(salary) ? salary : 0.0;
  }
  if (LOC.DEBUG != 0) data::trace(" En Asiganturas HSL:Salario " + num(HSL.SALARIO));
}

void RunContext::MONEDA() {
  MOD.OTRAMND = 0;
  if (HSL.OTRAMND != 0 && !HSL.POLITICA.blank()) {
    MOD.OTRAMND = 1;
    GLO.MONEDA = HSL.MONEDA;
    LOC.POLSALMND_b = veks::POLSALARIOMND();
    if (LOC.POLSALMND_b > 0)
      data::trace("Para empleado " + EMP.EMPLEADO.trim() +
                  " Salario por otra moneda CON INCOVENIENTES revise el debug ");
  }
}

void RunContext::BUSCAHSLANT() {
  LOC.HSLTPSALARIO.clear();
  LOC.HSLCNSEMD.clear();
  LOC.HSLCNSEMPB.clear();
  LOC.HSLF_AUMENTO = 0;
  // Built in the run's own statement buffer: GLO:FILTRADO holds the host's filter, which must
  // neither be overwritten nor reach a later employee's statement.
  LOC.FILTRADO = " SELECT * FROM HSL  WHERE  HSL.EMPLEADO = " + FNSQLFMT(EMP.EMPLEADO) +
                 " ORDER BY  HSL.F_AUMENTO ";
  if (!send(HSL, LOC.FILTRADO.raw())) return;
  while (HSL.next() == 0) {
    if (HSL.F_AUMENTO >= EMP.F_ULT_SALAR) break;
    LOC.JORNADA_ANT = HSL.N_HRS_P;
    LOC.HSLTPSALARIO = HSL.TPSALARIO.trim();
    LOC.HSLCNSEMD = HSL.CNSEMD;
    LOC.HSLCNSEMPB = HSL.CNSEMPB;
    LOC.HSLF_AUMENTO = HSL.F_AUMENTO;
  }
}

void RunContext::CTROL_SALANT() {
  MOD.HSLCNSEMPBA.clear();
  MOD.HSLTPSALARIOA.clear();
  if (GLO.W_F_CAMBIO > 0) {
    BUSCAHSLANT();
    MOD.HSLCNSEMPBA = LOC.HSLCNSEMPB;
    MOD.HSLTPSALARIOA = LOC.HSLTPSALARIO;
    MOD.HSLF_AUMENTOA = LOC.HSLF_AUMENTO;
  }
}

void RunContext::CTROL_JORN() {
  MOD.FACTOR_ANT = 1.0;
  LOC.JORNADA_ANT = 0.0;
  if (!isCode(LOC.CTLJORN.raw(), "S") || GLO.W_F_CAMBIO <= 0) return;
  BUSCAHSLANT();
  if (LOC.HSLCNSEMD.blank() && LOC.JORNADA_ANT <= 0) return;
  GLO.HSLTPSALARIO = LOC.HSLTPSALARIO.trim();
  if (GLO.HSLTPSALARIO.trim() == "H") GLO.HSLCNMED = LOC.HSLCNSEMD;
  LOC.HSLFCT = veks::O_FCTHSL(HSL.EMPLEADO, HSL.CNSEMD, HSL.TPSALARIO);
  // The previous hours per period against a full period; a payroll type without days or hours
  // gives 0, never a division by 0.
  const double factor = rt::safeDiv(LOC.JORNADA_ANT, TNM.HRS_DIA * TNM.DIAS_P) * LOC.HSLFCT;
  MOD.FACTOR_ANT = std::isfinite(factor) ? factor : 0.0;
}

// The day table of the run's window for the day class in LOC:CLASEDNH. With "liq:CargaDNH" at
// its default "S" and "Liq:FecTiempo" at its default "N" the window runs from January 1 of the
// year 60 days before the period to 60 days after it.
void RunContext::CARGARTAB_D() {
  if (LOC.DEBUG != 0)
    data::trace(" CargarTAB_D liq:CargaDNH " + LOC.CARGADNH.trim() + " " + LOC.CLASEDNH.trim() +
                " " + LOC.FECTIEMPO.trim());
  if (!isCode(LOC.CARGADNH.raw(), "S")) return;
  Day start = 0;
  Day end = 0;
  if (isCode(LOC.FECTIEMPO.raw(), "S")) {
    start = CPR.FCH_INI_TUR - 60;
    end = GLO.F_FINAL + 60;
    if (start <= 0) start = GLO.F_INICIAL;
    if (end <= 0) end = GLO.F_FINAL;
  } else {
    start = GLO.F_INICIAL - 60;
    end = GLO.F_FINAL + 60;
  }
  GLO.TAB_D.free();
  GLO.TABD_CLASE = LOC.CLASEDNH;
  const Day first = rt::date(1, 1, rt::yearOf(start));
  const Day last = end;
  if (LOC.DEBUG != 0)
    data::trace(" FchIniTAB$ " + day(first) + " FchFnlTAB$ " + day(last) + " " +
                day(GLO.F_INICIAL) + " " + day(GLO.F_FINAL));
  const std::string statement =
      "SELECT * FROM DNH WHERE DNH.CLASE = " + FNSQLFMT(LOC.CLASEDNH) + " AND " +
      "DNH.F_NOHABIL BETWEEN " + FNSQLFMT(rt::formatDate(first, GLO.FORMATFECHA.trim())) +
      " AND " + FNSQLFMT(rt::formatDate(last, GLO.FORMATFECHA.trim())) + " " +
      " ORDER BY DNH.F_NOHABIL DESC";
  LOC.FILTRADO = statement;
  if (LOC.DEBUG != 0) data::trace(" FILTRO DNH " + statement);
  if (send(DNH, statement)) {
    while (DNH.next() == 0) {
      pumpEvents();
      if (DNH.F_NOHABIL < first || DNH.F_NOHABIL > last) continue;
      GLO.TAB_D.FchDia = DNH.F_NOHABIL;
      if (GLO.TAB_D.getKey(&TBD_Entry::FchDia) == 0) continue;
      GLO.TAB_D.clearBuffer();
      GLO.TAB_D.FchDia = DNH.F_NOHABIL;
      GLO.TAB_D.TipDia = DNH.CLASE_DIA;
      GLO.TAB_D.IND_FEST = DNH.IND_FEST;
      GLO.TAB_D.addSorted(&TBD_Entry::FchDia);
      if (LOC.DEBUG != 0) data::trace(" GRABANDO TAB_D TBD:FchDia " + day(DNH.F_NOHABIL));
    }
  }
  for (Day d = first; d <= last; ++d) {
    GLO.TAB_D.FchDia = d;
    if (GLO.TAB_D.getKey(&TBD_Entry::FchDia) == 0) continue;
    GLO.TAB_D.clearBuffer();
    GLO.TAB_D.FchDia = d;
    GLO.TAB_D.TipDia = VSY.CLASE_DIA;
    GLO.TAB_D.addSorted(&TBD_Entry::FchDia);
  }
}

// The daily cap of novelty hours. With "LIQ:TOPEHEDIA" and "LIQ:TOPEHEPRD" at their default 0
// no entry is capped and the novelty table stays as loaded; the capping itself belongs to a
// later step and is not done here (one trace row a run says so).
void RunContext::REVISA_TOPE() {
  if (GLO.TAB_N.records() == 0 || LIQ.TOPEHEDIA == 0 || LIQ.TOPEHEPRD == 0) return;
  if (LOC.DEBUG != 0)
    data::trace(" REVISA_TOPE RECORDS(GLO:Tab_N)  LIQ:TOPEHEDIA " +
                std::to_string(GLO.TAB_N.records()) + " " + std::to_string(LIQ.TOPEHEDIA));
  if (firstInRun("REVISA_TOPE")) data::trace(" REVISA_TOPE tope diario no aplicado");
}

// The contract-expiry control. With the defaults ("liq:CtlVcmtCtr" and "liq:CtlVcmtCtrAnt"
// "N", "liq:DiasVcmtCtr" 0) an expiry inside the period leaves two warning rows, the period is
// not cut and the route goes on; the alert for contracts about to expire is not written.
void RunContext::MANEJOVCMTOCTR() {
  LOC.SALIRVEN_n = 0;
  LOC.F_VCMT_CONTR_F = 0;
  const Day expiry = EMP.F_VCMT_CONTR;
  if (expiry <= 0) return;
  const std::string date = rt::formatDate(expiry, "@D6.");
  if (expiry < GLO.F_INICIAL) {
    if (!EMP.ESTADO.blank()) return;
    const std::string mode = rt::upper(LOC.CTLVCMTCTRANT.trim());
    if (mode == "S" || mode == "E") {
      veks::O_CREAMG("Vencimiento de Contrato Anteriores " + date);
      std::string row = " Vencimiento de Contrato Anteriores " + date + " Del Empleado " +
                        EMP.EMPLEADO.trim();
      if (mode == "E") row += " TIPO DE PERIODO " + MOD.TIPOPERIODO.trim();
      data::trace(row);
      if (mode == "S") {
        GLO.F_FINAL = expiry;
        LOC.F_VCMT_CONTR_F = expiry;
      } else if (MOD.TIPOPERIODO.blank()) {
        LOC.SALIRVEN_n = 1;
      }
    }
    return;
  }
  if (expiry < GLO.F_FINAL) {
    const std::string mode = rt::upper(LOC.CTLVCMTCTR.trim());
    const std::string row =
        " Vencimiento de Contrato " + date + " Del Empleado " + EMP.EMPLEADO.trim();
    if (mode == "S" || mode == "A") {
      GLO.F_FINAL = expiry;
      LOC.F_VCMT_CONTR_F = expiry;
    }
    if (mode == "M" || mode == "A") {
      veks::O_CREAMG("Vencimiento de Contrato " + date);
      data::trace(row);
    }
    if (mode != "S" && mode != "M" && mode != "A") {
      data::trace(row);
      data::trace(
          " No existe ningun Control !!!! ATENCION SIN CONTROL por Vencimiento de Contrato en "
          "fecha " +
          date);
    }
  }
}

void RunContext::CTROLRET() {
  const std::string mode = rt::upper(LOC.CTROLRET.trim());
  if (mode != "S" && mode != "H" && mode != "X") return;
  if (LOC.Ret_n != 2) return;
  if (EMP.F_RETIRO < GLO.F_INICIAL || EMP.F_RETIRO > GLO.F_FINAL) return;
  if (LOC.DEBUG != 0) data::trace(" Control por Retiro Inicia " + day(GLO.F_F) + " " + day(GLO.F_FINAL));
  if (GLO.F_F == GLO.F_FINAL) GLO.F_F = EMP.F_RETIRO;
  GLO.F_FINAL = EMP.F_RETIRO;
  if (LOC.DEBUG != 0) data::trace(" Control por Retiro Fin " + day(GLO.F_F) + " " + day(GLO.F_FINAL));
}

// The base of the minimum-deduction rule from the month's accruals; the route calls it only
// under "Liq:ManDescMin" "M" (the default is blank, and then it never runs). The accrual sums
// are not built yet: the base stays 0 and one trace row a run says so.
void RunContext::BUSCAR_ACU() {
  LOC.DEVENGADOSMES = 0;
  LOC.DEDUCCLEYMES = 0;
  LOC.DEDUCCIONMES = 0;
  LOC.DEVENGADOSSUM = 0;
  GLO.W_T_DEV = 0;
  if (firstInRun("BUSCAR_ACU")) data::trace(" BUSCAR_ACU base de descuento minimo no disponible");
}

// The basic-salary tolerance adjustment after the concept loop. It applies only with a
// parameters concept VSY:CPTO_PARM and "Lq:CtrAjustBasico" "A", "H" or "V"; with the default
// (not configured) nothing is posted. The configured adjustment is not built yet: it leaves one
// trace row a run and posts nothing.
void RunContext::CONTROL_AJUSTEBASICO() {
  if (VSY.CPTO_PARM.blank()) return;
  static const veks::SettingKey kAdjustment("Lq:CtrAjustBasico");
  const std::string mode = rt::upper(rt::trim(veks::LEERVSV(kAdjustment)));
  if (mode != "A" && mode != "H" && mode != "V") return;
  if (firstInRun("control_ajusteBasico"))
    data::trace(" control_ajusteBasico no realizado: ajuste no disponible");
}

}  // namespace tobra::frame
